/*
 * Shows a reusable, modeless wait window laid out from the skin's template. Create has to succeed
 * first, since Show does nothing without a window; after that Show and Hide can alternate on the
 * same one. Show stores the texts, measures the controls, stacks them and starts the progress
 * timer, whose ticks move the bar in OnTimer. The button's command marks the wait as cancelled,
 * posts a message to the notify window or the parent, and hides the window without destroying it.
 */
#include "odctrls/dialog/win32/ODWaitDlg.h"

#include <algorithm>
#include <cstdlib>

#include "base/WindowMessages.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/dialog/ODWaitProgress.h"
#include "odctrls/win32/ODInit.h"

namespace {

constexpr const char* kWaitDlgSection = "ODWaitDlg";
// Same order as the Id enum, since LoadTheme walks both with one index.
constexpr const char* kWaitIdKeys[5] = {"ImageID", "TextID", "ProgressID", "DialogID", "BtnID"};
constexpr int kWaitGap = 10;

const bool g_waitDlgLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::WaitDlg, &CODWaitDlg::LoadTheme);

} // namespace

// The button's default id 2 is IDCANCEL, so a standard dialog cancel command takes the same path
// through OnCommand as a click.
int CODWaitDlg::s_nIds[kIds] = {0, 0, 0, 0, 2};
char CODWaitDlg::s_szImage[128] = "";
int CODWaitDlg::s_nMode = 0;

