#include "odctrls/controls/win32/ODEdit.h"

#include <afxdisp.h>
#include <windowsx.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/listctrl/win32/ODListSystem.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "base/GbkText.h"

namespace {

constexpr const char* kClassName = "ODEDIT";
constexpr const char* kSection = "ODEdit";
constexpr std::uintptr_t kEditTag = 0x1001;
constexpr UINT kCaretTimer = 9001;
constexpr UINT kPwdImageTimer = 9002;
constexpr UINT kBkImageTimer = 9003;
constexpr UINT kCaretBlinkMs = 500;
constexpr DWORD kCreateStyle = 0x52010000; // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP
constexpr DWORD kOnCreateStyle = 0x52000000;
constexpr WORD kEnChange = 0x0300;
constexpr int kImageGap = 1;

int InsetFor(int borderWidth)
{
    return (borderWidth < 1 ? 0 : borderWidth / 2) + 2;
}

// Widths measured on a DC that has the edit's font selected.
class DcMeasurer : public kel::ODEditMeasurer
{
public:
    explicit DcMeasurer(HDC dc) : m_Dc(dc) {}
    int TextWidth(std::string_view text) const override
    {
        SIZE size{};
        if (!text.empty())
            ::GetTextExtentPoint32A(m_Dc, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HDC m_Dc;
};

// Lends a measurer to the model for one operation.
class LendMeasurer
{
public:
    LendMeasurer(kel::ODEditModel& model, const kel::ODEditMeasurer& measurer) : m_Model(model)
    {
        m_Model.SetMeasurer(&measurer);
    }
    ~LendMeasurer() { m_Model.SetMeasurer(nullptr); }
    LendMeasurer(const LendMeasurer&) = delete;
    LendMeasurer& operator=(const LendMeasurer&) = delete;

private:
    kel::ODEditModel& m_Model;
};

// The CF_TEXT clipboard for one edit window: placed directly, read through
// OLE's view of the clipboard when OLE runs on this thread.
class WindowClipboard : public kel::ODEditClipboard
{
public:
    explicit WindowClipboard(HWND owner) : m_Owner(owner) {}
    void PutText(const std::string& text) override { ODCopyTextToClipboard(m_Owner, text); }
    bool GetText(std::string& text) override
    {
        COleDataObject data;
        if (data.AttachClipboard()) {
            if (!data.IsDataAvailable(CF_TEXT))
                return false;
            HGLOBAL block = data.GetGlobalData(CF_TEXT);
            const bool read = ReadBlock(block, text);
            if (block != nullptr)
                ::GlobalFree(block);
            return read;
        }
        if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(m_Owner))
            return false;
        const bool read = ReadBlock(::GetClipboardData(CF_TEXT), text);
        ::CloseClipboard();
        return read;
    }

private:
    // Up to the first zero byte, and never past the block.
    static bool ReadBlock(HGLOBAL block, std::string& text)
    {
        if (block == nullptr)
            return false;
        const auto* bytes = static_cast<const char*>(::GlobalLock(block));
        if (bytes == nullptr)
            return false;
        text.assign(bytes, ::strnlen(bytes, ::GlobalSize(block)));
        ::GlobalUnlock(block);
        return true;
    }

    HWND m_Owner;
};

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
    return ::GetKeyState(vk) < 0;
}

} // namespace

// Measures with the edit's font on a DC of its window, for operations that
// run outside painting.
class CODEdit::Measuring
{
public:
    explicit Measuring(CODEdit& edit)
        : m_Dc(edit.GetSafeHwnd()), m_Select(m_Dc.Get(), edit.m_hFont.Get()), m_Measurer(m_Dc.Get()),
          m_Lend(edit.m_Model, m_Measurer)
    {
        edit.SyncLayout();
    }

private:
    kel::WindowDC m_Dc;
    kel::SelectGuard m_Select;
    DcMeasurer m_Measurer;
    LendMeasurer m_Lend;
};

IMPLEMENT_DYNAMIC(CODEdit, CWnd)

