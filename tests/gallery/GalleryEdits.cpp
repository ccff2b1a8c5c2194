// The edits: text, a selection, a disabled edit, a password drawn with its
// character and with pictures, and an edit over its parent's background.
#include "odctrls/controls/win32/ODEdit.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// Also the colour expected of the selection band, so the band's sample starts two pixels inside
// the edit, where the frame cannot satisfy it.
constexpr COLORREF kBorder = RGB(70, 110, 170);
constexpr COLORREF kEditText = RGB(0, 0, 0);
constexpr COLORREF kBkgnd = RGB(255, 255, 255);
constexpr COLORREF kSelText = RGB(255, 255, 255);
constexpr COLORREF kDisabledBkgnd = RGB(230, 230, 230);
constexpr COLORREF kDisabledText = RGB(128, 128, 128);

// The style holds only extras such as ES_PASSWORD. The text is set once the window exists, and the
// reference lets the caller go on to change the edit's state.
CODEdit& Edit(GalleryPage& page, const CRect& rect, const char* text, DWORD style = 0)
{
    auto& edit = page.Add<CODEdit>();
    edit.Create(style, rect, &page, page.NextId());
    edit.SetText(text);
    return edit;
}

std::vector<Sample> BuildEdits(GalleryPage& page)
{
    std::vector<Sample> samples;
    Edit(page, CRect(10, 10, 200, 34), "麻将 Kelmora");
    // x = 10 is the edit's leftmost column, so this pixel is the frame itself, well away from the
    // corners.
    samples.push_back(At(10, 20, kBorder, 0, "frame"));
    // Near the right end, past the short text but inside the frame, so no glyph can cover the
    // pixel.
    samples.push_back(At(190, 22, kBkgnd, 0, "background"));
    // Glyph shapes depend on the font, so one pixel of the text colour anywhere in the area is
    // enough.
    samples.push_back(Somewhere(RECT{12, 12, 120, 32}, kEditText, "text"));

    auto& selected = Edit(page, CRect(10, 44, 200, 68), "选中 selected");
    selected.SetSel(0, 3);
    // Where the band begins follows the font's first glyph.
    samples.push_back(Somewhere(RECT{12, 50, 24, 60}, kBorder, "selection band"));
    samples.push_back(Somewhere(RECT{12, 46, 40, 66}, kSelText, "selected text"));

    auto& disabled = Edit(page, CRect(10, 78, 200, 102), "disabled");
    disabled.EnableWindow(FALSE);
    samples.push_back(At(190, 90, kDisabledBkgnd, 0, "disabled background"));
    samples.push_back(Somewhere(RECT{12, 80, 80, 100}, kDisabledText, "disabled text"));

    Edit(page, CRect(220, 10, 410, 34), "secret", ES_PASSWORD);
    samples.push_back(Somewhere(RECT{222, 12, 280, 32}, kEditText, "password characters"));

    auto& pictures = Edit(page, CRect(220, 44, 410, 68), "secret", ES_PASSWORD);
    pictures.SetUsePwdImg(TRUE);
    samples.push_back(At(235, 56, RGB(230, 180, 40), 4, "password picture"));
    // Two pixels into the edit: past the frame at x = 220 and before the first picture begins.
    samples.push_back(At(222, 56, kBkgnd, 0, "background before the first picture"));

    auto& see = Edit(page, CRect(220, 78, 410, 102), "over the page");
    // The sample below allows 4 because 236 cut to five bits is 232. It sits at x = 400, right of
    // the text.
    see.SetBkMode(2);
    // The capture is kept at 5 bits a channel.
    samples.push_back(At(400, 90, RGB(236, 236, 236), 4, "parent background"));
    return samples;
}

// The right-hand edits end at x = 410 and the lowest at y = 102, which leaves a margin of 10
// within 420 x 112.
const bool g_editsRegistered = RegisterFamily(Family{"edits", SIZE{420, 112}, &BuildEdits});

} // namespace

} // namespace kel::gallery
