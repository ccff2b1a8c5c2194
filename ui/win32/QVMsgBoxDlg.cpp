/*
 * Shows a message box and turns the way it ends into a result. The constructor reads the type into
 * a kind; OnInitDialog then fills in text and icon, sets up the buttons, lays everything out and
 * lastly sizes the window, starts the countdown and centres the box. That order matters, since
 * LayOut measures the controls as they stand. The plain and the skinned dialog share one
 * QVMsgBoxCore, whose m_nResult records the ending, be it a button, the countdown or Enter.
 */
#include "ui/win32/QVMsgBoxDlg.h"

#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"
#include "ui/MsgBoxLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr UINT_PTR kMsgBoxCountdownTimer = 1;

// Passes over a control the template lacks. No repaint is asked for, as LayOut runs from
// OnInitDialog, before the box shows.
void Place(CWnd* ctrl, const kel::QVRect& r)
{
    if (ctrl != nullptr && ctrl->GetSafeHwnd() != nullptr)
        ctrl->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
}

SIZE WindowSize(HWND wnd)
{
    RECT r = {};
    ::GetWindowRect(wnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The work area of the screen the box shows on: its owner's, else its own.
SIZE WorkAreaSize(CDialog& dlg)
{
    HWND owner = ::GetWindow(dlg.GetSafeHwnd(), GW_OWNER);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromWindow(owner != nullptr ? owner : dlg.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    // Differences, because a second screen's work area may run from 1920 to 3840, which is 1920
    // wide.
    return SIZE{mi.rcWork.right - mi.rcWork.left, mi.rcWork.bottom - mi.rcWork.top};
}

// The message into the text control, and the program's name as the
// title when the template names none.
void ShowMessageText(CDialog& dlg, CQVHyperLink& textCtrl, const CString& text)
{
    textCtrl.SetWindowText(text);
    if (dlg.GetWindowTextLength() == 0)
        dlg.SetWindowText(AfxGetAppName());
}

// Puts `icon` into the icon control, or hides the control when there is
// none. Returns the control's size, 0 x 0 when no icon shows.
SIZE ShowMessageIcon(CDialog& dlg, HICON icon)
{
    CWnd* iconCtrl = dlg.GetDlgItem(kMsgBoxIconId);
    if (iconCtrl == nullptr)
        return SIZE{};
    if (icon == nullptr) {
        iconCtrl->ShowWindow(SW_HIDE);
        return SIZE{};
    }
    iconCtrl->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    iconCtrl->ShowWindow(SW_SHOW);
    // Measured only now, since a static control may resize itself to the icon it was given.
    return WindowSize(iconCtrl->GetSafeHwnd());
}

// The window sized to `width` x `height`, the countdown started and the
// box centred.
void ShowSizedBox(CDialog& dlg, QVMsgBoxCore& box, int width, int height)
{
    dlg.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    box.StartCountdown(dlg);
    dlg.CenterWindow();
}

} // namespace

// A string over 1023 bytes is cut; the zeroed buffer makes a missing id give an empty text.
CString QVLoadResString(UINT id)
{
    char text[1024] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return CString(text);
}

// The text is copied, so the caller's pointer need only last through the constructor.
// ReadMsgBoxKind gets the type whole, while m_nType drops the input bit. Zero or negative seconds
// mean no countdown.
QVMsgBoxCore::QVMsgBoxCore(const char* text, UINT type, int seconds, int input)
    : m_strText(text != nullptr ? text : ""),
      m_nType(type & ~kel::kMsgBoxSecondInput),
      m_nCountdown(seconds > 0 ? seconds : 0),
      m_Kind(kel::ReadMsgBoxKind(type)),
      m_bSecondInput((type & kel::kMsgBoxSecondInput) != 0),
      m_bInput(input)
{
}

// Control ids run on from kMsgBoxButton1Id, so button i has that id plus i. Slots past
// m_Kind.count are hidden.
void QVMsgBoxCore::SetUpButtons(CDialog& dlg) const
{
    for (int i = 0; i < 3; ++i) {
        CWnd* button = dlg.GetDlgItem(kMsgBoxButton1Id + i);
        if (button == nullptr)
            continue;
        if (i < m_Kind.count) {
            button->SetWindowText(QVLoadResString(m_Kind.buttons[i].captionId));
            button->ShowWindow(SW_SHOW);
        } else {
            button->ShowWindow(SW_HIDE);
        }
    }
    const int focus = m_Kind.defaultIndex >= 0 ? m_Kind.defaultIndex : 0;
    if (m_Kind.defaultIndex >= 0)
        dlg.SetDefID(kMsgBoxButton1Id + m_Kind.defaultIndex);
    // The focus is set by hand, which is why both OnInitDialog methods return FALSE: after TRUE
    // Windows would choose the focus itself.
    if (CWnd* button = dlg.GetDlgItem(kMsgBoxButton1Id + focus))
        dlg.GotoDlgCtrl(button);
}

// Gathers measures from the live dialog into MsgBoxMetrics, has LayOutMsgBox work out the places
// and moves the controls there. The window keeps its size; the caller adds the borders to the
// content size returned.
SIZE QVMsgBoxCore::LayOut(CDialog& dlg, const RECT& origin, SIZE iconSize, int maxIcon, SIZE frame) const
{
    // The text measured in the dialog's font, line by line.
    CClientDC dc(&dlg);
    HFONT font = reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT, 0, 0));
    kel::SelectGuard sel(dc.GetSafeHdc(), font);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.GetSafeHdc(), &tm);
    kel::MsgBoxMetrics m;
    for (const std::string& line : kel::SplitMessageLines(static_cast<const char*>(m_strText))) {
        SIZE size = {};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), line.c_str(), static_cast<int>(line.size()), &size);
        m.textWidth = std::max(m.textWidth, static_cast<int>(size.cx));
        // Three lines in a 16 pixel font give 3 * 18 = 54; an empty line counts too.
        m.textHeight += tm.tmHeight + 2;
    }
    // A cap of 0 leaves the size alone. The skinned box passes 32, so a 64 x 64 control counts as
    // 32 x 32, the size OnPostPaint draws.
    if (maxIcon > 0) {
        iconSize.cx = std::min(iconSize.cx, static_cast<LONG>(maxIcon));
        iconSize.cy = std::min(iconSize.cy, static_cast<LONG>(maxIcon));
    }
    m.iconWidth = iconSize.cx;
    m.iconHeight = iconSize.cy;
    CWnd* first = dlg.GetDlgItem(kMsgBoxButton1Id);
    const SIZE button = first ? WindowSize(first->GetSafeHwnd()) : SIZE{75, 23};
    m.buttonWidth = button.cx;
    m.buttonHeight = button.cy;
    m.buttonCount = m_Kind.count;
    m.input = m_bInput != 0;
    SIZE digits = {};
    ::GetTextExtentPoint32A(dc.GetSafeHdc(), "000", 3, &digits);
    m.countdownWidth = digits.cx;
    m.countdownHeight = tm.tmHeight;
    m.origin = kel::ToQVRect(origin);
    const SIZE work = WorkAreaSize(dlg);
    m.maxWidth = work.cx - frame.cx;
    m.maxHeight = work.cy - frame.cy;
    m.lineHeight = tm.tmHeight;
    m.scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const HDC measuring = dc.GetSafeHdc();
    const char* text = m_strText;
    // The callback holds a raw HDC and a pointer into m_strText, so it may be called only while
    // `dc` lives, that is, until LayOut returns.
    m.flowText = [measuring, text](int width) { return CQVHyperLink::MeasureText(measuring, text, width); };
    const kel::MsgBoxPlaces p = kel::LayOutMsgBox(m);

    Place(dlg.GetDlgItem(kMsgBoxIconId), p.icon);
    Place(dlg.GetDlgItem(kMsgBoxTextId), p.text);
    CWnd* inputs[2] = {dlg.GetDlgItem(kMsgBoxInput1Id), dlg.GetDlgItem(kMsgBoxInput2Id)};
    for (int i = 0; i < 2; ++i) {
        if (inputs[i] == nullptr)
            continue;
        // Only an input box shows a field, and just one. Without the second-input bit, i = 0
        // compares false with false and is used, while i = 1 compares true with false and is
        // hidden.
        const bool used = m_bInput && (i == 1) == (m_bSecondInput != 0);
        inputs[i]->ShowWindow(used ? SW_SHOW : SW_HIDE);
        if (used)
            Place(inputs[i], p.input);
    }
    for (int i = 0; i < m_Kind.count; ++i)
        Place(dlg.GetDlgItem(kMsgBoxButton1Id + i), p.buttons[i]);
    Place(dlg.GetDlgItem(kMsgBoxCountdownId), p.countdown);
    return SIZE{p.contentWidth, p.contentHeight};
}