BEGIN_MESSAGE_MAP(CODWaitDlg, CODDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CODWaitDlg::LoadTheme()
{
    for (int i = 0; i < kIds; ++i) s_nIds[i] = ODGetInt(kWaitDlgSection, kWaitIdKeys[i], s_nIds[i]);
    ODReadSkinText(kWaitDlgSection, "Image", s_szImage);
    s_nMode = ODGetInt(kWaitDlgSection, "Mode", s_nMode);
}

CODWaitDlg::CODWaitDlg() : m_nMode(s_nMode)
{
    std::copy(std::begin(s_nIds), std::end(s_nIds), m_nIds);
}

CODWaitDlg::~CODWaitDlg()
{
    // The window has to go while the control members still exist; left to the CWnd destructor, it
    // would be destroyed after them.
    if (GetSafeHwnd()) DestroyWindow();
    std::free(m_pTemplate);
}

// A mode chosen through SetMode outlives a theme change; otherwise the new theme's mode is taken.
// The control ids are not refreshed, because they belong to the controls already bound.
void CODWaitDlg::ApplyTheme()
{
    CODDialog::ApplyTheme();
    if (!m_bModeSet) m_nMode = s_nMode;
    if (m_Image.GetSafeHwnd()) {
        ODLoadImageSpec(s_szImage, &m_Image.Picture());
        m_Image.Picture().SetDelay(300);
        m_Image.Picture().Play();
    }
}

BOOL CODWaitDlg::Create(CWnd* pParent, CWnd* pNotify)
{
    // Keeping the handle instead of the CWnd pointer lets OnCommand test whether the window still
    // exists when the button is pressed.
    m_hNotifyWnd = pNotify ? pNotify->GetSafeHwnd() : nullptr;
    // Releases the template of an earlier Create; the new one is held until the next Create or the
    // destructor.
    std::free(m_pTemplate);
    m_pTemplate = m_nIds[kDialogId] > 0 ? ODGetDialogTemplate(m_nIds[kDialogId]) : nullptr;
    if (!m_pTemplate) return FALSE;
    return CreateIndirect(static_cast<LPCDLGTEMPLATE>(m_pTemplate), pParent);
}

BOOL CODWaitDlg::OnInitDialog()
{
    // The style is settled before the base class initialises the dialog.
    if (m_bCaption)
        ModifyStyle(0, WS_CAPTION);
    else
        ModifyStyle(WS_CAPTION, WS_BORDER);
    CODDialog::OnInitDialog();
    m_Image.SubclassDlgItem(static_cast<UINT>(m_nIds[kImageId]), this);
    m_Message.SubclassDlgItem(static_cast<UINT>(m_nIds[kTextId]), this);
    m_Progress.SubclassDlgItem(static_cast<UINT>(m_nIds[kProgressId]), this);
    m_Button.SubclassDlgItem(static_cast<UINT>(m_nIds[kBtnId]), this);
    if (m_Button.GetSafeHwnd()) m_Button.SetWindowText(m_szButtonText.c_str());
    if (m_Image.GetSafeHwnd()) ODLoadImageSpec(s_szImage, &m_Image.Picture());
    if (m_Progress.GetSafeHwnd()) {
        m_Progress.SetRange32(0, 100);
        m_Progress.SetPos(0);
        m_Progress.SetText("Waiting...");
        m_Progress.ModifyProgressStyle(0, 0x0300);
        m_nStep = ODWaitProgressFirstStep(m_nMode);
        m_Progress.SetStep(m_nStep);
    }
    return TRUE;
}

// Can be called again while the window is visible: it lays everything out anew. With a 32-wide
// picture, a 200x50 message, a 12-high bar of modest width, a 24-high button and a narrow caption,
// the client width is 242 + 20 = 262. Here y goes from 10 to 70 below the message, 92 below the
// bar and 136 below the button; without bar and button it stays at 70.
BOOL CODWaitDlg::Show(const char* text, const char* buttonText, UINT progressElapse, const char* caption)
{
    if (!GetSafeHwnd()) return FALSE;
    if (text) m_szText = text;
    if (buttonText) m_szButtonText = buttonText;
    if (caption) m_szCaption = caption;
    // Cleared on each showing, so IsCancelled speaks of the current wait.
    m_bCancelled = FALSE;
    // The timer period in milliseconds also serves as the flag for showing the bar.
    m_nProgressTimer = progressElapse;

    auto sizeOf = [](CWnd& wnd) {
        CRect r;
        if (wnd.GetSafeHwnd()) wnd.GetWindowRect(&r);
        return r.Size();
    };
    // The message is markup and the static takes its size: a long or
    // many-lined message widens and deepens the window.
    if (m_Message.GetSafeHwnd()) {
        m_Message.SetMovingMarkup(m_szText.c_str());
        m_Message.SizeToContent(nullptr, TRUE);
    }
    const CSize image = sizeOf(m_Image);
    const CSize message = sizeOf(m_Message);
    const CSize button = sizeOf(m_Button);
    const CSize bar = sizeOf(m_Progress);
    const bool hasButton = !m_szButtonText.empty();
    const int content = std::max(image.cy, message.cy);
    int width = image.cx + message.cx + kWaitGap;
    if (m_nProgressTimer) width = std::max(width, static_cast<int>(bar.cx));
    CClientDC dc(this);
    width = std::max(width, GetNeededWidth(&dc) - Frame().nLeft - Frame().nRight);
    const int clientWidth = width + 2 * kWaitGap;

    int y = kWaitGap;
    if (m_Image.GetSafeHwnd()) m_Image.SetWindowPos(nullptr, kWaitGap, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (m_Message.GetSafeHwnd())
        m_Message.SetWindowPos(nullptr, kWaitGap + image.cx + kWaitGap, y + (content - message.cy) / 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER);
    y += content + kWaitGap;
    if (m_Progress.GetSafeHwnd()) {
        // The bar alone is resized, to fill the width between the margins. It is placed even when
        // hidden, but then takes no height.
        m_Progress.SetWindowPos(nullptr, kWaitGap, y, clientWidth - 2 * kWaitGap, bar.cy, SWP_NOZORDER);
        m_Progress.ShowWindow(m_nProgressTimer ? SW_SHOW : SW_HIDE);
        if (m_nProgressTimer) y += bar.cy + kWaitGap;
    }
    if (m_Button.GetSafeHwnd()) {
        m_Button.SetWindowText(m_szButtonText.c_str());
        m_Button.SetWindowPos(nullptr, (clientWidth - button.cx) / 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_Button.ShowWindow(hasButton ? SW_SHOW : SW_HIDE);
        if (hasButton) y += button.cy + 20;
    }
    SetWindowText(m_szCaption.c_str());
    if (m_Image.GetSafeHwnd()) {
        m_Image.Picture().SetDelay(300);
        m_Image.Picture().Play();
    }
    // A timer left from an earlier Show must stop even if this call asks for no bar.
    KillTimer(kProgressTimer);
    if (m_nProgressTimer) SetTimer(kProgressTimer, m_nProgressTimer, nullptr);

    const ODSize window = Frame().WindowSize(ODSize{clientWidth, y});
    SetWindowPos(nullptr, 0, 0, window.cx, window.cy, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow(CWnd::GetDesktopWindow());
    ShowWindow(SW_SHOW);
    // Paints at once, so the window appears even if the caller goes straight into long work
    // without handling messages.
    UpdateWindow();
    if (m_Button.GetSafeHwnd()) m_Button.SetFocus();
    return TRUE;
}

void CODWaitDlg::Hide()
{
    if (!GetSafeHwnd()) return;
    ShowWindow(SW_HIDE);
    KillTimer(kProgressTimer);
}

// Setting the mode counts as a choice even if the value is unchanged. The current step is kept,
// and the next tick passes it on together with the new mode.
int CODWaitDlg::SetMode(int mode)
{
    const int old = std::exchange(m_nMode, mode);
    m_bModeSet = TRUE;
    if (old != mode && GetSafeHwnd()) Invalidate();
    return old;
}

void CODWaitDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kProgressTimer && m_Progress.GetSafeHwnd()) {
        int lower = 0, upper = 0;
        m_Progress.GetRange(lower, upper);
        // The turn is worked out before the bar moves: StepIt then adds the new step to the new
        // position, so position 40 with step 10 shows 50.
        const ODWaitProgressTick tick = ODWaitProgressTurn(m_nMode, lower, upper, m_Progress.GetPos(), m_nStep);
        m_nStep = tick.nStep;
        m_Progress.SetPos(tick.nPosition);
        m_Progress.SetStep(m_nStep);
        m_Progress.StepIt();
    }
    // The progress timer's own ticks reach the base class as well.
    CODDialog::OnTimer(nIDEvent);
}

BOOL CODWaitDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(LOWORD(wParam)) != m_nIds[kBtnId]) return CODDialog::OnCommand(wParam, lParam);
    // Set before the message is posted, so a receiver that asks IsCancelled gets TRUE.
    m_bCancelled = TRUE;
    HWND target = m_hNotifyWnd && ::IsWindow(m_hNotifyWnd) ? m_hNotifyWnd : ::GetParent(m_hWnd);
    // Posting returns without waiting for the receiver, so the window hides before a receiver on
    // this thread handles the message.
    if (target && ::IsWindow(target)) ::PostMessageA(target, WM_KEL_WAITCANCEL, 0, 0);
    Hide();
    // The base class is not called for this button: its cancel handling would call EndDialog,
    // which is meant for modal dialogs.
    return TRUE;
}
