// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "client/win32/FrameItemHost.h"

#include "client/win32/FrameHandEndWindows.h"
#include "client/win32/FrameItems.h"

#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TileSprite.h"
#include "table/win32/ThemeTileRenderer.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVFileVersion.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "windows/Item.h"
#include "windows/win32/ComItemService.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/TilePickDlg.h"

namespace kel {

namespace {

constexpr UINT kItemMessageType = 48;

// Null covers both a missing table window and a missing game object, so a caller that gets an
// object back may use frame->Table() without testing it again.
CMahjongClientObj* TableObject(CMainFrame* frame)
{
    return frame->Table() != nullptr ? frame->Table()->GameObject() : nullptr;
}

// The pointer leads into the theme held by the table, so callers use it at once and do not keep
// it. Null means there is no table or no theme.
const ThemeLayout* Theme(CMainFrame* frame)
{
    return frame->Table() != nullptr && frame->Table()->Theme() != nullptr ? &frame->Table()->Theme()->Layout()
                                                                              : nullptr;
}

// With left 10 and right 20, x = 20 is still inside; the Win32 PtInRect would leave out the right
// and bottom edges.
bool Inside(const QVRect& rc, std::int32_t x, std::int32_t y)
{
    return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom;  // edges included
}

}  // namespace

FrameItemHost::FrameItemHost(CMainFrame* pFrame) : m_pFrame(pFrame), m_flight(pFrame) {}

FrameItemHost::~FrameItemHost() = default;

// The renderer is made at the first call that finds a theme and then kept, so later calls return
// the same object without looking at their table argument. Until then the result is null.
ITileRenderer* FrameItemHost::TileRenderer(CTableWindow& table)
{
    if (!m_pTileRenderer && table.Theme() != nullptr)
        m_pTileRenderer = std::make_unique<CThemeTileRenderer>(*table.Theme(), table.Layout());
    return m_pTileRenderer.get();
}

bool FrameItemHost::ShowTip(const char* text, std::int32_t x, std::int32_t y, int ms)
{
    return m_tip.Show(m_pFrame, text, x, y, ms);
}

void FrameItemHost::SendToServer(std::uint32_t id, std::uint32_t code, const std::vector<std::uint8_t>& body)
{
    // Not through the frame's send, which keeps a spectator to seat
    // changes: a spectator's items reach the server as well.
    QVMsgFramePtr msg = QVMsgFrame::Make(id, code, body.data(), body.size());
    // A message that could not be made is only logged with its id and size; the caller gets no
    // sign that nothing was sent.
    if (msg)
        KelmoraApp()->Socket().SendMsg(msg.get(), 0);
    else
        CLogFile::Log(nullptr, "【CItem】item message %08X of %u bytes not made", id, static_cast<unsigned>(body.size()));
}

ItemMsg::Sender FrameItemHost::GetSender() const
{
    const QVStartParams& start = QVGetStartParams();
    ItemMsg::Sender sender;
    // The table server knows the player by the table's own seat.
    sender.nSeat = static_cast<std::int32_t>(KelmoraApp()->m_nOwnSeat);
    // The length is bounded by the array size, so a name that fills its array without a closing
    // zero is still read only to the array's end.
    sender.szUser.assign(start.m_szUserName, strnlen(start.m_szUserName, sizeof start.m_szUserName));
    sender.szField.assign(start.m_szNickName, strnlen(start.m_szNickName, sizeof start.m_szNickName));
    return sender;
}

bool FrameItemHost::IsSpectator() const
{
    return KelmoraApp()->m_bWatcher;
}

void FrameItemHost::ShowItemPrompt(const char* text)
{
    m_pFrame->SeatTips().ShowSeatBubble(text, 0, -1, 1);
}

void FrameItemHost::ShowItemMessage(const std::string& text, int seconds)
{
    QVMessageBox(text.c_str(), kItemMessageType, seconds);
}

std::string FrameItemHost::LoadResString(std::uint32_t id) const
{
    // The text is copied into the returned string within this statement, so the result does not
    // depend on how long the loaded value lives.
    return static_cast<const char*>(QVLoadResString(id));
}

void FrameItemHost::RefreshCursor()
{
    // Windows sends this message when the mouse moves; posting it makes the frame choose its
    // cursor again while the mouse stands still. FrameItems::OnMouse handles it by setting the
    // item cursor.
    m_pFrame->PostMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_pFrame->GetSafeHwnd()), HTCLIENT);
}

