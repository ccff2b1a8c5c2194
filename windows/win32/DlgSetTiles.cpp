/*
 * Builds one of three tile requests from two groups of tiles and sends it through the host when OK
 * is pressed. Picked tiles arrive in OnTilePicked and join the first group; the second is set from
 * outside, and clicks mark its tiles as chosen. Changes to either group end in Layout, which
 * copies codes and places into ready-made tile objects and asks for a repaint, so OnPaint only
 * draws. The mode radio decides in OnOK which group or tile goes out.
 */
#include "windows/win32/DlgSetTiles.h"

#include <algorithm>

#include "platform/log/LogFile.h"
#include "windows/SetTilesRequest.h"

BEGIN_MESSAGE_MAP(CDlgSetTiles, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(kSetTilesSortButton, OnSort)
    ON_BN_CLICKED(kSetTilesPickButton, OnPick)
END_MESSAGE_MAP()

CDlgSetTiles::CDlgSetTiles(const HandEndHost& host, HBITMAP picker, CWnd* pParent)
    : CDialog(kDlgSetTilesTemplate, pParent), m_Host(host), m_Picker(this, picker)
{
    // Each slot gets its tile object once, here; Layout later changes only its code and place, so
    // it can rely on none being null.
    for (auto& tile : m_FirstTiles)
        tile = std::make_unique<kel::ItemTile>(m_Host);
    for (auto& tile : m_SecondTiles)
        tile = std::make_unique<kel::ItemTile>(m_Host);
}

CDlgSetTiles::~CDlgSetTiles() = default;

// Codes past the group size are dropped. m_Chosen is given the same length as m_Second, which
// ChosenTiles and OnLButtonDown rely on when they index both. It may run before the window exists,
// since Layout then skips the repaint.
void CDlgSetTiles::SetSecondGroup(const std::vector<std::uint32_t>& codes)
{
    m_Second.assign(codes.begin(), codes.begin() + std::min(codes.size(), kel::kSetTilesGroupSize));
    m_Chosen.assign(m_Second.size(), false);
    Layout();
}

BOOL CDlgSetTiles::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckRadioButton(GetSafeHwnd(), kSetTilesModeHand, kSetTilesModeChosen, kSetTilesModeHand);
    // Three characters allow typed numbers from -99 to 999, as the field is read signed in OnOK.
    SendDlgItemMessage(kSetTilesNumber, EM_LIMITTEXT, 3, 0);
    SetDlgItemInt(kSetTilesNumber, 0, FALSE);
    if (!m_Picker.Create(GetSafeHwnd()))
        CLogFile::Log(nullptr, "【CDlgSetTiles】no tile picker: tiles cannot be picked");
    Layout();
    return TRUE;
}

RECT CDlgSetTiles::TileRect(int group, std::size_t index) const
{
    const int x = kel::SetTilesX(index, kTileWidth);
    int y = group == 0 ? kel::kSetTilesTop : kSecondTop;
    // A chosen tile stands 8 pixels higher, at 72 instead of 80. OnLButtonDown tests against this
    // same rectangle, so the area that takes clicks moves with the tile.
    if (group == 1 && index < m_Chosen.size() && m_Chosen[index])
        y -= kChosenLift;
    return RECT{x, y, x + kTileWidth, y + kTileHeight};
}

void CDlgSetTiles::Layout()
{
    for (std::size_t i = 0; i < m_FirstTiles.size(); ++i) {
        const RECT at = TileRect(0, i);
        // Code 0 stands for a slot without a tile, so slots left over from a longer group are
        // emptied too.
        m_FirstTiles[i]->SetCode(i < m_First.size() ? m_First[i] : 0);
        m_FirstTiles[i]->MoveTo(kel::QVPoint{at.left, at.top});
    }
    for (std::size_t i = 0; i < m_SecondTiles.size(); ++i) {
        const RECT at = TileRect(1, i);
        m_SecondTiles[i]->SetCode(i < m_Second.size() ? m_Second[i] : 0);
        m_SecondTiles[i]->MoveTo(kel::QVPoint{at.left, at.top});
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CDlgSetTiles::OnTilePicked(std::uint32_t code)
{
    if (code == CTilePickDlg::kNone)
        return;
    // The last pick is remembered even when the first group is full, because the wall mode sends
    // this tile and not the group.
    m_nPicked = code;
    if (m_First.size() < kel::kSetTilesGroupSize)
        m_First.push_back(code);
    Layout();
}

std::vector<std::uint32_t> CDlgSetTiles::ChosenTiles() const
{
    std::vector<std::uint32_t> chosen;
    for (std::size_t i = 0; i < m_Second.size(); ++i)
        if (m_Chosen[i])
            chosen.push_back(m_Second[i]);
    return chosen;
}

void CDlgSetTiles::OnSort()
{
    std::sort(m_First.begin(), m_First.end());
    Layout();
}

void CDlgSetTiles::OnPick()
{
    CWnd* button = GetDlgItem(kSetTilesPickButton);
    if (button == nullptr)
        return;
    CRect rc;
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_Picker.ShowAt(true, rc.CenterPoint().x, rc.bottom);
}

void CDlgSetTiles::OnLButtonDown(UINT nFlags, CPoint point)
{
    for (std::size_t i = 0; i < m_Second.size(); ++i) {
        const RECT at = TileRect(1, i);
        if (::PtInRect(&at, point)) {
            m_Chosen[i] = !m_Chosen[i];
            Layout();
            return;
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgSetTiles::OnPaint()
{
    CPaintDC dc(this);
    for (const auto& tile : m_FirstTiles)
        tile->Draw(dc.GetSafeHdc());
    for (const auto& tile : m_SecondTiles)
        tile->Draw(dc.GetSafeHdc());
}

// The hand mode is the fallback when neither of the other radios is checked. The dialog closes
// with IDOK on each path, even when nothing was sent, so the result does not tell the caller that
// a request went out.
void CDlgSetTiles::OnOK()
{
    const auto seat = static_cast<std::uint32_t>(m_Host.ownSeat);
    std::uint32_t id = 0;
    std::vector<std::uint8_t> body;
    if (IsDlgButtonChecked(kSetTilesModeWall)) {
        if (m_nPicked == CTilePickDlg::kNone) {
            CLogFile::Log(nullptr, "【CDlgSetTiles】no tile was picked: nothing is sent");
            EndDialog(IDOK);
            return;
        }
        // Read signed, so that the request's own range holds any number typed.
        BOOL read = FALSE;
        const auto number = static_cast<std::int32_t>(GetDlgItemInt(kSetTilesNumber, &read, TRUE));
        id = GameMsg::kSetTilesWall;
        // A number that cannot be read, such as an empty field, counts as 0.
        body = kel::SetTilesWallBody(seat, IsDlgButtonChecked(kSetTilesGroupFlag) == BST_CHECKED, read ? number : 0,
                                     m_nPicked);
    } else if (IsDlgButtonChecked(kSetTilesModeChosen)) {
        id = GameMsg::kSetTilesChosen;
        body = kel::SetTilesChosenBody(seat, ChosenTiles());
    } else {
        id = GameMsg::kSetTilesHand;
        body = kel::SetTilesHandBody(seat, m_First);
    }
    if (m_Host.send)
        m_Host.send(id, body);
    else
        CLogFile::Log(nullptr, "【CDlgSetTiles】request 0x%X not sent: no game link", id);
    EndDialog(IDOK);
}
