/*
 * Edits one line of GBK bytes and keeps the caret, selection and scroll in step with it. A
 * selection is a start and a signed length counted from an anchor: the length is negative when the
 * caret lies left of the anchor, and the start is the lower end. Typing, keys, pasting and the
 * mouse change these fields, then the EnsureCaretVisible methods adjust the scroll from CaretX.
 * Type also carries two flags from one call to the next, because a double-byte character arrives
 * in two calls.
 */
#include "odctrls/controls/ODEditModel.h"

#include <algorithm>
#include <cstdlib>

#include "base/GbkText.h"

namespace kel {

namespace {

bool IsLineBreak(char ch)
{
    return ch == '\r' || ch == '\n';
}

} // namespace

std::string ODEditModel::ShownText() const
{
    if (!HasStyle(kEditPassword))
        return m_Text;
    // One mask character per byte keeps byte positions valid in the drawn string, so a double-byte
    // character shows as two.
    return std::string(m_Text.size(), m_chPwd);
}

int ODEditModel::Measure(std::string_view text) const
{
    return m_pMeasurer != nullptr ? m_pMeasurer->TextWidth(text) : 0;
}

int ODEditModel::PrefixWidth(int bytes) const
{
    if (!HasStyle(kEditPassword))
        return Measure(std::string_view(m_Text).substr(0, static_cast<std::size_t>(bytes)));
    if (m_nPwdCell > 0)
        return bytes * m_nPwdCell;
    return bytes * Measure(std::string_view(&m_chPwd, 1));
}

int ODEditModel::CharBytesAt(int pos) const
{
    return static_cast<int>(GbkCharBytes(m_Text.data(), static_cast<std::size_t>(pos), m_Text.size()));
}

// The start of the character that ends at or contains the byte before pos.
int ODEditModel::CharStartBefore(int pos) const
{
    // The walk starts at 0 because a GBK trail byte can have the value of a lead byte or an ASCII
    // letter, so looking at the byte before pos alone cannot tell where its character starts.
    int start = 0;
    for (int at = 0; at < pos; at += CharBytesAt(at))
        start = at;
    return start;
}

// pos moved back to the start of the character it falls in.
int ODEditModel::Boundary(int pos) const
{
    if (pos >= Length())
        return Length();
    int at = 0;
    while (at < pos) {
        int next = at + CharBytesAt(at);
        // With a one-byte character followed by a pair, position 2 falls inside the pair and gives
        // 1; EndBoundary gives 3 for it.
        if (next > pos)
            return at;
        at = next;
    }
    return at;
}

// pos moved on to the end of the character it falls in.
int ODEditModel::EndBoundary(int pos) const
{
    // pos must not exceed Length(), since the character at the start found is measured; SetSel
    // caps it before calling.
    int start = Boundary(pos);
    return start < pos ? start + CharBytesAt(start) : start;
}

void ODEditModel::Collapse()
{
    // Unlike DropSelection this leaves m_nSelStart alone; the zero length is enough for
    // HasSelection to be false.
    m_nSelAnchor = -1;
    m_nSelLength = 0;
}

void ODEditModel::DropSelection()
{
    m_nSelStart = -1;
    m_nSelAnchor = -1;
    m_nSelLength = 0;
}

void ODEditModel::ClampSelection()
{
    if (m_nSelStart < 0)
        return;
    if (m_nSelStart >= Length()) {
        DropSelection();
        return;
    }
    int room = Length() - m_nSelStart;
    // The sign is kept, as it tells on which side of the anchor the caret lies.
    if (std::abs(m_nSelLength) > room)
        m_nSelLength = m_nSelLength < 0 ? -room : room;
}

void ODEditModel::DeleteRange(int from, int count)
{
    m_Text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
}

void ODEditModel::SetText(const char* text)
{
    if (text == nullptr)
        return;
    DropSelection();
    std::string_view view(text);
    while (!view.empty() && view.back() == '\r')
        view.remove_suffix(1);
    while (!view.empty() && view.back() == '\n')
        view.remove_suffix(1);
    while (!view.empty() && view.front() == '\r')
        view.remove_prefix(1);
    while (!view.empty() && view.front() == '\n')
        view.remove_prefix(1);
    m_Text.assign(view);
    m_nCaret = Length();
    // The new caret may lie beyond either edge of the old scroll position, so both sides are
    // checked; the last test wins and shows the text from its start when the caret fits without
    // scrolling.
    int cx = CaretX();
    if (cx - m_nScroll > m_nViewWidth)
        m_nScroll = cx - m_nViewWidth;
    if (cx - m_nScroll < m_nInset)
        m_nScroll = cx - m_nInset;
    if (cx < m_nViewWidth)
        m_nScroll = 0;
}

void ODEditModel::InsertText(std::string_view text, int pos)
{
    // A pos of 0 is not the start of the text but means the caret, like one out of range.
    int at = pos > 0 && pos <= Length() ? Boundary(pos) : m_nCaret;
    m_Text.insert(static_cast<std::size_t>(at), text);
    // Text put in at or before the caret pushes it along, so it stays before the same character.
    if (at <= m_nCaret)
        m_nCaret += static_cast<int>(text.size());
    ClampSelection();
}

void ODEditModel::SetSel(int start, int end)
{
    int oldCaret = m_nCaret;
    if (start < 0) {
        DropSelection();
        return;
    }
    if (start >= Length()) {
        // Nothing lies there to select.
        DropSelection();
        return;
    }
    start = Boundary(start);
    m_nSelStart = start;
    if (end == -1) {
        m_nSelLength = Length() - start;
    } else if (end >= start) {
        // end is inclusive, so the first byte after it is rounded up to a whole character. In a
        // one-byte character, a pair and another one-byte character, SetSel(0, 1) looks at 2, gets
        // 3 and selects 3 bytes.
        m_nSelLength = EndBoundary(std::min(end, Length() - 1) + 1) - start;
    } else {
        // Keeps the previous length, as far as the text reaches.
        m_nSelLength = EndBoundary(std::min(start + std::abs(m_nSelLength), Length())) - start;
    }
    if (HasSelection()) {
        m_nSelAnchor = m_nSelStart;
        m_nCaret = m_nSelStart + std::abs(m_nSelLength);
        // The caret goes to the end of the selection, and the way it moved decides which edge of
        // the view is checked.
        if (m_nCaret >= oldCaret)
            EnsureCaretVisibleRight();
        else
            EnsureCaretVisibleLeft();
    }
}

void ODEditModel::GetSel(int& start, int& end) const
{
    start = m_nSelStart;
    // With a length of 0 the end comes out one below the start, so a dropped selection reads as -1
    // and -2.
    end = m_nSelStart + std::abs(m_nSelLength) - 1;
}

std::string ODEditModel::SelText() const
{
    if (!HasSelection())
        return {};
    return m_Text.substr(static_cast<std::size_t>(m_nSelStart), static_cast<std::size_t>(std::abs(m_nSelLength)));
}

void ODEditModel::Clear()
{
    if (!HasSelection())
        return;
    DeleteRange(m_nSelStart, std::abs(m_nSelLength));
    m_nCaret = m_nSelStart;
    m_nSelLength = 0;
    m_nSelAnchor = -1;
    // A drag still under way goes on from here; its old anchor could lie past the shortened text.
    m_nDragAnchor = m_nSelStart;
    EnsureCaretVisibleLeft();
}

bool ODEditModel::Copy(ODEditClipboard& clipboard) const
{
    std::string text = SelText();
    if (text.empty() || HasStyle(kEditPassword))
        return false;
    clipboard.PutText(text);
    return true;
}

bool ODEditModel::Cut(ODEditClipboard& clipboard)
{
    if (!Copy(clipboard))
        return false;
    Clear();
    return true;
}

bool ODEditModel::Paste(ODEditClipboard& clipboard)
{
    std::string pasted;
    // Refusals come before Clear, so a refused paste leaves the selection in place.
    if (!clipboard.GetText(pasted) || pasted.empty() || HasStyle(kEditPassword) || HasStyle(kEditReadOnly))
        return false;
    // A single-line edit takes the first line only.
    auto lineEnd = std::find_if(pasted.begin(), pasted.end(), IsLineBreak);
    pasted.erase(lineEnd, pasted.end());
    Clear();
    std::string before = m_Text;
    std::size_t at = 0;
    while (at < pasted.size()) {
        std::size_t bytes = GbkCharBytes(pasted.data(), at, pasted.size());
        if (bytes == 1 && IsGbkLeadByte(static_cast<std::uint8_t>(pasted[at])) && at + 1 == pasted.size())
            break; // half a character ends the clipboard's text
        // The first character that does not fit ends the paste, even if a shorter one follows:
        // with a limit of 5 and 4 bytes present, a double-byte character stops it.
        if (m_nLimit >= 0 && m_Text.size() + bytes > static_cast<std::size_t>(m_nLimit))
            break;
        m_Text.insert(static_cast<std::size_t>(m_nCaret), pasted, at, bytes);
        m_nCaret += static_cast<int>(bytes);
        at += bytes;
    }
    EnsureCaretVisibleRight();
    return m_Text != before;
}

ODEditTyped ODEditModel::Type(std::uint8_t ch)
{
    // The pending flag covers exactly one byte, so it is taken and reset before any test can
    // return.
    bool trail = m_bLeadPending;
    m_bLeadPending = false;
    if (trail && m_bRejectTrail) {
        m_bRejectTrail = false;
        return ODEditTyped::Refused;
    }
    m_bRejectTrail = false;
    bool lead = !trail && IsGbkLeadByte(ch);
    auto refuse = [&] {
        if (lead) {
            // The trail of a refused lead must be swallowed by the next call; its value can be
            // that of an ASCII letter, which would otherwise be typed as one.
            m_bLeadPending = true;
            m_bRejectTrail = true;
        }
        return ODEditTyped::Refused;
    };
    if (ch == '\r' || HasStyle(kEditReadOnly))
        return refuse();
    if (HasStyle(kEditNumber) && !(ch >= '0' && ch <= '9') && ch != '-')
        return refuse();
    if (m_nLimit >= 0) {
        // A selection is about to be replaced, so its bytes do not count: with a limit of 10, 10
        // bytes of text and 3 selected, kept is 7. At kept 9 a single byte still fits but a lead
        // byte is refused, as its pair needs two.
        int kept = Length() - (HasSelection() ? std::abs(m_nSelLength) : 0);
        // The trail byte's room was counted with its lead byte.
        if (!trail && kept >= m_nLimit)
            return refuse();
        if (lead && kept + 2 > m_nLimit)
            return refuse();
    }
    // 0x80 is refused on its own but is a valid GBK trail byte.
    if (ch < 0x20 || ch == 0x7F || (ch == 0x80 && !trail))
        return refuse();
    // The lead byte has already removed the selection.
    if (!trail)
        Clear();
    m_Text.insert(m_Text.begin() + m_nCaret, static_cast<char>(ch));
    ++m_nCaret;
    m_bCaretShown = true;
    EnsureCaretVisibleRight();
    if (lead) {
        m_bLeadPending = true;
        return ODEditTyped::Pending;
    }
    return ODEditTyped::Changed;
}

bool ODEditModel::DeleteSelectionToStart()
{
    // False tells KeyDown to delete a single character instead. Scrolling is left to the caller.
    if (!HasSelection())
        return false;
    int start = m_nSelStart;
    DeleteRange(start, std::abs(m_nSelLength));
    m_nCaret = start;
    DropSelection();
    return true;
}

bool ODEditModel::KeyDown(ODEditKey key, bool shift, bool ctrl, ODEditClipboard& clipboard)
{
    // The result comes from comparing texts, so moving, selecting and copying report false.
    const std::string before = m_Text;
    const bool readOnly = HasStyle(kEditReadOnly);
    switch (key) {
    case ODEditKey::Back:
        if (readOnly)
            break;
        if (!DeleteSelectionToStart() && m_nCaret > 0) {
            int from = CharStartBefore(m_nCaret);
            DeleteRange(from, m_nCaret - from);
            m_nCaret = from;
            m_bCaretShown = true;
        }
        EnsureCaretVisibleLeft();
        break;
    case ODEditKey::Delete:
        if (readOnly)
            break;
        if (shift) {
            Cut(clipboard);
        } else if (DeleteSelectionToStart()) {
            EnsureCaretVisibleLeft();
        } else if (m_nCaret < Length()) {
            DeleteRange(m_nCaret, CharBytesAt(m_nCaret));
        }
        break;
    case ODEditKey::Home:
        if (shift) {
            // The anchor is set once, at the caret where the selection began, and later shifted
            // keys keep it. From caret 5, shift and Home give start 0 and length -5; shift and End
            // in 8 bytes then give start 5 and length 3.
            if (m_nSelAnchor < 0)
                m_nSelAnchor = m_nCaret;
            m_nSelStart = 0;
            m_nSelLength = -m_nSelAnchor;
        } else {
            DropSelection();
        }
        m_nCaret = 0;
        m_bCaretShown = true;
        EnsureCaretVisibleLeft();
        break;
    case ODEditKey::End:
        if (shift) {
            if (m_nSelAnchor < 0)
                m_nSelAnchor = m_nCaret;
            m_nSelStart = m_nSelAnchor;
            m_nSelLength = Length() - m_nSelAnchor;
        } else {
            DropSelection();
        }
        m_nCaret = Length();
        m_bCaretShown = true;
        EnsureCaretVisibleRight();
        break;
    case ODEditKey::Left:
    case ODEditKey::Up:
        if (m_nCaret == 0) {
            if (!shift)
                Collapse();
            break;
        }
        {
            // The step is a whole character, 1 or 2 bytes, so the caret does not stop inside a
            // pair.
            int step = m_nCaret - CharStartBefore(m_nCaret);
            if (shift) {
                if (m_nSelAnchor < 0)
                    m_nSelAnchor = m_nCaret;
                m_nSelLength -= step;
            } else {
                Collapse();
            }
            // With anchor 5 and a step of 2 the length becomes -2 and the start 3. After Collapse
            // the anchor is -1 and the length 0, so the start becomes -1, which means no
            // selection.
            m_nSelStart = m_nSelAnchor + std::min(m_nSelLength, 0);
            m_nCaret -= step;
        }
        m_bCaretShown = true;
        EnsureCaretVisibleLeft();
        break;
    case ODEditKey::Right:
    case ODEditKey::Down:
        if (m_nCaret >= Length()) {
            if (!shift)
                Collapse();
            break;
        }
        {
            int step = CharBytesAt(m_nCaret);
            if (shift) {
                if (m_nSelAnchor < 0)
                    m_nSelAnchor = m_nCaret;
                m_nSelLength += step;
            } else {
                Collapse();
            }
            // While the length is negative the start moves right with the caret; once it is
            // positive the start stays at the anchor.
            m_nSelStart = m_nSelAnchor + std::min(m_nSelLength, 0);
            m_nCaret += step;
        }
        m_bCaretShown = true;
        EnsureCaretVisibleRight();
        break;
    // Exactly one of the two modifiers must be down: shift pastes and ctrl copies.
    case ODEditKey::Insert:
        if (readOnly || shift == ctrl)
            break;
        if (shift)
            Paste(clipboard);
        else
            Copy(clipboard);
        break;
    case ODEditKey::A:
        if (ctrl)
            SelectAll();
        break;
    case ODEditKey::C:
        if (ctrl)
            Copy(clipboard);
        break;
    case ODEditKey::V:
        if (ctrl && !readOnly)
            Paste(clipboard);
        break;
    case ODEditKey::X:
        if (ctrl && !readOnly)
            Cut(clipboard);
        break;
    case ODEditKey::Other:
        break;
    }
    return m_Text != before;
}

void ODEditModel::PressAt(int x)
{
    DropSelection();
    m_bDragging = true;
    // The press fixes the end of the selection that DragTo holds still.
    m_nCaret = m_nDragAnchor = CharFromPoint(x);
    m_bCaretShown = true;
}

bool ODEditModel::DragTo(int x)
{
    if (!m_bDragging || m_Text.empty())
        return false;
    int oldStart = m_nSelStart;
    int oldLength = m_nSelLength;
    int oldCaret = m_nCaret;
    int p = CharFromPoint(x);
    m_nSelStart = std::min(p, m_nDragAnchor);
    m_nCaret = p;
    // Pressed at 4 and dragged to 1, the start is 1, the length -3 and the anchor 4, the same form
    // the shifted keys use, so they can extend a mouse selection.
    m_nSelLength = p - m_nDragAnchor;
    m_nSelAnchor = m_nDragAnchor;
    // The view scrolls only once the pointer has left it, so a drag inside does not shift the text
    // under the mouse.
    if (x > m_nViewWidth)
        EnsureCaretVisibleRight();
    else if (x < 0)
        EnsureCaretVisibleLeft();
    return m_nSelStart != oldStart || m_nSelLength != oldLength || m_nCaret != oldCaret;
}

int ODEditModel::CharFromPoint(int x) const
{
    int at = 0;
    while (at < Length()) {
        int next = at + CharBytesAt(at);
        // A character counts as passed when its right edge is at or before x. With an inset of 2,
        // characters 8 wide and no scroll, x = 9 gives the first character and x = 10 the second.
        if (m_nInset + PrefixWidth(next) - m_nScroll > x)
            return at;
        at = next;
    }
    return Length();
}

int ODEditModel::CaretX() const
{
    if (m_Text.empty())
        return 0;
    // An inset of 2, 16 pixels of text and a pen of 1 give 20.
    return m_nInset + PrefixWidth(m_nCaret) + m_nCaretWidth + 1;
}

void ODEditModel::EnsureCaretVisibleRight()
{
    int cx = CaretX();
    // In a view of 100, a caret at 130 needs a scroll of 30. A scroll that already shows it is
    // kept, unless the caret fits with none at all.
    if (cx - m_nScroll > m_nViewWidth)
        m_nScroll = cx - m_nViewWidth;
    if (cx < m_nViewWidth)
        m_nScroll = 0;
}

void ODEditModel::EnsureCaretVisibleLeft()
{
    int cx = CaretX();
    // Brings a caret hidden on the left back to the inset: at 130 with a scroll of 140, the scroll
    // becomes 128.
    if (cx - m_nScroll < m_nInset)
        m_nScroll = cx - m_nInset;
    if (cx < m_nViewWidth)
        m_nScroll = 0;
}

} // namespace kel