void FrameItemHost::InvalidateTable()
{
    m_pFrame->Invalidate(FALSE);
}

// The loop runs over seats, while the name plates are laid out by orientation. If seat 2 has
// orientation 1, the point is tested against namePlate[1] and the result is 2. The mask keeps the
// index within 0 to 3. ViewOfSeat gives the mapping from seat to orientation.
std::int32_t FrameItemHost::SeatAtPoint(std::int32_t x, std::int32_t y) const
{
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return -1;
    const TableLayout& layout = m_pFrame->Table()->Layout();
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        const CMahjongClientPlayer* player = obj->GetClientPlayer(seat);
        if (player != nullptr && Inside(layout.namePlate[player->GetOrientation() & 3], x, y))
            return seat;
    }
    return -1;
}

void FrameItemHost::MarkSeatChosen(std::int32_t seat)
{
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return;
    // As in the other methods here that change players or test tiles, the work runs inside
    // WithTimeline. The changed look stays until ClearItemMarks or HoverSeat sets it back.
    m_pFrame->Table()->WithTimeline([&] {
        if (CMahjongClientPlayer* player = obj->GetClientPlayer(seat))
            player->SetTileAlpha(false, 1);
    });
}

// Zero stands for no tile: there is no table, no own player, or nothing under the point. The
// status that HitTest fills in is not used.
std::uint32_t FrameItemHost::OwnTileAt(std::int32_t x, std::int32_t y) const
{
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return 0;
    return m_pFrame->Table()->WithTimeline([&]() -> std::uint32_t {
        CMahjongClientPlayer* own = obj->GetOwnPlayer();
        std::int32_t status = 0;
        CTileSprite* tile = own != nullptr ? own->HitTest(x, y, status) : nullptr;
        return tile != nullptr ? tile->GetCode() : 0;
    });
}

void FrameItemHost::MarkOwnTile(std::uint32_t code, bool marked)
{
    // The list is brought up to date before the table is looked up, so it stays right even when
    // there is no table to show it on.
    if (marked) {
        m_markedTiles.insert(code);
    } else {
        // The set can hold one code several times, once per mark, so only the found element is
        // erased. With 17 marked twice, one unmark leaves one 17; erasing by value would drop
        // both.
        const auto it = m_markedTiles.find(code);
        if (it != m_markedTiles.end())
            m_markedTiles.erase(it);
    }
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return;
    m_pFrame->Table()->WithTimeline([&] {
        if (CMahjongClientPlayer* own = obj->GetOwnPlayer()) {
            // The player's marks are rebuilt from the whole list each time: the selection is reset
            // first, then the codes still in the list are marked again.
            own->ResetSelection();
            const std::vector<std::uint32_t> codes(m_markedTiles.begin(), m_markedTiles.end());
            own->MarkTiles(codes.data(), static_cast<std::int32_t>(codes.size()));
        }
    });
}

void FrameItemHost::ClearItemMarks()
{
    // With the hover seat forgotten, the next aim at that same seat counts as a change and
    // highlights it again.
    m_nHoverSeat = -1;
    // MarkOwnTile erases from m_markedTiles, so looping over the set itself would use an iterator
    // that is no longer valid. The copy keeps duplicates, so a code marked twice is unmarked twice
    // and the set ends empty.
    const std::vector<std::uint32_t> marked(m_markedTiles.begin(), m_markedTiles.end());
    for (std::uint32_t code : marked)
        MarkOwnTile(code, false);
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return;
    // No record is kept of the seats passed to MarkSeatChosen, so all four get the normal look
    // back.
    m_pFrame->Table()->WithTimeline([&] {
        for (std::int32_t seat = 0; seat < 4; ++seat)
            if (CMahjongClientPlayer* player = obj->GetClientPlayer(seat))
                player->SetTileAlpha(true, 1);
    });
}

