/*
 * Collects the tiles picked for an item and confirms or cancels its use. ShowAt sets how many are
 * needed and empties the places, AddTile and RemoveTile keep the places and m_nPicked in step, and
 * DrawParts shows what is still missing. The window does not switch its OK button on by itself;
 * that is left to callers of EnableOK. OK, Cancel and the end of the countdown all empty the
 * places and call m_onClosed.
 */
#include "windows/win32/ItemDlgYesno.h"

#include <algorithm>
#include <cstdio>

#include "graphics/win32/ThemeResource.h"
#include "windows/Item.h"

CItemDlgYesno::CItemDlgYesno(const HandEndHost& host, CItem* pItem)
    : CItemPopup(host, "ItemDlgYesno", "ItemDlgYesno.bmp", "CDlgWinFail"), m_pItem(pItem)
{
    // Each place gets its tile object here, so the loops below can use them without a null test;
    // an empty place is a tile with code 0.
    for (auto& tile : m_tiles)
        tile = std::make_unique<kel::ItemTile>(m_Host);
}

bool CItemDlgYesno::CreateParts()
{
    const auto& L = m_Host.theme->Layout().m_SItemDlgYesnoPosInfo;
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    if (!m_BtnOK.Create("", style, ButtonRect(L.rcBtnOK), this, kIdOK) ||
        !m_BtnCancel.Create("", style, ButtonRect(L.rcBtnCancel), this, kIdCancel))
        return false;
    // The window handle already exists while the parts are created, so Refresh takes effect here.
    Refresh();
    return true;
}

void CItemDlgYesno::Refresh()
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    m_BtnOK.SetSkin(m_Host.theme->GetBitmap("ItemDlgYesnoOKBtn.bmp"), 4, 0, 0);
    m_BtnCancel.SetSkin(m_Host.theme->GetBitmap("ItemDlgYesnoCancelBtn.bmp"), 4, 0, 0);
    PlaceTiles();
    Redraw();
}

// Limits the places to the tiles that exist: 7 needed gives 5 and -1 gives 0. m_nNeeded itself
// keeps the value it was given.
int CItemDlgYesno::Places() const
{
    return std::clamp<int>(m_nNeeded, 0, kPlaces);
}

// Places 0 to 3 have points of their own in the layout; place 4 goes to ptBuffer.
kel::QVPoint CItemDlgYesno::PlacePoint(int place) const
{
    const auto& L = m_Host.theme->Layout().m_SItemDlgYesnoPosInfo;
    return place < 4 ? L.ptTile[place] : L.ptBuffer;
}

void CItemDlgYesno::PlaceTiles()
{
    for (int i = 0; i < Places(); ++i)
        m_tiles[std::size_t(i)]->MoveTo(PlacePoint(i));
}

void CItemDlgYesno::ShowAt(std::int32_t seconds, std::int32_t needed)
{
    if (m_Host.theme == nullptr)
        return;
    // Set before PlaceTiles, which moves only as many tiles as Places derives from it.
    m_nNeeded = needed;
    m_nPicked = 0;
    EmptyPlaces();
    PlaceTiles();
    EnableOK(false);
    m_BtnCancel.EnableWindow(TRUE);
    CItemPopup::ShowAt(m_Host.theme->Layout().m_SItemDlgYesnoPosInfo.rcWnd, seconds);
}

// Takes the first empty place; when all are taken, the tile is ignored and the count stays. The
// code must not be 0, as that marks an empty place.
void CItemDlgYesno::AddTile(std::uint32_t code)
{
    for (int i = 0; i < Places(); ++i) {
        if (m_tiles[std::size_t(i)]->Code() == 0) {
            m_tiles[std::size_t(i)]->SetCode(code);
            ++m_nPicked;
            Redraw();
            return;
        }
    }
}

// Empties only the first place with this code, so of two equal tiles one remains. The others do
// not move up: with place 0 emptied out of three, the next AddTile fills place 0 again.
void CItemDlgYesno::RemoveTile(std::uint32_t code)
{
    for (int i = 0; i < Places(); ++i) {
        if (m_tiles[std::size_t(i)]->Code() == code) {
            m_tiles[std::size_t(i)]->SetCode(0);
            --m_nPicked;
            Redraw();
            return;
        }
    }
}

void CItemDlgYesno::EnableOK(bool enable)
{
    if (m_BtnOK.GetSafeHwnd() != nullptr)
        m_BtnOK.EnableWindow(enable ? TRUE : FALSE);
}

void CItemDlgYesno::EmptyPlaces()
{
    for (auto& tile : m_tiles)
        tile->SetCode(0);
}

void CItemDlgYesno::DrawParts(HDC dc)
{
    const auto& L = m_Host.theme->Layout().m_SItemDlgYesnoPosInfo;
    // With 3 needed and 1 picked this shows 2.
    DrawNumber(dc, m_nNeeded - m_nPicked, L.ptBuffer, kNumberColor);
    for (int i = 0; i < Places(); ++i)
        m_tiles[std::size_t(i)]->Draw(dc);
}

void CItemDlgYesno::ClipChildren(HDC dc)
{
    for (CSkinButton* b : {&m_BtnOK, &m_BtnCancel})
        if (b->GetSafeHwnd() != nullptr && b->IsWindowVisible())
            b->ClipParentDC(CDC::FromHandle(dc));
}

void CItemDlgYesno::OnButton(UINT id)
{
    if (id == kIdCancel) {
        HidePopup();
        Cancel();
        return;
    }
    if (id != kIdOK)
        return;
    // Runs ahead of ConfirmUse so that the frame can prepare before the item is used.
    if (m_onConfirm)
        m_onConfirm();
    if (m_pItem != nullptr) {
        m_pItem->ConfirmUse();
        m_pItem->CancelUse();
    }
    // -1 is the value ShowAt takes as no countdown; the timer itself is stopped by HidePopup
    // below.
    m_nSeconds = -1;
    m_nPicked = 0;
    EmptyPlaces();
    if (m_onClosed)
        m_onClosed();
    HidePopup();
}

// Also reached when the countdown ends. m_onClosed comes last, when the window is hidden and
// Picked is already 0.
void CItemDlgYesno::Cancel()
{
    m_nPicked = 0;
    if (m_pItem != nullptr)
        m_pItem->CancelUse();
    EmptyPlaces();
    HidePopup();
    if (m_onClosed)
        m_onClosed();
}
