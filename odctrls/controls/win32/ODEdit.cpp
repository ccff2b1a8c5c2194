/*
 * Joins a text edit's model to a window. Messages and public calls become operations on m_Model,
 * which holds text, selection and caret; the window then repaints and, after typing, cutting,
 * pasting or a key that changed the text, may post a change notice to its parent. Operations that
 * depend on character widths first build a Measuring, which lends the model the window's font and
 * refreshes its layout figures. Colours, sizes, images and menu texts begin as class-wide
 * defaults, which ApplyTheme follows again at creation and on the theme message.
 */
#include "odctrls/controls/win32/ODEdit.h"

#include <windowsx.h>

#include <cstring>
#include <string>
#include <utility>

#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/controls/win32/ODEditDcMeasurer.h"
#include "odctrls/controls/win32/ODWindowClipboard.h"
#include "base/GbkText.h"

namespace {

constexpr const char* kEditClassName = "ODEDIT";
// OnCreate tags the window with this number and the name "ODEdit", and the broadcast callbacks
// look for the same pair; change them together or broadcasts miss the edits.
constexpr std::uintptr_t kEditTag = 0x1001;
constexpr UINT kCaretTimer = 9001;
constexpr UINT kPwdImageTimer = 9002;
constexpr UINT kBkImageTimer = 9003;
constexpr UINT kCaretBlinkMs = 500;
constexpr DWORD kCreateStyle = 0x52010000; // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP
// The same bits without WS_TABSTOP, which Create adds but OnCreate leaves to whoever made the
// window.
constexpr DWORD kOnCreateStyle = 0x52000000;
constexpr WORD kEnChange = 0x0300;

// Half the border, rounded down, plus 2 pixels: a border of 1 gives 2, a border of 3 gives 3, and
// none or a negative one gives 2.
int InsetFor(int borderWidth)
{
    return (borderWidth < 1 ? 0 : borderWidth / 2) + 2;
}


// Keeps Windows key codes out of the model. Letters have their capital's code as virtual key, so
// 'A' matches with or without Shift.
kel::ODEditKey KeyOf(UINT vk)
{
    switch (vk) {
    case VK_BACK: return kel::ODEditKey::Back;
    case VK_DELETE: return kel::ODEditKey::Delete;
    case VK_HOME: return kel::ODEditKey::Home;
    case VK_END: return kel::ODEditKey::End;
    case VK_LEFT: return kel::ODEditKey::Left;
    case VK_UP: return kel::ODEditKey::Up;
    case VK_RIGHT: return kel::ODEditKey::Right;
    case VK_DOWN: return kel::ODEditKey::Down;
    case VK_INSERT: return kel::ODEditKey::Insert;
    case 'A': return kel::ODEditKey::A;
    case 'C': return kel::ODEditKey::C;
    case 'V': return kel::ODEditKey::V;
    case 'X': return kel::ODEditKey::X;
    default: return kel::ODEditKey::Other;
    }
}

bool KeyHeld(int vk)
{
    // The sign bit tells that the key is down, as of the message now being handled and not of this
    // instant.
    return ::GetKeyState(vk) < 0;
}

} // namespace

// Measures with the edit's font on a DC of its window, for operations that
// run outside painting.
class CODEdit::Measuring
{
public:
    // The members depend on one another in declaration order: the font is selected into the DC
    // before the measurer uses it, and the measurer exists before it is lent. They end in reverse,
    // so the model gives up the measurer before the DC goes. Do not replace the edit's font while
    // one of these lives.
    explicit Measuring(CODEdit& edit)
        : m_Dc(edit.GetSafeHwnd()), m_Select(m_Dc.Get(), edit.m_hFont.Get()), m_Measurer(m_Dc.Get()),
          m_Lend(edit.m_Model, m_Measurer)
    {
        edit.SyncLayout();
    }

private:
    kel::WindowDC m_Dc;
    kel::SelectGuard m_Select;
    kel::ODEditDcMeasurer m_Measurer;
    kel::ODEditMeasurerLoan m_Lend;
};

IMPLEMENT_DYNAMIC(CODEdit, CWnd)