// Returns true only when the seat under the point changed, so the caller redraws only then. Moving
// from seat 1 to seat 3 resets seat 1 and highlights seat 3; moving off the plates gives -1 and
// only resets the seat that was left.
bool FrameItemHost::HoverSeat(std::int32_t x, std::int32_t y)
{
    const std::int32_t seat = SeatAtPoint(x, y);
    if (seat == m_nHoverSeat)
        return false;
    CMahjongClientObj* obj = TableObject(m_pFrame);
    if (obj == nullptr)
        return false;
    m_pFrame->Table()->WithTimeline([&] {
        if (CMahjongClientPlayer* left = m_nHoverSeat >= 0 ? obj->GetClientPlayer(m_nHoverSeat) : nullptr)
            left->SetTileAlpha(true, 1);
        if (CMahjongClientPlayer* entered = seat >= 0 ? obj->GetClientPlayer(seat) : nullptr)
            entered->SetTileAlpha(false, 1);
    });
    m_nHoverSeat = seat;
    return true;
}

void FrameItemHost::ShowYesNoTile(std::uint32_t code, bool shown)
{
    // The window is null when the table had no theme while the link was made; the call then does
    // nothing.
    if (CItemDlgYesno* yesNo = m_pFrame->Items().Yesno()) {
        if (shown)
            yesNo->AddTile(code);
        else
            yesNo->RemoveTile(code);
    }
}

void FrameItemHost::RefreshYesNo(bool yesEnabled)
{
    if (CItemDlgYesno* yesNo = m_pFrame->Items().Yesno())
        yesNo->EnableOK(yesEnabled);
}

// Zero is returned both when there is no theme and when the dialog ends with anything but IDOK, so
// the caller cannot tell the two apart. The call returns only after the modal dialog has closed.
std::uint32_t FrameItemHost::PickTile()
{
    const ThemeLayout* theme = Theme(m_pFrame);
    if (theme == nullptr) {
        CLogFile::Log(nullptr, "【CItem::OnItemReply】no theme for the tile picker: the use is given up");
        return 0;
    }
    // The theme gives the point in frame coordinates, and it is turned into a screen point for the
    // dialog.
    POINT at{theme->rcItemSelStone.left, theme->rcItemSelStone.top};
    m_pFrame->ClientToScreen(&at);
    CTilePickDlg2 picker(PickRecord{}, m_pFrame->Table()->Theme()->GetBitmap("FanHelperFaces.bmp"));
    if (picker.DoModal(m_pFrame->GetSafeHwnd(), &at) != IDOK)
        return 0;
    return picker.Record().code;
}

std::int32_t FrameItemHost::ViewOfSeat(std::int32_t seat) const
{
    CMahjongClientObj* obj = TableObject(m_pFrame);
    // The seat is checked before the player lookup, so a number outside 0 to 3 gives -1 and never
    // reaches GetClientPlayer.
    if (obj == nullptr || seat < 0 || seat > 3)
        return -1;
    const CMahjongClientPlayer* player = obj->GetClientPlayer(seat);
    return player != nullptr ? (player->GetOrientation() & 3) : -1;
}

bool FrameItemHost::ShowFlashSetting() const
{
    return m_pFrame->Settings().nFlashOn != 0;
}

void FrameItemHost::ItemEffectPoint(std::int32_t view, std::int32_t& x, std::int32_t& y) const
{
    // The outputs are set first, so every early return leaves -1, -1, meaning no point.
    x = y = -1;
    const ThemeLayout* theme = Theme(m_pFrame);
    if (theme == nullptr || view < 0 || view > 3)
        return;
    POINT pt{theme->m_AptItemFlash[view].x, theme->m_AptItemFlash[view].y};
    // A negative theme point is passed on unchanged. Converting it would hide the sign: with the
    // client area at 100, 50 on the screen, -1, -1 would become 99, 49 and look like a real point.
    if (pt.x >= 0 && pt.y >= 0)
        m_pFrame->ClientToScreen(&pt);
    x = pt.x;
    y = pt.y;
}