COLORREF CODEdit::s_crDisableText = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crText = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crDisableBkgnd = ::GetSysColor(COLOR_GRAYTEXT);
COLORREF CODEdit::s_crBkgnd = ::GetSysColor(COLOR_WINDOW);
COLORREF CODEdit::s_crSelText = ::GetSysColor(COLOR_WINDOW);
COLORREF CODEdit::s_crSelBkgnd = ::GetSysColor(COLOR_HIGHLIGHT);
COLORREF CODEdit::s_crCaret = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crBorder = ::GetSysColor(COLOR_WINDOWTEXT);
int CODEdit::s_nCaretWidth = 1;
int CODEdit::s_nBorderWidth = 1;
int CODEdit::s_nUsePwdImg = 0;
int CODEdit::s_nBkMode = 0;
char CODEdit::s_szPwdChar[2] = "*";
char CODEdit::s_szTextFont[128] = "";
char CODEdit::s_szBkImg[128] = "";
char CODEdit::s_szPwdImg[128] = "";
char CODEdit::s_szMenuCut[128] = "剪切";
char CODEdit::s_szMenuCopy[128] = "复制";
char CODEdit::s_szMenuPaste[128] = "粘贴";
char CODEdit::s_szMenuClear[128] = "删除";
char CODEdit::s_szMenuSelAll[128] = "全选";

namespace {
const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Edit, &CODEdit::LoadSkinConfig);
} // namespace

void CODEdit::LoadSkinConfig()
{
    // The caret's colour and width are not skin values: the caret inverts.
    s_crDisableText = ODGetInt(kSection, "DisableTextColor", s_crDisableText);
    s_crText = ODGetInt(kSection, "TextColor", s_crText);
    s_crBkgnd = ODGetInt(kSection, "BkgndColor", s_crBkgnd);
    s_crDisableBkgnd = ODGetInt(kSection, "DisableBkgndColor", s_crDisableBkgnd);
    s_crSelText = ODGetInt(kSection, "SelTextColor", s_crSelText);
    s_crSelBkgnd = ODGetInt(kSection, "SelBkgndColor", s_crSelBkgnd);
    s_crBorder = ODGetInt(kSection, "BorderColor", s_crBorder);
    s_nBorderWidth = ODGetInt(kSection, "BorderWidth", s_nBorderWidth);
    s_nUsePwdImg = ODGetInt(kSection, "UsePwdImg", s_nUsePwdImg);
    s_nBkMode = ODGetInt(kSection, "BkMode", s_nBkMode);
    ODReadSkinText(kSection, "PwdChar", s_szPwdChar);
    ODReadSkinText(kSection, "TextFont", s_szTextFont);
    ODReadSkinText(kSection, "BkImg", s_szBkImg);
    ODReadSkinText(kSection, "PwdImg", s_szPwdImg);
    ODReadSkinText(kSection, "MenuCut", s_szMenuCut);
    ODReadSkinText(kSection, "MenuCopy", s_szMenuCopy);
    ODReadSkinText(kSection, "MenuPaste", s_szMenuPaste);
    ODReadSkinText(kSection, "MenuClear", s_szMenuClear);
    ODReadSkinText(kSection, "MenuSelAll", s_szMenuSelAll);
}

BOOL CALLBACK CODEdit::BroadcastToEditsChildProc(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODEdit", kEditTag, reinterpret_cast<const ODBroadcastParam*>(param));
    return TRUE;
}

BOOL CALLBACK CODEdit::BroadcastToEdits(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODEdit", kEditTag, reinterpret_cast<const ODBroadcastParam*>(param));
    ::EnumChildWindows(wnd, BroadcastToEditsChildProc, param);
    return TRUE;
}

void CODEdit::RegisterClass()
{
    ODRegisterControlClass(kClassName, CS_HREDRAW | CS_VREDRAW);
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
    (void)g_loaderRegistered;
    RegisterClass();
    m_Model.SetInset(InsetFor(m_BorderWidth.Get()));
    TakeFont(ODLibraryLogFont(-12));
}

CODEdit::~CODEdit()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CODEdit::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    ApplyTheme();
    dwStyle |= kCreateStyle;
    if (!CWnd::Create(lpszClassName != nullptr ? lpszClassName : kClassName, lpszWindowName, dwStyle, rect,
                      pParentWnd, nID, pContext))
        return FALSE;
    m_Model.SetStyle(dwStyle);
    LOGFONT font{};
    ODPickControlFont(GetSafeHwnd(), &font);
    SetFont(&font, TRUE);
    ModifyStyle(WS_BORDER, 0);
    return TRUE;
}

