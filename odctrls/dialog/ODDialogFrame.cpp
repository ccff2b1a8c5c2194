/*
 * Converts between window and client sizes; ClientRect and WindowSize take the same borders, so
 * each undoes the other.
 */
#include "odctrls/dialog/ODDialogFrame.h"

#include "odctrls/dialog/ODCaptionLayout.h"

// The caption value includes the border bit, so both bits must be set; testing for nonzero would
// take a plain border for a caption.
bool ODDialogFrame::HasCaption() const { return (nStyle & kODStyleCaption) == kODStyleCaption; }

bool ODDialogFrame::HasBorderOnly() const { return !HasCaption() && (nStyle & kODStyleBorder) != 0; }

kel::QVRect ODDialogFrame::ClientRect(const kel::QVRect& w) const
{
    if (HasCaption()) return kel::QVRect{w.left + nLeft, w.top + nCaptionHeight, w.right - nRight, w.bottom - nBottom};
    if (HasBorderOnly()) return kel::QVRect{w.left + nLeft, w.top + nTop, w.right - nRight, w.bottom - nBottom};
    return w;
}

ODSize ODDialogFrame::WindowSize(const ODSize& client) const
{
    if (HasCaption()) return ODSize{client.cx + nLeft + nRight, client.cy + nCaptionHeight + nBottom};
    if (HasBorderOnly()) return ODSize{client.cx + nLeft + nRight, client.cy + nTop + nBottom};
    return client;
}
