/*
 * Shows a bubble and lays an animation dialog over it, so that the two come and go together. Popup
 * puts up the bubble first, then reuses a live dialog or creates one and starts the clip. The
 * dialog's end message comes back through the message map and leads to Hide. The dialog belongs to
 * m_pFlash, and its removal goes through DropFlash, which destroys the window before it frees the
 * object.
 */
#include "ui/win32/BalloonTip.h"

#include "base/WindowMessages.h"
#include "platform/log/LogFile.h"
#include "ui/win32/DlgPlayFlash.h"

namespace {

constexpr char kMeasureText[] = "NULL";
constexpr int kPlacedTailDx = -20;
constexpr int kPlacedTailDy = 15;
constexpr int kCornerAtPoint = 3;  // the body's bottom-right corner on the anchor
constexpr int kTopLeftAtPoint = 0;

} // namespace

BEGIN_MESSAGE_MAP(CBalloonTip, CTipBubble)
    ON_MESSAGE(WM_KEL_ANIMDONE, OnFlashEnded)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBalloonTip::CBalloonTip() : CTipBubble(Variant{kBalloonHideTimer, kBalloonRetryTimer, kBalloonRetryMs, true})
{
    SetStyle(kTailWidth, kTailOffset);
}

void CBalloonTip::SetText(const char* text)
{
    ReplaceText(text);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

CBalloonTip::~CBalloonTip()
{
    DropFlash();
}

void CBalloonTip::DropFlash()
{
    // The window can be gone while the object is still held, so the handle is tested too; the
    // object is freed either way.
    if (m_pFlash != nullptr && m_pFlash->GetSafeHwnd() != nullptr)
        m_pFlash->DestroyWindow();
    m_pFlash.reset();
}

void CBalloonTip::Popup(int x, int y, const RECT& rcFlash, const char* path, BOOL bLoop, int placement)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Shown without taking the focus from the table's chat line.
    ShowWindow(SW_SHOWNOACTIVATE);
    // With a placement, an anchor of (100, 200) gives a tail point of (80, 215).
    if (placement != 0)
        ShowTip(kMeasureText, x, y, x + kPlacedTailDx, y + kPlacedTailDy, kCornerAtPoint);
    else
        ShowTip(kMeasureText, x, y, x, y, kTopLeftAtPoint);

    const bool reuse = m_pFlash != nullptr && m_pFlash->GetSafeHwnd() != nullptr;
    if (!reuse) {
        DropFlash();
        auto flash = std::make_unique<CDlgPlayFlash>(TRUE, this);
        // On failure the local pointer frees the dialog object and m_pFlash stays null; the bubble
        // is already up by then.
        if (!flash->Create(kDlgPlayFlashTemplate, this)) {
            CLogFile::Log(nullptr, "【CBalloonTip::Popup】the animation dialog could not be created");
            return;
        }
        flash->Resize(rcFlash, TRUE);
        flash->ShowWindow(SW_SHOW);
        m_pFlash = std::move(flash);
    }
    m_pFlash->Resize(rcFlash, TRUE);
    m_pFlash->Play(path != nullptr ? path : "", 0, 0, bLoop);
}

void CBalloonTip::Hide()
{
    if (m_pFlash == nullptr)
        return;
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    DropFlash();
    // Hidden means not shown: a later Popup shows it anew.
    CTipBubble::Hide();
}

LRESULT CBalloonTip::OnFlashEnded(WPARAM, LPARAM)
{
    Hide();
    return 0;
}

void CBalloonTip::OnDestroy()
{
    // The destructor calls DropFlash again later, which then finds a null pointer and does
    // nothing.
    DropFlash();
    CTipBubble::OnDestroy();
}

void ApplyClipBalloonLook(CBalloonTip& balloon, const ClipBalloonLook& look)
{
    balloon.SetHideDelay(0);
    balloon.SetStyle(look.tailWidth, look.tailOffset);
    balloon.SetMinSize(look.size, look.size);
    balloon.SetWidth(look.size, look.size);
    balloon.SetTransparency(look.transparency);
    // Works on a copy of the current look, so the colours not set here keep their values.
    kel::TipBubbleLook colours = balloon.Model().m_Look;
    colours.crBack = RGB(0xFF, 0xFF, 0xFF);
    balloon.SetAppearance(&colours);
    balloon.SetBorder(RGB(0, 0, 0), 1);
}
