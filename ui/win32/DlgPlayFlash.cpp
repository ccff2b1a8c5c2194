/*
 * Wraps the player control in a dialog and lends it to m_Model as its port. Play, AddItem and the
 * poll timer feed the model, and the private overrides carry out what it asks for: load, start,
 * query, notify, tear down. The control is created in OnInitDialog, so the window has to exist
 * before a clip is played.
 */
#include "ui/win32/DlgPlayFlash.h"

#include "base/WindowMessages.h"
#include "ui/win32/LayeredWindow.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
// The player is grown past the client area on every side, so the clip's
// own border never shows.
constexpr int kPlayerOverhang = 20;

} // namespace

BEGIN_MESSAGE_MAP(CDlgPlayFlash, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgPlayFlash::CDlgPlayFlash(BOOL bLayered, CWnd* pParent)
    : CDialog(kDlgPlayFlashTemplate, pParent), m_bLayered(bLayered), m_pParent(pParent), m_Model(*this)
{
}

BOOL CDlgPlayFlash::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A control that cannot be created does not stop the dialog: m_bCtrlOK turns FALSE and
    // HasPlayer passes that on to the model.
    if (!m_ctrlFlash.Create("swf", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFlashCtrlId))
        m_bCtrlOK = FALSE;
    if (m_bLayered) {
        // Layered attributes take effect only on a window that already has WS_EX_LAYERED, so the
        // style goes on first.
        if ((GetExStyle() & WS_EX_LAYERED) == 0)
            ModifyStyleEx(0, WS_EX_LAYERED);
        kel::SetLayeredAttributes(m_hWnd, kFlashColorKey, 0, LWA_COLORKEY);
    }
    return TRUE;
}

void CDlgPlayFlash::Play(LPCTSTR lpszFile, int nTag, int nMode, BOOL bLoop)
{
    m_Model.Play(lpszFile != nullptr ? lpszFile : "", nTag, nMode, bLoop != FALSE);
}

void CDlgPlayFlash::AddItem(LPCTSTR lpszFile)
{
    if (lpszFile != nullptr)
        m_Model.AddItem(lpszFile);
}

void CDlgPlayFlash::Resize(const RECT& rect, BOOL bRepaint)
{
    MoveWindow(&rect, bRepaint);
    // The dialog moves first because PlayerRect reads its new client area.
    if (m_ctrlFlash.GetSafeHwnd() != nullptr)
        m_ctrlFlash.MoveWindow(PlayerRect(), bRepaint);
}

CRect CDlgPlayFlash::PlayerRect() const
{
    CRect rc;
    GetClientRect(&rc);
    // A client area of 400 x 300 gives (-20, -20, 420, 320), a player of 440 x 340.
    rc.InflateRect(kPlayerOverhang, kPlayerOverhang);
    return rc;
}

void CDlgPlayFlash::OnPaint()
{
    // The player covers the client area.
    CPaintDC dc(this);
}

BOOL CDlgPlayFlash::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgPlayFlash::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPollTimer)
        m_Model.OnPollTimer();
}

void CDlgPlayFlash::OnDestroy()
{
    // The tag and timer go while the window still exists, and the control before the base class
    // finishes.
    m_Model.ClearTag();
    KillTimer(kPollTimer);
    if (m_ctrlFlash.GetSafeHwnd() != nullptr)
        m_ctrlFlash.DestroyWindow();
    CDialog::OnDestroy();
}

bool CDlgPlayFlash::FileExists(const std::string& file)
{
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(file.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return true;
}

void CDlgPlayFlash::PreparePlayer()
{
    m_ctrlFlash.SetBGColor("bedffe");
    m_ctrlFlash.MoveWindow(PlayerRect(), TRUE);
}

void CDlgPlayFlash::LoadMovie(const std::string& file)
{
    m_ctrlFlash.LoadMovie(0, file.c_str());
}

void CDlgPlayFlash::PlayMovie()
{
    m_ctrlFlash.Play();
}

bool CDlgPlayFlash::IsMoviePlaying()
{
    return m_ctrlFlash.IsPlaying() != FALSE;
}

void CDlgPlayFlash::StartPollTimer()
{
    SetTimer(kPollTimer, kel::FlashPlayModel::kPollMs, nullptr);
}

void CDlgPlayFlash::StopPollTimer()
{
    KillTimer(kPollTimer);
}

void CDlgPlayFlash::NotifyParentEnded()
{
    // Posted, not sent, so the parent acts only after the model's current call has returned.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEL_ANIMDONE, 0, 0);
}

void CDlgPlayFlash::HideAndDestroy()
{
    ShowWindow(SW_HIDE);
    // WM_DESTROY arrives before this returns, so OnDestroy and ClearTag run inside the model's own
    // call.
    DestroyWindow();
}