void FrameItemHost::QueueItemFlight(std::uint32_t value)
{
    m_flight.Queue(value);
}

void FrameItemHost::PlayItemBlink()
{
    // Set by ConnectItemService and cleared by DropItemService; without a COM service there is
    // nothing to play the animation.
    ComItemService* com = m_pCom;
    const ThemeLayout* theme = Theme(m_pFrame);
    if (com == nullptr || theme == nullptr)
        return;
    RECT rc{theme->rcItemWnd.left, theme->rcItemWnd.top, theme->rcItemWnd.right, theme->rcItemWnd.bottom};
    m_pFrame->ClientToScreen(&rc);
    char folder[MAX_PATH] = {};
    // On success the call returns the length without the closing zero, so 129 bytes hold a path of
    // at most 128 characters. For a longer path it returns the size it needs and the buffer is not
    // usable: 130 characters give 131. Zero means failure.
    const DWORD n = ::GetCurrentDirectoryA(129, folder);
    if (n == 0 || n > 128)
        return;
    com->PlayFlash(std::string(folder) + "\\ItemImage\\blink.swf", rc, 1);
}

CWnd& FrameItemHost::ItemsFrame()
{
    return *m_pFrame;
}

// On false the caller's host is left untouched. The theme is checked before TileRenderer is
// called, so the renderer handed over is not null.
bool FrameItemHost::ItemWindowHost(HandEndHost& host)
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr || table->Theme() == nullptr)
        return false;
    host = FrameWindowHost(*m_pFrame, table, TileRenderer(*table));
    return true;
}

QVRect FrameItemHost::ItemLayerArea() const
{
    const ThemeLayout* theme = Theme(m_pFrame);
    return theme != nullptr ? theme->rcItemWnd : QVRect{};
}

std::unique_ptr<ItemService> FrameItemHost::ConnectItemService(CItem& link)
{
    std::unique_ptr<ComItemService> service = ComItemService::Connect(&link, m_pFrame->GetSafeHwnd());
    // This is a plain pointer beside the owning one that goes to the caller. It must be cleared
    // through DropItemService before the service is destroyed, or PlayItemBlink would use a dead
    // object. If the connection fails it is null.
    m_pCom = service.get();
    return service;
}

std::uint32_t FrameItemHost::OwnVersionWord() const
{
    // The executable's own version as the item service is registered with it.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const CQVFileVersion version(path);
    // Zero is the answer when the executable's version cannot be read.
    if (!version.IsValid())
        return 0;
    return ItemMsg::RegisterVersion(version.Fixed()->dwFileVersionMS, version.Fixed()->dwFileVersionLS);
}

void FrameItemHost::HideGameButtons()
{
    if (m_pFrame->Table() != nullptr)
        m_pFrame->Table()->Play().HideGameButtons();
}

void FrameItemHost::LeaveListenSelect()
{
    CTableWindow* table = m_pFrame->Table();
    if (table != nullptr && table->Play().IsListenSelect())
        table->Play().ListenCommand();
}

void FrameItemHost::ShowListenButton()
{
    m_pFrame->Buttons().ApplyButtonStates(kCmdListen);
}

void FrameItemHost::ShowItemNotice(const std::string& text)
{
    m_pFrame->SeatTips().ShowSeatBubble(text.c_str(), 0, 6000, 1);
}

void FrameItemHost::ReportItemServiceDown()
{
    // Only logged: the game goes on without items, and the player is not
    // told of a service the platform may simply not have installed.
    CLogFile::Log(nullptr, "【CItem】the item service is missing or failing: items are off");
}

}  // namespace kel