BEGIN_MESSAGE_MAP(CODEdit, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_GETDLGCODE()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_CUT, OnCutMsg)
    ON_MESSAGE(WM_COPY, OnCopyMsg)
    ON_MESSAGE(WM_PASTE, OnPasteMsg)
    ON_MESSAGE(WM_CLEAR, OnClearMsg)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

BOOL CALLBACK CODEdit::BroadcastToEditsChildProc(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODEdit", kEditTag, reinterpret_cast<const ODBroadcastParam*>(param));
    return TRUE;
}

// Meant for an enumeration of top-level windows: it serves the window itself, then its
// descendants. EnumChildWindows already goes through all levels, so the child callback does not
// descend again. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CODEdit::BroadcastToEdits(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODEdit", kEditTag, reinterpret_cast<const ODBroadcastParam*>(param));
    ::EnumChildWindows(wnd, BroadcastToEditsChildProc, param);
    return TRUE;
}

// May be called any number of times, as each constructor does; a failed registration throws out of
// the constructor.
void CODEdit::RegisterClass()
{
    ODRegisterControlClass(kEditClassName, CS_HREDRAW | CS_VREDRAW);
}

CODEdit::CODEdit()
    : m_DisableText(s_crDisableText), m_TextColor(s_crText), m_DisableBkgnd(s_crDisableBkgnd), m_Bkgnd(s_crBkgnd),
      m_SelText(s_crSelText), m_SelBkgnd(s_crSelBkgnd), m_Caret(s_crCaret), m_Border(s_crBorder),
      m_CaretWidth(s_nCaretWidth), m_BorderWidth(s_nBorderWidth), m_UsePwdImg(s_nUsePwdImg), m_BkMode(s_nBkMode),
      m_PwdChar(CString(s_szPwdChar)), m_TextFont(CString(s_szTextFont)), m_BkImg(CString(s_szBkImg)),
      m_PwdImg(CString(s_szPwdImg)), m_MenuCut(CString(s_szMenuCut)), m_MenuCopy(CString(s_szMenuCopy)),
      m_MenuPaste(CString(s_szMenuPaste)), m_MenuClear(CString(s_szMenuClear)),
      m_MenuSelAll(CString(s_szMenuSelAll))
{
    RegisterClass();
    m_Model.SetInset(InsetFor(m_BorderWidth.Get()));
    // Stands in until Create picks a font from the window tree, which needs a window with a
    // parent.
    TakeFont(ODLibraryLogFont(-12));
}

CODEdit::~CODEdit()
{
    // Destroyed here while the object is still a whole CODEdit, so the messages sent during
    // destruction reach its own handlers.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Adds the child, visible, clip and tab-stop bits to the caller's style. The font is chosen last
// because the choice climbs from the new window through its parents. Returns FALSE if the window
// cannot be made.
BOOL CODEdit::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    ApplyTheme();
    dwStyle |= kCreateStyle;
    if (!CWnd::Create(lpszClassName != nullptr ? lpszClassName : kEditClassName, lpszWindowName, dwStyle, rect,
                      pParentWnd, nID, pContext))
        return FALSE;
    m_Model.SetStyle(dwStyle);
    LOGFONT font{};
    ODPickControlFont(GetSafeHwnd(), &font);
    SetFont(&font, TRUE);
    return TRUE;
}