// The start value shows at once, a second before the first tick. From 3 the box shows 3, 2, 1 and
// ends on the third tick.
void QVMsgBoxCore::StartCountdown(CDialog& dlg)
{
    if (m_nCountdown <= 0)
        return;
    dlg.SetTimer(kMsgBoxCountdownTimer, 1000);
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nCountdown);
    dlg.SetDlgItemText(kMsgBoxCountdownId, text);
}

void QVMsgBoxCore::Click(CDialog& dlg, int index)
{
    if (index < 0 || index >= m_Kind.count)
        return;
    // Stopped first, so that the countdown cannot run out and put the default result in place of
    // this one.
    dlg.KillTimer(kMsgBoxCountdownTimer);
    m_nResult = m_Kind.buttons[index].result;
    // An input box ends through OnOK, which reads the fields. DoModal then returns what the base
    // OnOK ends with and not the button's value, so callers must take the result from m_nResult.
    if (m_bInput)
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    else
        dlg.EndDialog(m_nResult);
}

void QVMsgBoxCore::Tick(CDialog& dlg)
{
    if (m_nCountdown <= 0)
        return;
    --m_nCountdown;
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nCountdown);
    dlg.SetDlgItemText(kMsgBoxCountdownId, text);
    if (m_nCountdown > 0)
        return;
    dlg.KillTimer(kMsgBoxCountdownTimer);
    if (::GetCapture() == dlg.GetSafeHwnd())
        ::ReleaseCapture();
    // This ending bypasses OnOK, so the fields are not read and TakeInputCopy gives null.
    m_nResult = m_Kind.defaultResult;
    dlg.EndDialog(m_Kind.defaultResult);
}

