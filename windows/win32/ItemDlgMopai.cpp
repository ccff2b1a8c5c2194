/*
 * Runs a popup in which an item action can be repeated a limited number of times. ShowAt stores
 * the value and key of the action and starts the count in m_uses. Each repeat sends a request with
 * them, and the last repeat, the OK button or the end of the countdown leads to End, which reports
 * to m_pItem and clears the stored state.
 */
#include "windows/win32/ItemDlgMopai.h"

#include "graphics/win32/ThemeResource.h"
#include "windows/Item.h"

// False makes the base fail the window's creation.
bool CItemDlgMopai::CreateParts()
{
    const auto& L = m_Host.theme->Layout().m_SItemDlgMopaiPosInfo;
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    if (!m_BtnAgain.Create("", style, ButtonRect(L.rcBtnAgain), this, kIdAgain) ||
        !m_BtnOK.Create("", style, ButtonRect(L.rcBtnOK), this, kIdOK))
        return false;
    m_nFinished = 1;
    Refresh();
    return true;
}

void CItemDlgMopai::Refresh()
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    m_BtnAgain.SetSkin(m_Host.theme->GetBitmap("ItemDlgMopaiAgainBtn.bmp"), 4, 0, 0);
    m_BtnOK.SetSkin(m_Host.theme->GetBitmap("ItemDlgMopaiOKBtn.bmp"), 4, 0, 0);
    Redraw();
}

void CItemDlgMopai::ShowAt(std::int32_t seconds, std::uint32_t value, std::uint32_t keyLow, std::uint32_t keyHigh,
                           std::int32_t uses)
{
    if (m_Host.theme == nullptr)
        return;
    m_nValue = value;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A low half of 1 and a high half of 2 give 0x200000001.
    m_nKey = keyLow | std::uint64_t(keyHigh) << 32;
    m_uses.Start(uses);
    EnableAgain(true);
    m_BtnOK.EnableWindow(TRUE);
    // The base call paints the window and starts the countdown, so the count must be set before
    // it.
    CItemPopup::ShowAt(m_Host.theme->Layout().m_SItemDlgMopaiPosInfo.rcWnd, seconds);
}

void CItemDlgMopai::EnableAgain(bool enable)
{
    if (m_BtnAgain.GetSafeHwnd() != nullptr)
        m_BtnAgain.EnableWindow(enable ? TRUE : FALSE);
}

void CItemDlgMopai::DrawParts(HDC dc)
{
    DrawNumber(dc, m_uses.Left(), m_Host.theme->Layout().m_SItemDlgMopaiPosInfo.ptBuffer, kNumberColor);
}

void CItemDlgMopai::ClipChildren(HDC dc)
{
    for (CSkinButton* b : {&m_BtnAgain, &m_BtnOK})
        if (b->GetSafeHwnd() != nullptr && b->IsWindowVisible())
            b->ClipParentDC(CDC::FromHandle(dc));
}

void CItemDlgMopai::OnButton(UINT id)
{
    if (id == kIdAgain)
        Again();
    else if (id == kIdOK)
        Stop();
}

// m_uses decides whether a repeat is allowed and whether it ends the run. The request goes out
// before End, because End zeroes the value and key it carries.
void CItemDlgMopai::Again()
{
    kel::MopaiUses::End end = kel::MopaiUses::End::None;
    if (!m_uses.Again(end))
        return;
    if (m_onAgain)
        m_onAgain();
    if (m_Host.send && m_sender)
        m_Host.send(GameMsg::kItemRequest, ItemMsg::BareRequest(m_nValue, m_nKey, m_sender()));
    Redraw();
    if (end != kel::MopaiUses::End::None)
        End(end);
}

void CItemDlgMopai::Stop()
{
    End(m_uses.Stop());
}

// Hiding first also stops the countdown, so it cannot call Stop again. Finished passes m_nFinished
// to the item, GiveBack cancels the current item, and other results just close the window.
// m_nFinished returns to 1 only after it was handed over.
void CItemDlgMopai::End(kel::MopaiUses::End end)
{
    HidePopup();
    if (end == kel::MopaiUses::End::Finished && m_pItem != nullptr)
        m_pItem->SetUseFinished(ItemMsg::kUseFinished, m_nFinished);
    else if (end == kel::MopaiUses::End::GiveBack && m_pItem != nullptr)
        m_pItem->CancelItem(m_pItem->GetCurItemId());
    m_nValue = 0;
    m_nKey = 0;
    m_nFinished = 1;
}