BOOL CODEdit::CreateFromDlgItem(DWORD dwStyle, UINT nID, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        return FALSE;
    HWND item = ::GetDlgItem(pParentWnd->GetSafeHwnd(), static_cast<int>(nID));
    if (item == nullptr)
        return FALSE;
    RECT rect;
    ::GetWindowRect(item, &rect);
    ::MapWindowPoints(nullptr, pParentWnd->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    if (!Create(kClassName, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ::SetWindowPos(GetSafeHwnd(), item, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    ::DestroyWindow(item);
    return TRUE;
}

BOOL CODEdit::ReplaceWindow(HWND placeholder)
{
    if (!::IsWindow(placeholder))
        return FALSE;
    return CreateFromDlgItem(static_cast<DWORD>(::GetWindowLongPtrA(placeholder, GWL_STYLE)),
                             static_cast<UINT>(::GetDlgCtrlID(placeholder)), CWnd::FromHandle(::GetParent(placeholder)));
}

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
    if (!m_BorderWidth.IsSet()) {
        const int w = m_BorderWidth.Get();
        const int widths[4] = {w, w, w, w};
        SetBorderWidths(nullptr, widths);
        m_Model.SetInset(InsetFor(w));
    }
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
    m_Background.Reset();
    if (m_BkMode.Get() == 2 && GetSafeHwnd() != nullptr)
        m_Background.InvalidateUnder(GetSafeHwnd(), m_BorderWidth.Get());
    SyncLayout();
}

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

int CODEdit::PasswordCell() const
{
    if (!m_Model.HasStyle(kel::kEditPassword) || !m_UsePwdImg.Get() || m_PwdImage.IsEmpty())
        return 0;
    return m_CaretWidth.Get() + 2 * kImageGap + m_PwdImage.GetSize().cx;
}

void CODEdit::SyncLayout()
{
    const RECT inner = InnerRect();
    m_Model.SetViewWidth(inner.right - inner.left);
    m_Model.SetCaretWidth(m_CaretWidth.Get());
    m_Model.SetPasswordCell(PasswordCell());
    const CString& pwd = m_PwdChar.Get();
    m_Model.SetPasswordChar(pwd.IsEmpty() ? '*' : pwd[0]);
}

void CODEdit::Repaint()
{
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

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

int CODEdit::GetSelText(CString& out) const
{
    const std::string text = m_Model.SelText();
    out = text.c_str();
    return static_cast<int>(text.size());
}

void CODEdit::Cut()
{
    Measuring measuring(*this);
    WindowClipboard clipboard(GetSafeHwnd());
    const bool changed = m_Model.Cut(clipboard);
    Repaint();
    Notify(changed);
}

void CODEdit::Copy()
{
    WindowClipboard clipboard(GetSafeHwnd());
    m_Model.Copy(clipboard);
}

void CODEdit::Paste()
{
    Measuring measuring(*this);
    WindowClipboard clipboard(GetSafeHwnd());
    const bool changed = m_Model.Paste(clipboard);
    Repaint();
    Notify(changed);
}

void CODEdit::Clear()
{
    Measuring measuring(*this);
    m_Model.Clear();
    Repaint();
}

void CODEdit::SetReadOnly(BOOL bReadOnly)
{
    const std::uint32_t style = m_Model.Style();
    m_Model.SetStyle(bReadOnly ? style | kel::kEditReadOnly : style & ~kel::kEditReadOnly);
}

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
    SyncLayout();
    if (previous != (bUse ? 1 : 0))
        Repaint();
    return previous;
}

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

void CODEdit::DrawText(CDC* pDC, const RECT* rect)
{
    if (m_Model.HasStyle(kel::kEditPassword) && m_UsePwdImg.Get() && !m_PwdImage.IsEmpty())
        DrawContent(pDC, rect);
    else
        DrawPlainText(pDC, rect);
}

void CODEdit::DrawBorder(CDC* pDC, const RECT* rect)
{
    CODFrameSkin::Paint(pDC, rect);
}

void CODEdit::DrawBackground(CDC* pDC, const RECT* rect)
{
    const bool enabled = ::IsWindowEnabled(GetSafeHwnd()) != FALSE;
    if (m_BkMode.Get() == 2 && ::GetParent(GetSafeHwnd()) != nullptr) {
        m_Background.Draw(GetSafeHwnd(), pDC, *rect);
    } else if (m_BkMode.Get() == 1 && !m_BkImage.IsEmpty()) {
        m_BkImage.Draw(pDC, rect, enabled ? 0 : 1);
    } else {
        pDC->FillSolidRect(rect, enabled ? m_Bkgnd.Get() : m_DisableBkgnd.Get());
    }
}

namespace {

// The inverted caret line from (x, top) down by height.
void DrawCaretLine(HDC dc, int x, int top, int height, int width, COLORREF color)
{
    kel::PenHandle pen;
    pen.Reset(::CreatePen(PS_SOLID, width, color));
    kel::SelectGuard select(dc, pen.Get());
    const int rop = ::SetROP2(dc, R2_NOT);
    ::MoveToEx(dc, x, top, nullptr);
    ::LineTo(dc, x, top + height);
    ::SetROP2(dc, rop);
}

} // namespace

void CODEdit::DrawPlainText(CDC* pDC, const RECT* rect)
{
    const HDC dc = pDC->GetSafeHdc();
    const bool enabled = ::IsWindowEnabled(GetSafeHwnd()) != FALSE;
    const COLORREF textColor = enabled ? m_TextColor.Get() : m_DisableText.Get();
    kel::SelectGuard font(dc, m_hFont.Get());
    kel::DcColorsGuard colors(dc);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    DcMeasurer measurer(dc);
    LendMeasurer lend(m_Model, measurer);
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    const int y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
    const int x0 = rect->left + m_Model.Inset() - m_Model.Scroll();
    const std::string shown = m_Model.ShownText();
    auto out = [&](int x, std::size_t from, std::size_t count) {
        if (count > 0)
            ::TextOutA(dc, x, y, shown.data() + from, static_cast<int>(count));
        return measurer.TextWidth(std::string_view(shown).substr(from, count));
    };
    if (!m_Model.HasSelection()) {
        out(x0, 0, shown.size());
    } else {
        const auto start = static_cast<std::size_t>(m_Model.SelStart());
        const auto count = static_cast<std::size_t>(std::abs(m_Model.SelLength()));
        const int cx1 = out(x0, 0, start);
        ::SetBkColor(dc, m_SelBkgnd.Get());
        ::SetTextColor(dc, m_SelText.Get());
        ::SetBkMode(dc, OPAQUE);
        const int cx2 = out(x0 + cx1, start, count);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColor);
        out(x0 + cx1 + cx2, start + count, shown.size() - start - count);
    }
    if (m_Model.CaretShown() && m_bFocused) {
        const int x = rect->left + m_Model.Inset() + m_Model.PrefixWidth(m_Model.Caret()) - m_Model.Scroll();
        DrawCaretLine(dc, x, y, tm.tmHeight, m_CaretWidth.Get(), m_Caret.Get());
    }
    ::SetBkMode(dc, mode);
}

void CODEdit::DrawContent(CDC* pDC, const RECT* rect)
{
    const HDC dc = pDC->GetSafeHdc();
    const SIZE image = m_PwdImage.GetSize();
    const int p = kImageGap;
    const int cell = PasswordCell();
    const int x0 = rect->left + m_Model.Inset() - m_Model.Scroll();
    const int y0 = rect->top + (rect->bottom - rect->top - image.cy) / 2 - 2 * p;
    const int y1 = y0 + image.cy + 4 * p;
    auto drawCell = [&](int i) {
        const RECT at{x0 + i * cell + m_CaretWidth.Get() + p, y0 + 2 * p, x0 + (i + 1) * cell - p, y1 - 2 * p};
        m_PwdImage.Draw(pDC, &at, 0);
    };
    for (int i = 0; i < m_Model.Length(); ++i)
        drawCell(i);
    if (m_Model.HasSelection()) {
        const int first = m_Model.SelStart();
        const int last = first + std::abs(m_Model.SelLength());
        const RECT band{x0 + first * cell, y0, x0 + last * cell, y1};
        pDC->FillSolidRect(&band, m_SelBkgnd.Get());
        for (int i = first; i < last; ++i)
            drawCell(i);
    }
    if (m_Model.CaretShown() && m_bFocused) {
        kel::SelectGuard font(dc, m_hFont.Get());
        TEXTMETRICA tm{};
        ::GetTextMetricsA(dc, &tm);
        const int y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
        DrawCaretLine(dc, x0 + m_Model.Caret() * cell, y, tm.tmHeight, m_CaretWidth.Get(), m_Caret.Get());
    }
}

void CODEdit::PaintWindow()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    {
        RECT client;
        ::GetClientRect(GetSafeHwnd(), &client);
        CODBufferDC buffer(CDC::FromHandle(dc), &client);
        RECT inner = InnerRect();
        DrawBackground(&buffer, &inner);
        DrawText(&buffer, &inner);
        DrawBorder(&buffer, &client);
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}

void CODEdit::OnKeyDown(UINT vk)
{
    Measuring measuring(*this);
    WindowClipboard clipboard(GetSafeHwnd());
    const bool changed = m_Model.KeyDown(KeyOf(vk), KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), clipboard);
    Repaint();
    Notify(changed);
}

void CODEdit::OnChar(UINT ch)
{
    Measuring measuring(*this);
    const kel::ODEditTyped typed = m_Model.Type(static_cast<std::uint8_t>(ch));
    if (typed == kel::ODEditTyped::Refused)
        return;
    Repaint();
    Notify(typed == kel::ODEditTyped::Changed);
}

void CODEdit::TrackContextMenu(POINT screen)
{
    // Built anew each time: Create drops the previous showing's rows.
    if (!m_Menu.Create(this, 1, FALSE))
        return;
    const UINT items[] = {kODEditCut, kODEditCopy, kODEditPaste, kODEditClear, 0, kODEditSelAll};
    for (UINT id : items)
        m_Menu.AddItem(id == 0 ? CString() : MenuText(id), id, CString(), FALSE, 0);
    m_Menu.TrackPopup(0, screen.x, screen.y, this);
}

void CODEdit::OnContextMenu(LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the edit's top left.
        RECT window;
        ::GetWindowRect(GetSafeHwnd(), &window);
        point = POINT{window.left, window.bottom};
    }
    TrackContextMenu(point);
}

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
    if (m_Model.HasStyle(kel::kEditPassword) || out == nullptr || size == 0)
        return 0;
    // Whole characters only, and never past the caller's buffer.
    kel::CopyGbkField(out, size, m_Model.Text().c_str());
    return static_cast<LRESULT>(std::strlen(out));
}