void QVMsgBoxCore::ReadInputs(CDialog& dlg)
{
    char text[1024] = {};
    dlg.GetDlgItemText(kMsgBoxInput1Id, text, sizeof text);
    m_strInput1 = text;
    // Cleared between the reads, so that the second field cannot inherit the first one's text.
    text[0] = '\0';
    dlg.GetDlgItemText(kMsgBoxInput2Id, text, sizeof text);
    m_strInput2 = text;
}

// Joins the two fields, of which a box shows at most one: an empty first and "abc" in the second
// make 3 + 1 = 4 bytes. Null means no text was read or no memory was left. The caller frees the
// array with delete[].
char* QVMsgBoxCore::TakeInputCopy() const
{
    const std::size_t n1 = std::strlen(m_strInput1);
    const std::size_t n2 = std::strlen(m_strInput2);
    if (n1 + n2 == 0)
        return nullptr;
    char* copy = new (std::nothrow) char[n1 + n2 + 1];
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, static_cast<const char*>(m_strInput1), n1);
    std::memcpy(copy + n1, static_cast<const char*>(m_strInput2), n2);
    copy[n1 + n2] = '\0';
    return copy;
}

// ------------------------------------------------------- shared handlers

template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnButton1()
{
    m_Box.Click(*this, 0);
}

template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnButton2()
{
    m_Box.Click(*this, 1);
}

template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnButton3()
{
    m_Box.Click(*this, 2);
}

