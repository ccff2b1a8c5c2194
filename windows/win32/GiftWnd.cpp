/*
 * Shows one gift at a time, either as a clip in a child player control or as a picture painted by
 * the window. Play first calls Hide, then tries the clip and falls back to the picture; m_bShown
 * stays set until the next Hide, even if a clip has run to its end. Clicks are picked up in
 * PreTranslateMessage, before dispatch, because those over a clip are addressed to the player's
 * window.
 */
#include "windows/win32/GiftWnd.h"

#include "base/win32/GdiHandles.h"
#include "platform/log/LogFile.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/ItemHooks.h"

namespace {

constexpr UINT kGiftFlashId = 1111;

bool FileExists(const std::string& file)
{
    const DWORD attributes = ::GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CGiftWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGiftWnd::~CGiftWnd()
{
    // Destroying the window here, while the members still exist, lets WM_DESTROY reach this
    // class's OnDestroy; in the base destructor it no longer would.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CGiftWnd::Create(CWnd* pParent, const RECT& rect)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, cls, "GiftWnd", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kGiftWndId);
}

int CGiftWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bPressed = 0;
    // The player fills the window and stays hidden until a clip plays.
    const RECT box{0, 0, kGiftWndSize, kGiftWndSize};
    m_bCtrlOK = m_ctrlFlash.Create("swf", WS_CHILD, box, this, kGiftFlashId) != FALSE;
    // A missing player is only logged: returning -1 would cancel the whole window, while Play can
    // still show pictures.
    if (!m_bCtrlOK)
        CLogFile::Log(nullptr, "【CGiftWnd::OnCreate】no animation player: gifts show their pictures");
    return 0;
}

bool CGiftWnd::Play(const std::string& file)
{
    if (GetSafeHwnd() == nullptr)
        return false;
    // Clears the previous gift first, so a failed Play leaves nothing shown; m_strFile, however,
    // keeps the name of the last gift that did play.
    Hide();
    if (m_bCtrlOK && FileExists(file)) {
        m_ctrlFlash.SetLoop(FALSE);
        m_ctrlFlash.LoadMovie(0, file.c_str());
        m_ctrlFlash.Play();
        m_ctrlFlash.ShowWindow(SW_SHOW);
        m_bFlash = true;
        m_bShown = true;
        m_strFile = file;
        return true;
    }
    // Reached when there is no player and also when the clip file is missing, so a picture alone
    // is enough for Play to succeed.
    const std::string picture = kel::GifOfClip(file);
    if (!FileExists(picture))
        return false;
    auto image = std::make_unique<CImageEx>(picture.c_str());
    if (!image->IsLoaded())
        return false;
    m_pImage = std::move(image);
    m_pImage->InitAnimation(m_hWnd, 0, 0);
    m_bShown = true;
    m_strFile = picture;
    Invalidate(TRUE);
    return true;
}

void CGiftWnd::Hide()
{
    if (m_bFlash && m_ctrlFlash.GetSafeHwnd() != nullptr) {
        m_ctrlFlash.StopPlay();
        m_ctrlFlash.ShowWindow(SW_HIDE);
    }
    m_bFlash = false;
    if (m_pImage)
        m_pImage->Destroy();
    m_pImage.reset();
    m_bShown = false;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CGiftWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    HandEndPaint::BackBuffer back;
    const bool buffered = back.Create(dc.GetSafeHdc(), rc.Width(), rc.Height());
    HDC target = buffered ? back.Dc() : dc.GetSafeHdc();
    kel::BrushHandle fill(::CreateSolidBrush(RGB(0x05, 0x30, 0x43)));
    ::FillRect(target, &rc, fill.Get());
    // An animating picture is left out here; only a still one is drawn over the fill.
    // WS_CLIPCHILDREN keeps the fill off the visible player.
    if (m_pImage && !m_pImage->IsAnimating())
        m_pImage->DrawAt(target, 0, 0);
    if (buffered)
        back.CopyTo(dc.GetSafeHdc());
}

void CGiftWnd::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the player can still be
    // stopped here.
    Hide();
    CWnd::OnDestroy();
}

bool CGiftWnd::IsAimedAtAnimation(const MSG* pMsg) const
{
    if (pMsg->hwnd == m_hWnd)
        return true;
    return pMsg->hwnd != nullptr && ::IsChild(m_hWnd, pMsg->hwnd);
}

BOOL CGiftWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || GetSafeHwnd() == nullptr || !IsAimedAtAnimation(pMsg))
        return CWnd::PreTranslateMessage(pMsg);
    kel::ItemHooks& hooks = kel::ItemWindowHooks();
    switch (pMsg->message) {
    case WM_LBUTTONUP:
        if (m_bPressed != 0) {
            m_bPressed = 0;
            const bool spectator = hooks.isSpectator && hooks.isSpectator();
            if (!spectator) {
                if (hooks.openShop)
                    hooks.openShop("/gift.html");
                else
                    CLogFile::Log(nullptr, "【CGiftWnd::PreTranslateMessage】no shop to open");
            }
        }
        break;
    case WM_LBUTTONDOWN:
        m_bPressed = 1;
        // A spectator is prompted on the press; the release then only clears the flag and opens
        // nothing.
        kel::PromptSpectatorShopInGame(hooks);
        break;
    case WM_MOUSEMOVE:
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        break;
    case WM_RBUTTONDOWN:
        // Returning TRUE swallows the right press, so neither the player nor this window receives
        // it.
        return TRUE;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
