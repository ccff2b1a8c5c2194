// The single-line edit's text, caret and selection, and every editing
// operation on them: typing, the editing keys, mouse selection, setting the
// text and the selection, and the clipboard transfers. Positions are byte
// indexes into GBK text; no operation leaves the caret or a selection end
// inside a double-byte character. Pixels come from a measurer and the
// clipboard is behind an interface, so the model runs without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// The window-style bits the edit reads.
constexpr std::uint32_t kEditPassword = 0x0020; // ES_PASSWORD
constexpr std::uint32_t kEditReadOnly = 0x0800; // ES_READONLY
constexpr std::uint32_t kEditNumber = 0x2000;   // ES_NUMBER

// Widths of text drawn in the edit's font.
class ODEditMeasurer
{
public:
    virtual int TextWidth(std::string_view text) const = 0;

protected:
    ~ODEditMeasurer() = default;
};

// The system clipboard's text format as the edit uses it.
class ODEditClipboard
{
public:
    // Places the text; an empty text is never passed.
    virtual void PutText(const std::string& text) = 0;
    // False, with text untouched, when the clipboard holds no text.
    virtual bool GetText(std::string& text) = 0;

protected:
    ~ODEditClipboard() = default;
};

enum class ODEditKey
{
    Back,
    Delete,
    Home,
    End,
    Left,
    Up,
    Right,
    Down,
    Insert,
    A,
    C,
    V,
    X,
    Other,
};

enum class ODEditTyped
{
    Refused,  // nothing changed
    Pending,  // the lead byte of a pair went in; its trail byte completes it
    Changed,  // a character was completed: the parent hears of the change
};

class ODEditModel
{
public:
    // Layout inputs: the gap left of the first character, the caret pen's
    // width, the width inside the frame and the password look.
    void SetInset(int inset) { m_nInset = inset; }
    int Inset() const { return m_nInset; }
    void SetCaretWidth(int width) { m_nCaretWidth = width; }
    void SetViewWidth(int width) { m_nViewWidth = width; }
    int ViewWidth() const { return m_nViewWidth; }
    // cell > 0: the password is drawn as one image of that width per byte.
    void SetPasswordCell(int cell) { m_nPwdCell = cell; }
    void SetPasswordChar(char ch) { m_chPwd = ch; }
    char PasswordChar() const { return m_chPwd; }
    void SetMeasurer(const ODEditMeasurer* measurer) { m_pMeasurer = measurer; }

    void SetStyle(std::uint32_t style) { m_nStyle = style; }
    std::uint32_t Style() const { return m_nStyle; }
    bool HasStyle(std::uint32_t bit) const { return (m_nStyle & bit) != 0; }
    // The most bytes typing and pasting may fill; -1 for none.
    void SetLimit(int limit) { m_nLimit = limit; }
    int Limit() const { return m_nLimit; }

    const std::string& Text() const { return m_Text; }
    int Length() const { return static_cast<int>(m_Text.size()); }
    int Caret() const { return m_nCaret; }
    bool CaretShown() const { return m_bCaretShown; }
    void SetCaretShown(bool shown) { m_bCaretShown = shown; }
    int SelStart() const { return m_nSelStart; }
    int SelAnchor() const { return m_nSelAnchor; }
    int SelLength() const { return m_nSelLength; }
    bool HasSelection() const { return m_nSelStart >= 0 && m_nSelLength != 0; }
    int Scroll() const { return m_nScroll; }
    bool Dragging() const { return m_bDragging; }

    // The string as drawn: the text, or one password character per byte.
    std::string ShownText() const;

    // Replaces the text without a notice: line breaks at either end are
    // stripped (trailing CRs, trailing LFs, leading CRs, leading LFs), the
    // selection dropped and the caret put at the end. Null does nothing.
    void SetText(const char* text);
    // Inserts at pos when 0 < pos <= length, else at the caret.
    void InsertText(std::string_view text, int pos);
    // start -1 drops the selection; end -1 runs to the end; an end before
    // start keeps the previous length. Both ends are whole characters and
    // the selection never runs past the text.
    void SetSel(int start, int end);
    void SelectAll() { SetSel(0, -1); }
    // end is inclusive: start + |length| - 1.
    void GetSel(int& start, int& end) const;
    std::string SelText() const;
    void DropSelection();

    // Deletes the selection; the style never refuses it.
    void Clear();
    // Refused for a password edit; false when nothing was placed.
    bool Copy(ODEditClipboard& clipboard) const;
    // Copy and Clear; true when the text changed.
    bool Cut(ODEditClipboard& clipboard);
    // Inserts the clipboard's text up to its first line break, whole
    // characters only and within the limit; refused for a password or
    // read-only edit. True when the text changed.
    bool Paste(ODEditClipboard& clipboard);

    // One byte of a WM_CHAR. A double-byte character arrives as its lead
    // byte and then its trail byte; a refused lead byte refuses its trail.
    ODEditTyped Type(std::uint8_t ch);
    // True when the key changed the text.
    bool KeyDown(ODEditKey key, bool shift, bool ctrl, ODEditClipboard& clipboard);

    // x relative to the inside of the frame.
    void PressAt(int x);
    // True when the caret or the selection moved.
    bool DragTo(int x);
    void Release() { m_bDragging = false; }

    // The byte index before which a click at x (relative to the inside of
    // the frame) lands: before the first character whose right edge lies
    // beyond it.
    int CharFromPoint(int x) const;
    // Pixels from the inside of the frame to just past the caret pen, in
    // text coordinates (add nothing for the scroll); 0 for an empty text.
    int CaretX() const;
    // The width of the shown text's first `bytes` bytes.
    int PrefixWidth(int bytes) const;
    void EnsureCaretVisibleRight();
    void EnsureCaretVisibleLeft();

private:
    int Measure(std::string_view text) const;
    int CharStartBefore(int pos) const;
    int CharBytesAt(int pos) const;
    int Boundary(int pos) const;
    int EndBoundary(int pos) const;
    void Collapse();
    void ClampSelection();
    void DeleteRange(int from, int count);
    bool DeleteSelectionToStart();

    std::string m_Text;
    std::uint32_t m_nStyle = 0;
    int m_nLimit = -1;
    int m_nCaret = 0;
    bool m_bCaretShown = true;
    int m_nSelStart = -1;
    int m_nSelAnchor = -1;
    int m_nSelLength = 0;
    bool m_bDragging = false;
    int m_nDragAnchor = 0;
    int m_nScroll = 0;
    bool m_bLeadPending = false;
    bool m_bRejectTrail = false;

    int m_nInset = 2;
    int m_nCaretWidth = 1;
    int m_nViewWidth = 0;
    int m_nPwdCell = 0;
    char m_chPwd = '*';
    const ODEditMeasurer* m_pMeasurer = nullptr;
};

} // namespace kel