// Puts a new edit in the place of a dialog item, with the same id and rectangle. On failure the
// item stays as it was.
BOOL CODEdit::CreateFromDlgItem(DWORD dwStyle, UINT nID, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        return FALSE;
    HWND item = ::GetDlgItem(pParentWnd->GetSafeHwnd(), static_cast<int>(nID));
    if (item == nullptr)
        return FALSE;
    // Create wants the position in the parent's client coordinates, so the item's screen rectangle
    // is mapped first.
    RECT rect;
    ::GetWindowRect(item, &rect);
    ::MapWindowPoints(nullptr, pParentWnd->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    // The new window is placed right behind the item before the item is destroyed, so it inherits
    // the place in the z-order and with it the place in the tab order. Until then two children
    // share the id.
    if (!Create(kEditClassName, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ::SetWindowPos(GetSafeHwnd(), item, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    ::DestroyWindow(item);
    return TRUE;
}

// Takes only the style and id from the placeholder; CreateFromDlgItem then looks the window up
// again by that id. The id must therefore be unique among the parent's children, or another
// control is replaced.
BOOL CODEdit::ReplaceWindow(HWND placeholder)
{
    if (!::IsWindow(placeholder))
        return FALSE;
    return CreateFromDlgItem(static_cast<DWORD>(::GetWindowLongPtrA(placeholder, GWL_STYLE)),
                             static_cast<UINT>(::GetDlgCtrlID(placeholder)), CWnd::FromHandle(::GetParent(placeholder)));
}

// Posted, not sent, so the parent handles it after the current operation is over. For an edit with
// id 1001 wParam is 0x030003E9: the notice in the high word, the id in the low one. This call does
// not look at m_bNotify; Notify does.
BOOL CODEdit::NotifyChange()
{
    HWND parent = ::GetParent(GetSafeHwnd());
    if (parent == nullptr)
        return FALSE;
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(GetSafeHwnd())), kEnChange);
    return ::PostMessageA(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CODEdit::Notify(bool changed)
{
    if (changed && m_bNotify)
        NotifyChange();
}

void CODEdit::ApplyTheme()
{
    m_DisableText.Follow(s_crDisableText);
    m_TextColor.Follow(s_crText);
    m_DisableBkgnd.Follow(s_crDisableBkgnd);
    m_Bkgnd.Follow(s_crBkgnd);
    m_SelText.Follow(s_crSelText);
    m_SelBkgnd.Follow(s_crSelBkgnd);
    m_Caret.Follow(s_crCaret);
    m_Border.Follow(s_crBorder);
    m_CaretWidth.Follow(s_nCaretWidth);
    m_BorderWidth.Follow(s_nBorderWidth);
    m_UsePwdImg.Follow(s_nUsePwdImg);
    m_BkMode.Follow(s_nBkMode);
    m_PwdChar.Follow(CString(s_szPwdChar));
    m_TextFont.Follow(CString(s_szTextFont));
    m_BkImg.Follow(CString(s_szBkImg));
    m_PwdImg.Follow(CString(s_szPwdImg));
    m_MenuCut.Follow(CString(s_szMenuCut));
    m_MenuCopy.Follow(CString(s_szMenuCopy));
    m_MenuPaste.Follow(CString(s_szMenuPaste));
    m_MenuClear.Follow(CString(s_szMenuClear));
    m_MenuSelAll.Follow(CString(s_szMenuSelAll));

    CODFrameSkin::SetColor(m_Border.Get(), 0);
    // A width given to this edit by SetBorder was put into the skin and the model there; only one
    // still following the default is applied here.
    if (!m_BorderWidth.IsSet()) {
        const int w = m_BorderWidth.Get();
        const int widths[4] = {w, w, w, w};
        SetBorderWidths(nullptr, widths);
        m_Model.SetInset(InsetFor(w));
    }
    // The password picture is loaded only when both the style and the setting ask for it, so the
    // model must know its style before this runs.
    if (m_Model.HasStyle(kel::kEditPassword) && m_UsePwdImg.Get())
        ODLoadImageSpec(m_PwdImg.Get(), &m_PwdImage);
    else
        m_PwdImage.Unload();
    if (m_BkMode.Get() == 1) {
        ODLoadImageSpec(m_BkImg.Get(), &m_BkImage);
        m_BkImage.SetDrawMode(CODGifImage::kTiled);
    } else {
        m_BkImage.Unload();
    }
    // Whatever was captured before may not suit the new settings, so it is dropped in every mode.
    m_Background.Reset();
    if (m_BkMode.Get() == 2 && GetSafeHwnd() != nullptr)
        m_Background.InvalidateUnder(GetSafeHwnd(), m_BorderWidth.Get());
    // Comes last because the layout takes in the border widths and the password picture's size
    // settled above.
    SyncLayout();
}

// The border lies inside the client area, so its widths, in the order left, top, right, bottom,
// are taken off. Mouse positions and the view width are reckoned from this rectangle.
RECT CODEdit::InnerRect() const
{
    RECT rect{};
    ::GetClientRect(GetSafeHwnd(), &rect);
    int widths[4] = {};
    GetBorderWidths(widths);
    rect.left += widths[0];
    rect.top += widths[1];
    rect.right -= widths[2];
    rect.bottom -= widths[3];
    return rect;
}

// Answers 0 when no picture stands for the characters. Otherwise one cell is the caret, a gap on
// each side and the picture: a caret of 1 and a picture 12 wide give 13 plus two gaps.
int CODEdit::PasswordCell() const
{
    if (!m_Model.HasStyle(kel::kEditPassword) || !m_UsePwdImg.Get() || m_PwdImage.IsEmpty())
        return 0;
    return m_CaretWidth.Get() + 2 * kImageGap + m_PwdImage.GetSize().cx;
}

// Hands the model the figures it cannot get itself. Call it after a change of border, caret width,
// size or password picture; Measuring also does so before each operation.
void CODEdit::SyncLayout()
{
    const RECT inner = InnerRect();
    m_Model.SetViewWidth(inner.right - inner.left);
    m_Model.SetCaretWidth(m_CaretWidth.Get());
    m_Model.SetPasswordCell(PasswordCell());
    const CString& pwd = m_PwdChar.Get();
    // Only the first byte of the setting is used, and an empty setting means an asterisk.
    m_Model.SetPasswordChar(pwd.IsEmpty() ? '*' : pwd[0]);
}

// Asks for no erasing, as OnEraseBkgnd does nothing and painting covers the whole edit.
void CODEdit::Repaint()
{
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

// Sets the description and the font handle together, so they always tell of the same font.
void CODEdit::TakeFont(const LOGFONT& font)
{
    m_Font = font;
    m_hFont.Reset(::CreateFontIndirectA(&m_Font));
}

void CODEdit::SetFont(const LOGFONT* pFont, BOOL bRedraw)
{
    if (pFont == nullptr)
        return;
    TakeFont(*pFont);
    m_TextFont.Set(m_TextFont.Get());
    if (bRedraw)
        Repaint();
}

// Replaces the text without posting a change notice. A null text or an edit with no window leaves
// everything as it was.
void CODEdit::SetText(const char* text)
{
    if (text == nullptr || GetSafeHwnd() == nullptr)
        return;
    Measuring measuring(*this);
    m_Model.SetText(text);
    Repaint();
}

void CODEdit::InsertText(const CString& text, int pos)
{
    Measuring measuring(*this);
    m_Model.InsertText(std::string_view(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength())), pos);
}

void CODEdit::SetSel(int start, int end)
{
    Measuring measuring(*this);
    m_Model.SetSel(start, end);
    Repaint();
}

// Either pointer may be null when only one end is wanted.
void CODEdit::GetSel(int* start, int* end) const
{
    int s = 0;
    int e = 0;
    m_Model.GetSel(s, e);
    if (start != nullptr)
        *start = s;
    if (end != nullptr)
        *end = e;
}

// Returns the length in bytes, so a two-byte GBK character counts as 2.
int CODEdit::GetSelText(CString& out) const
{
    const std::string text = m_Model.SelText();
    out = text.c_str();
    return static_cast<int>(text.size());
}

// The model tells whether the text really changed, and only then is the parent notified. The
// notice is posted, so no parent code runs while the measurer is lent.
void CODEdit::Cut()
{
    Measuring measuring(*this);
    kel::ODWindowClipboard clipboard(GetSafeHwnd());
    const bool changed = m_Model.Cut(clipboard);
    Repaint();
    Notify(changed);
}

// Changes neither text nor caret, so it needs no Measuring and no repaint.
void CODEdit::Copy()
{
    kel::ODWindowClipboard clipboard(GetSafeHwnd());
    m_Model.Copy(clipboard);
}

void CODEdit::Paste()
{
    Measuring measuring(*this);
    kel::ODWindowClipboard clipboard(GetSafeHwnd());
    const bool changed = m_Model.Paste(clipboard);
    Repaint();
    Notify(changed);
}

// Unlike Cut and Paste it posts no change notice.
void CODEdit::Clear()
{
    Measuring measuring(*this);
    m_Model.Clear();
    Repaint();
}

void CODEdit::CopyToClipboard(const CString& text)
{
    if (text.IsEmpty())
        return;
    kel::ODWindowClipboard(GetSafeHwnd()).PutText(std::string(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength())));
}

// Leaves out as it was when the clipboard gives no text.
void CODEdit::PasteFromClipboard(CString& out)
{
    std::string text;
    if (kel::ODWindowClipboard(nullptr).GetText(text))
        out = text.c_str();
}

int CODEdit::CharFromPoint(int x)
{
    Measuring measuring(*this);
    return m_Model.CharFromPoint(x);
}

// Changes the bit in the model only; the window's own style keeps its value, so ask the model for
// the state.
void CODEdit::SetReadOnly(BOOL bReadOnly)
{
    const std::uint32_t style = m_Model.Style();
    m_Model.SetStyle(bReadOnly ? style | kel::kEditReadOnly : style & ~kel::kEditReadOnly);
}

// A colour of 0xFFFFFFFF or a negative width leaves that part as it is, so either can be changed
// alone. A width of 0 is valid and takes the border away.
void CODEdit::SetBorder(int width, COLORREF color)
{
    if (color != 0xFFFFFFFF) {
        if (m_Border.Set(color) != color)
            Repaint();
        CODFrameSkin::SetColor(color, 0);
    }
    if (width >= 0) {
        if (m_BorderWidth.Set(width) != width)
            Repaint();
        // Inset, skin widths and layout must move together, or text and mouse positions would be
        // reckoned from the old border.
        m_Model.SetInset(InsetFor(width));
        const int widths[4] = {width, width, width, width};
        SetBorderWidths(nullptr, widths);
        SyncLayout();
    }
    Repaint();
}

BOOL CODEdit::SetUsePwdImg(BOOL bUse)
{
    const int previous = m_UsePwdImg.Set(bUse ? 1 : 0);
    if (bUse)
        ODLoadImageSpec(m_PwdImg.Get(), &m_PwdImage);
    else
        m_PwdImage.Unload();
    // The cell width changes with the picture, so the model needs it before the next paint.
    SyncLayout();
    if (previous != (bUse ? 1 : 0))
        Repaint();
    return previous;
}

// Mode 1 tiles the background picture; any other mode unloads it. Returns the former mode, and
// only a real change drops the captured background and repaints.
int CODEdit::SetBkMode(int nMode)
{
    if (nMode == 1) {
        ODLoadImageSpec(m_BkImg.Get(), &m_BkImage);
        m_BkImage.SetDrawMode(CODGifImage::kTiled);
    } else {
        m_BkImage.Unload();
    }
    const int previous = m_BkMode.Set(nMode);
    if (previous != nMode && GetSafeHwnd() != nullptr) {
        m_Background.Reset();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
    return previous;
}

BOOL CODEdit::SetNotify(BOOL bNotify)
{
    return std::exchange(m_bNotify, bNotify);
}

CString CODEdit::SetToolTipText(const CString& text)
{
    // Kept in the object because PreTranslateMessage hands it to the tooltip again and again.
    m_strTooltip = text;
    m_bTooltipCreated = m_Tooltip.SetOwnerTip(this, m_strTooltip, 0);
    return m_strTooltip;
}

void CODEdit::CaptureParentBackground(CDC* pParentDC)
{
    if (GetSafeHwnd() != nullptr)
        m_Background.Recapture(GetSafeHwnd(), pParentDC, InnerRect());
}

void CODEdit::KillTimers()
{
    ::KillTimer(GetSafeHwnd(), kCaretTimer);
    ::KillTimer(GetSafeHwnd(), kPwdImageTimer);
    ::KillTimer(GetSafeHwnd(), kBkImageTimer);
}

CString CODEdit::MenuText(UINT id) const
{
    switch (id) {
    case kODEditCut: return m_MenuCut.Get();
    case kODEditCopy: return m_MenuCopy.Get();
    case kODEditPaste: return m_MenuPaste.Get();
    case kODEditClear: return m_MenuClear.Get();
    case kODEditSelAll: return m_MenuSelAll.Get();
    default: return CString();
    }
}

void CODEdit::TrackContextMenu(POINT screen)
{
    // Built anew each time: Create drops the previous showing's rows.
    if (!m_Menu.Create(this, 1, FALSE))
        return;
    // The 0 gives a row without text or command, which sets Select All apart from the others.
    const UINT items[] = {kODEditCut, kODEditCopy, kODEditPaste, kODEditClear, 0, kODEditSelAll};
    for (UINT id : items)
        m_Menu.AddItem(id == 0 ? CString() : MenuText(id), id, CString(), FALSE, 0);
    m_Menu.TrackPopup(0, screen.x, screen.y, this);
}

void CODEdit::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
    POINT point{pos.x, pos.y};
    // Windows sends -1, -1 when the menu is called by key and there is no mouse position.
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: under the edit's left end.
        RECT window;
        ::GetWindowRect(GetSafeHwnd(), &window);
        point = POINT{window.left, window.bottom};
    }
    TrackContextMenu(point);
}

// Handles the menu's ids and takes every other command too, returning TRUE, so none goes on to the
// base class. The focus returns to the edit in each case.
BOOL CODEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (LOWORD(wParam)) {
    case kODEditCut: Cut(); break;
    case kODEditCopy: Copy(); break;
    case kODEditPaste: Paste(); break;
    case kODEditClear: Clear(); break;
    case kODEditSelAll: SelectAll(); break;
    default: break;
    }
    ::SetFocus(GetSafeHwnd());
    return TRUE;
}

LRESULT CODEdit::OnGetText(WPARAM size, LPARAM buffer) const
{
    auto* out = reinterpret_cast<char*>(buffer);
    // A password edit gives nothing away through WM_GETTEXT, and the caller's buffer is not
    // written to.
    if (m_Model.HasStyle(kel::kEditPassword) || out == nullptr || size == 0)
        return 0;
    // Whole characters only, and never past the caller's buffer.
    kel::CopyGbkField(out, size, m_Model.Text().c_str());
    // Counts what was really copied. Two GBK characters need 4 bytes and a terminator; into a
    // buffer of 4 only the first fits, and 2 is returned.
    return static_cast<LRESULT>(std::strlen(out));
}

LRESULT CODEdit::OnSetText(WPARAM /*wParam*/, LPARAM text)
{
    // WM_SETTEXT is refused for a password edit; SetText called directly still works.
    if (m_Model.HasStyle(kel::kEditPassword))
        return 0;
    // No exception may leave through the window procedure into Windows, so a failure becomes a
    // result of 0. A null text clears the edit.
    try {
        const char* value = reinterpret_cast<const char*>(text);
        SetText(value != nullptr ? value : "");
    } catch (...) {
        return 0;
    }
    return 1;
}

BOOL CODEdit::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTooltipCreated && m_Tooltip.GetSafeHwnd() != nullptr) {
        // The text is refreshed before each message is relayed, and the relaying lets the tooltip
        // see the mouse over the edit.
        m_Tooltip.UpdateTipText(m_strTooltip, this);
        m_Tooltip.RelayEvent(pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CODEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a call at run time, so it cannot stand in the message map. The
    // message still goes on to the base class.
    if (message == ODGetChangeThemeMsg()) {
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CODEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    lpCreateStruct->style |= kOnCreateStyle;
    // Must come before ApplyTheme, which loads the password picture only if the model already has
    // the password style.
    m_Model.SetStyle(lpCreateStruct->style);
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplyTheme();
    // The skin draws the frame: a system border would stand outside it, and
    // a window made from a template or by CreateEx may still carry one.
    if (GetStyle() & WS_BORDER)
        ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    // Each picture gets its own timer id, by which OnTimer knows which one to advance.
    m_BkImage.SetOwner(this, kBkImageTimer, TRUE);
    m_PwdImage.SetOwner(this, kPwdImageTimer, TRUE);
    ODTagWindow(GetSafeHwnd(), "ODEdit", kEditTag);
    return 0;
}

void CODEdit::OnPaint()
{
    PaintWindow();
}

BOOL CODEdit::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Says the background is done, so Windows does not clear it before OnPaint and the edit does
    // not flicker.
    return TRUE;
}

void CODEdit::OnSize(UINT nType, int cx, int cy)
{
    // A captured background fits one size only, and the view width follows the new client area.
    m_Background.Reset();
    SyncLayout();
    CWnd::OnSize(nType, cx, cy);
}

// The model takes one byte at a time. A refused byte has no effect on screen, an accepted one
// repaints, and only Changed goes to the parent.
void CODEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    {
        Measuring measuring(*this);
        const kel::ODEditTyped typed = m_Model.Type(static_cast<std::uint8_t>(nChar));
        if (typed != kel::ODEditTyped::Refused) {
            Repaint();
            Notify(typed == kel::ODEditTyped::Changed);
        }
    }
    // The block above has ended, so the DC is given back before the base class runs.
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CODEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    {
        Measuring measuring(*this);
        kel::ODWindowClipboard clipboard(GetSafeHwnd());
        // Shift and Control are read here and passed in, so the model itself never asks the
        // keyboard.
        const bool changed = m_Model.KeyDown(KeyOf(nChar), KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), clipboard);
        Repaint();
        Notify(changed);
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CODEdit::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // Noted before the press changes them; the comparison below skips the repaint when a click
    // leaves the caret where it was and there was no selection.
    const bool hadSelection = m_Model.HasSelection();
    const int oldCaret = m_Model.Caret();
    ::SetFocus(GetSafeHwnd());
    ::SetCapture(GetSafeHwnd());
    // Built only after SetFocus, whose handlers run at once inside that call. The capture taken
    // with it keeps the drag going outside the window.
    Measuring measuring(*this);
    // The model counts x from the inside of the border: a click at 15 with a left border of 2 is
    // passed as 13.
    m_Model.PressAt(point.x - InnerRect().left);
    if (hadSelection || oldCaret != m_Model.Caret())
        Repaint();
}

