/*
 * Shows a tile with one number per other seat, one further number and the time left. SetData reads
 * them from a message record but paints nothing, so it is called before ShowAt, whose base call
 * draws the window. DrawParts then maps seats to places on the screen at each redraw.
 */
#include "windows/win32/ItemFindInfo.h"

#include "graphics/win32/ThemeResource.h"
#include "base/QVBodyReader.h"

namespace {

const COLORREF kValueColor = RGB(0xCD, 0xE0, 0xEE);
// Positions in the record, counted in words of 4 bytes: word 3 starts at byte 12.
constexpr std::size_t kWordTile = 3;
constexpr std::size_t kWordSeats = 4;
constexpr std::size_t kWordFurther = 8;

}  // namespace

bool CItemFindInfo::CreateParts()
{
    const auto& L = m_Host.theme->Layout().m_SItemFindPosInfo;
    if (!m_BtnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, ButtonRect(L.rcBtnOK), this, kIdClose))
        return false;
    m_BtnClose.SetSkin(m_Host.theme->GetBitmap("ItemFindBtn.bmp"), 4, 0, 0);
    m_pTile->MoveTo(L.ptTile);
    return true;
}

bool CItemFindInfo::SetData(const std::uint8_t* block, std::size_t size)
{
    kel::QVBodyReader reader(block, size);
    // One test covers all reads below: word 8 is the last, so 9 words or 36 bytes are needed. As
    // it comes first, a short record leaves the earlier data whole.
    if (!reader.Has(0, 4 * (kWordFurther + 1)))
        return false;
    m_pTile->SetCode(reader.U32(4 * kWordTile));
    for (std::size_t s = 0; s < m_values.size(); ++s)
        m_values[s] = reader.I32(4 * (kWordSeats + s));
    m_nFurther = reader.I32(4 * kWordFurther);
    return true;
}

void CItemFindInfo::ShowAt(std::int32_t seconds)
{
    if (m_Host.theme == nullptr)
        return;
    if (m_BtnClose.GetSafeHwnd() != nullptr)
        m_BtnClose.ShowWindow(SW_SHOW);
    CItemPopup::ShowAt(m_Host.theme->Layout().m_SItemFindPosInfo.rcWnd, seconds);
}

void CItemFindInfo::DrawParts(HDC dc)
{
    const auto& L = m_Host.theme->Layout().m_SItemFindPosInfo;
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        if (seat == m_Host.ownSeat)
            continue;
        // Values are stored by seat but drawn by view. Without m_viewOfSeat the seat number serves
        // as the view, and a view outside 0 to 3 is skipped, which also keeps ptCount in range.
        const std::int32_t view = m_viewOfSeat ? m_viewOfSeat(seat) : seat;
        if (view >= 0 && view < 4)
            DrawNumber(dc, m_values[std::size_t(seat)], L.ptCount[view], kValueColor);
    }
    DrawNumber(dc, m_nFurther, L.ptCount[3], kValueColor);
    // A window shown without a countdown has -1 here and draws no time.
    if (m_nSeconds > 0)
        DrawNumber(dc, m_nSeconds, L.ptTime, kNumberColor);
    m_pTile->Draw(dc);
}

void CItemFindInfo::ClipChildren(HDC dc)
{
    if (m_BtnClose.GetSafeHwnd() != nullptr && m_BtnClose.IsWindowVisible())
        m_BtnClose.ClipParentDC(CDC::FromHandle(dc));
}

// Closing only hides the window; the tile and numbers stay until the next SetData.
void CItemFindInfo::OnButton(UINT id)
{
    if (id == kIdClose)
        HidePopup();
}

// Naming CItemPopup as the base map keeps its creation, timer, button and paint handlers working
// for this window.
BEGIN_MESSAGE_MAP(CItemFindInfo, CItemPopup)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

void CItemFindInfo::OnClose()
{
    ::PostMessage(m_Host.frame, WM_CLOSE, 0, 0);
}