// The inputs kept for the caller; a box closed with Enter counts as OK.
template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnOK()
{
    // Read while the controls still exist; they are gone once DoModal returns.
    m_Box.ReadInputs(*this);
    // Click has already set the result when a button led here, and that value must stay.
    if (m_Box.m_nResult == 0)
        m_Box.m_nResult = IDOK;
    TBase::OnOK();
}

// Esc and the close box do not end a message box.
template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnCancel()
{
}

template <class TBase>
BOOL QVMsgBoxDlgBase<TBase>::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_Text.GetSafeHwnd() != nullptr)
        return static_cast<BOOL>(m_Text.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)));
    return FALSE;
}

template <class TBase>
void QVMsgBoxDlgBase<TBase>::OnTimer(UINT_PTR nIDEvent)
{
    // The base goes first, as Tick may end the box.
    TBase::OnTimer(nIDEvent);
    if (nIDEvent == kMsgBoxCountdownTimer)
        m_Box.Tick(*this);
}

// The handler bodies are visible only here, so each base in use needs its instantiation, matching
// the extern ones in the header.
template class QVMsgBoxDlgBase<CDialog>;
template class QVMsgBoxDlgBase<CQVDlg>;

// ---------------------------------------------------------------- plain box

BEGIN_MESSAGE_MAP(CQVMsgBoxDlg, CDialog)
    ON_COMMAND(kMsgBoxButton1Id, OnButton1)
    ON_COMMAND(kMsgBoxButton1Id + 1, OnButton2)
    ON_COMMAND(kMsgBoxButton1Id + 2, OnButton3)
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CQVMsgBoxDlg::CQVMsgBoxDlg(const char* text, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxPlainTemplate, text, type, seconds, 0)
{
}

// The loaded string is a temporary that lasts until the base constructor returns, which is enough
// because the core copies it.
CQVMsgBoxDlg::CQVMsgBoxDlg(UINT stringId, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxPlainTemplate, QVLoadResString(stringId), type, seconds, 0)
{
}

CQVMsgBoxDlg::CQVMsgBoxDlg(int input, const char* text, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxPlainTemplate, text, type, seconds, input)
{
}

BOOL CQVMsgBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Text.SubclassDlgItem(kMsgBoxTextId, this);
    m_Text.SetScrollable(true);
    ShowMessageText(*this, m_Text, m_Box.m_strText);

    const SIZE iconSize = ShowMessageIcon(*this, ::LoadIconA(nullptr, MAKEINTRESOURCEA(m_Box.m_Kind.iconId)));
    m_Box.SetUpButtons(*this);
    const RECT origin = {0, 0, 0, 0};
    // Grown from an empty rectangle, the result is the borders alone: -8, -31, 8, 8 gives a frame
    // of 16 x 39.
    RECT frame = {0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    const SIZE frameSize = {frame.right - frame.left, frame.bottom - frame.top};
    const SIZE content = m_Box.LayOut(*this, origin, iconSize, 0, frameSize);
    ShowSizedBox(*this, m_Box, content.cx + frameSize.cx, content.cy + frameSize.cy);
    return FALSE;
}

// -------------------------------------------------------------- skinned box

BEGIN_MESSAGE_MAP(CQVSkinMsgBoxDlg, CQVDlg)
    ON_COMMAND(kMsgBoxButton1Id, OnButton1)
    ON_COMMAND(kMsgBoxButton1Id + 1, OnButton2)
    ON_COMMAND(kMsgBoxButton1Id + 2, OnButton3)
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CQVSkinMsgBoxDlg::CQVSkinMsgBoxDlg(const char* text, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxSkinTemplate, text, type, seconds, 0)
{
    SetSkinName("MsgBox");
}

CQVSkinMsgBoxDlg::CQVSkinMsgBoxDlg(UINT stringId, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxSkinTemplate, QVLoadResString(stringId), type, seconds, 0)
{
    SetSkinName("MsgBox");
}