void CODEdit::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    Measuring measuring(*this);
    // Runs for every move, with or without a button down; the model decides whether it is a drag
    // and whether anything changed.
    if (m_Model.DragTo(point.x - InnerRect().left))
        Repaint();
}

void CODEdit::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_Model.Release();
    // The capture may have passed to another window meanwhile, and that one must keep it.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CODEdit::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    SelectAll();
}

void CODEdit::OnMouseLeave()
{
}

BOOL CODEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(GetSafeHwnd(), &cursor);
    const RECT inner = InnerRect();
    // The text cursor shows inside the border only; over the border the base class chooses.
    if (nHitTest == HTCLIENT && ::PtInRect(&inner, cursor)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CODEdit::OnSetFocus(CWnd* pOldWnd)
{
    m_bFocused = TRUE;
    // Shown at once, so the caret does not wait half a second for the first tick.
    m_Model.SetCaretShown(true);
    ::SetTimer(GetSafeHwnd(), kCaretTimer, kCaretBlinkMs, nullptr);
    Repaint();
    CWnd::OnSetFocus(pOldWnd);
}

void CODEdit::OnKillFocus(CWnd* pNewWnd)
{
    // Focus can be lost in the middle of a drag, when no button-up may follow to release the
    // capture.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bFocused = FALSE;
    ::KillTimer(GetSafeHwnd(), kCaretTimer);
    Repaint();
    CWnd::OnKillFocus(pNewWnd);
}

void CODEdit::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCaretTimer) {
        // Each tick of 500 ms turns the caret over, so a full blink lasts one second.
        m_Model.SetCaretShown(!m_Model.CaretShown());
        Repaint();
        return;
    }
    if (nIDEvent == kPwdImageTimer || nIDEvent == kBkImageTimer) {
        (nIDEvent == kPwdImageTimer ? m_PwdImage : m_BkImage).ThreadLoop();
        Repaint();
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

UINT CODEdit::OnGetDlgCode()
{
    // Keeps arrow keys and characters from the dialog's own keyboard handling; Tab and Enter are
    // not asked for and still serve the dialog.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CODEdit::OnEnable(BOOL /*bEnable*/)
{
    // Happens on enabling as well as on disabling.
    m_Model.DropSelection();
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

LRESULT CODEdit::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Agrees with OnGetText, so even the length of a password stays hidden.
    return m_Model.HasStyle(kel::kEditPassword) ? 0 : m_Model.Length();
}

// The clipboard messages go through the public methods, so they notify by the same rules: WM_CUT
// and WM_PASTE may, WM_CLEAR does not.
LRESULT CODEdit::OnCutMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Cut();
    return 0;
}

LRESULT CODEdit::OnCopyMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Copy();
    return 0;
}

LRESULT CODEdit::OnPasteMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Paste();
    return 0;
}

LRESULT CODEdit::OnClearMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Clear();
    return 0;
}