LRESULT CODEdit::OnSetText(LPARAM text)
{
    if (m_Model.HasStyle(kel::kEditPassword))
        return 0;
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
        m_Tooltip.UpdateTipText(m_strTooltip, this);
        m_Tooltip.RelayEvent(pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CODEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        cs->style |= kOnCreateStyle;
        m_Model.SetStyle(cs->style);
        if (CWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        ApplyTheme();
        m_BkImage.SetOwner(this, kBkImageTimer, TRUE);
        m_PwdImage.SetOwner(this, kPwdImageTimer, TRUE);
        ODTagWindow(GetSafeHwnd(), "ODEdit", kEditTag);
        return 0;
    }
    case WM_PAINT:
        PaintWindow();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SIZE:
        m_Background.Reset();
        SyncLayout();
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam));
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        break;
    case WM_LBUTTONDOWN: {
        const bool hadSelection = m_Model.HasSelection();
        const int oldCaret = m_Model.Caret();
        ::SetFocus(GetSafeHwnd());
        ::SetCapture(GetSafeHwnd());
        Measuring measuring(*this);
        m_Model.PressAt(GET_X_LPARAM(lParam) - InnerRect().left);
        if (hadSelection || oldCaret != m_Model.Caret())
            Repaint();
        return 0;
    }
    case WM_MOUSEMOVE: {
        Measuring measuring(*this);
        if (m_Model.DragTo(GET_X_LPARAM(lParam) - InnerRect().left))
            Repaint();
        return 0;
    }
    case WM_LBUTTONUP:
        m_Model.Release();
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        SelectAll();
        return 0;
    case WM_MOUSELEAVE:
        return 0;
    case WM_SETCURSOR: {
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(GetSafeHwnd(), &cursor);
        const RECT inner = InnerRect();
        if (LOWORD(lParam) == HTCLIENT && ::PtInRect(&inner, cursor)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    }
    case WM_SETFOCUS:
        m_bFocused = TRUE;
        m_Model.SetCaretShown(true);
        ::SetTimer(GetSafeHwnd(), kCaretTimer, kCaretBlinkMs, nullptr);
        Repaint();
        break;
    case WM_KILLFOCUS:
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        m_bFocused = FALSE;
        ::KillTimer(GetSafeHwnd(), kCaretTimer);
        Repaint();
        break;
    case WM_TIMER:
        if (wParam == kCaretTimer) {
            m_Model.SetCaretShown(!m_Model.CaretShown());
            Repaint();
            return 0;
        }
        if (wParam == kPwdImageTimer || wParam == kBkImageTimer) {
            (wParam == kPwdImageTimer ? m_PwdImage : m_BkImage).ThreadLoop();
            Repaint();
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        m_Model.DropSelection();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        return 0;
    case WM_GETTEXT:
        return OnGetText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        return m_Model.HasStyle(kel::kEditPassword) ? 0 : m_Model.Length();
    case WM_SETTEXT:
        return OnSetText(lParam);
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