CQVSkinMsgBoxDlg::CQVSkinMsgBoxDlg(int input, const char* text, UINT type, int seconds)
    : QVMsgBoxDlgBase(kMsgBoxSkinTemplate, text, type, seconds, input)
{
    SetSkinName("MsgBox");
}

CQVSkinMsgBoxDlg::~CQVSkinMsgBoxDlg() = default;

// Loads the icon the skin names for this kind, by resource number in DLL mode, else from a file.
// An empty entry or a failed load gives null, and OnInitDialog falls back to the system icon.
HICON CQVSkinMsgBoxDlg::LoadSkinIcon() const
{
    const kel::SkinIni skin = Skin();
    const std::string value = skin.Text(GetSection(), m_Box.m_Kind.iconKey, false);
    if (value.empty())
        return nullptr;
    if (skin.DllMode())
        return static_cast<HICON>(::LoadImageA(skin.Dll(), MAKEINTRESOURCEA(std::atoi(value.c_str())), IMAGE_ICON,
                                               64, 64, 0));
    return static_cast<HICON>(::LoadImageA(nullptr, skin.PathOf(value).c_str(), IMAGE_ICON, 64, 64, LR_LOADFROMFILE));
}

BOOL CQVSkinMsgBoxDlg::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    m_Text.SubclassDlgItem(kMsgBoxTextId, this);
    m_Text.SetScrollable(true);
    m_Text.SetTextColor(GetCtrlTextColor());
    ShowMessageText(*this, m_Text, m_Box.m_strText);

    // m_hIcon takes only the skin's own icon. The system one from LoadIcon is shared and must not
    // be destroyed, so it goes to the control alone.
    m_hIcon.Reset(LoadSkinIcon());
    const SIZE iconSize = ShowMessageIcon(
        *this, m_hIcon ? m_hIcon.Get() : ::LoadIconA(nullptr, MAKEINTRESOURCEA(m_Box.m_Kind.iconId)));
    for (int i = 0; i < 3; ++i) {
        // The kind has no entry for buttons past its count, so they take the "IDOK" skin and
        // SetUpButtons hides them. The skins go on before LayOut, which measures button 1.
        const char* key = i < m_Box.m_Kind.count ? m_Box.m_Kind.buttons[i].skinKey : "IDOK";
        m_Buttons[i].LoadSkin(this, kMsgBoxButton1Id + i, GetSection(), key, 0, 0, TRUE, Skin());
    }
    m_Box.SetUpButtons(*this);
    CaptionButtons().ShowItem(SW_HIDE, 0);

    // With a client area 300 wide, an inner rectangle from 10 to 280 and no window frame, the
    // borders take 10 + 20 = 30 of the width.
    RECT inner = {};
    GetInnerRect(&inner);
    CRect client;
    GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    // The skin's borders around the inner rectangle, and any frame.
    const SIZE frame = {inner.left + (client.right - inner.right) + (window.Width() - client.Width()),
                        inner.top + (client.bottom - inner.bottom) + (window.Height() - client.Height())};
    const SIZE content = m_Box.LayOut(*this, inner, iconSize, 32, frame);
    ShowSizedBox(*this, m_Box, inner.left + content.cx + (client.right - inner.right),
                 inner.top + content.cy + (client.bottom - inner.bottom));
    return FALSE;
}

// Draws the icon at 32 x 32 where LayOut put its control. Without a skin icon it asks the control
// for the one it holds, and draws nothing if that is null.
void CQVSkinMsgBoxDlg::OnPostPaint(CDC* pDC)
{
    CWnd* iconCtrl = GetDlgItem(kMsgBoxIconId);
    if (iconCtrl == nullptr)
        return;
    HICON icon = m_hIcon ? m_hIcon.Get()
                         : reinterpret_cast<HICON>(iconCtrl->SendMessage(STM_GETICON, 0, 0));
    if (icon == nullptr)
        return;
    CRect at;
    iconCtrl->GetWindowRect(&at);
    ScreenToClient(&at);
    ::DrawIconEx(pDC->GetSafeHdc(), at.left, at.top, icon, 32, 32, 0, nullptr, DI_NORMAL);
}
