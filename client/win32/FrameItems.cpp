// The frame's item link: the link made with the frame's windows, the item
// messages, and the item mode of the mouse.
#include <afxwin.h>

#include "client/win32/FrameItems.h"

#include "client/GameDispatch.h"
#include "base/QVBodyReader.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"
#include "table/GameMessageList.h"
#include "windows/Item.h"
#include "windows/ItemHost.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/ItemFindInfo.h"

namespace kel {

namespace {

// Layout of message 0x35193's body.
constexpr std::size_t kIdsCount = 16;
// The ids fill bytes 0 to 15, the count bytes 16 to 19, and the text follows.
constexpr std::size_t kIdsText = 20;
// Four ids of 4 bytes end exactly where the count begins; a fifth would read the count as an id.
constexpr std::uint32_t kMaxIds = 4;

// Layout of message 0x80035165's body: six codes per seat, then the counts.
constexpr std::size_t kSeatCodesStride = 24;
// Four seats of 24 bytes make 96. The four counts take 16 more, so a full body has at least 112
// bytes.
constexpr std::size_t kSeatCodeCounts = 96;

// The item reply's fields read here, by offset from its body.
constexpr std::size_t kReplyBodyKeyLow = 4;
constexpr std::size_t kReplyBodyKeyHigh = 8;
constexpr std::size_t kReplyBodyKind = 12;
constexpr std::size_t kReplyBodySeconds = 20;
constexpr std::size_t kReplyBodyUser = 24;
constexpr std::size_t kReplyUserBytes = 20;
constexpr std::size_t kReplyBodyHasEntries = 64;
constexpr std::size_t kReplyBodyNeeded = 72;
constexpr std::int32_t kMopaiUses = 2;
// The item record's code and the Mopai window's value, from its body.
constexpr std::size_t kRecordBodyCode = 48;
constexpr std::size_t kRecordBodyValue = 56;
constexpr std::int32_t kFindSeconds = 20;

// 0x80035166: seat, six item ids (0 ends them), six flags.
namespace ItemStateLayout {
constexpr std::size_t kSeat = 0;
constexpr std::size_t kIds = 4;
constexpr std::size_t kFlags = 28;
constexpr std::size_t kCount = 6;
// The seat takes 4 bytes, the ids 24 up to offset 28, and the flags 24 up to 52.
constexpr std::size_t kSize = 52;
} // namespace ItemStateLayout

// Zero means that the item has no state of its own; callers then leave m_nItemState as it is.
std::int32_t ItemStateOf(std::uint32_t itemId)
{
    return itemId == 1009 ? 4 : itemId == 1010 ? 5 : 0;
}

bool ItemWindowShown(CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible();
}

// Closes a shown item window as a click on its button `id` would.
void PressButton(CWnd* wnd, UINT id)
{
    // SendMessage returns only after the window has handled the click, so whatever the button does
    // is done when this call ends. A hidden window is left alone, so its button's work is not done
    // a second time.
    if (ItemWindowShown(wnd))
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

}  // namespace

FrameItems::FrameItems(std::unique_ptr<IFrameItemsHost> host) : m_pHost(std::move(host)) {}

FrameItems::~FrameItems()
{
    DestroyLink();
}

// The item messages of the game's list.
#define KEL_ITEMS_BINDING(name, id, handler) dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
// Both macros are expanded inside Bind, since the binding needs its parameter named dispatcher and
// its this pointer.
#define KEL_ITEMS_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Items, route, KEL_ITEMS_BINDING, name, id, handler)

void FrameItems::Bind(CGameDispatcher& dispatcher)
{
    // The handlers capture this, so this object must live as long as the dispatcher may call them.
    // They stay bound after DestroyLink, which is why those that use the link or a window test for
    // it first.
    KEL_GAME_MESSAGES(KEL_ITEMS_ENTRY)
}

#undef KEL_ITEMS_ENTRY
#undef KEL_ITEMS_BINDING

void FrameItems::CreateLink(CGameDispatcher& dispatcher)
{
    // A second call must not replace a link that windows and service already refer to.
    if (m_pItem)
        return;
    // The link comes before the windows, because the Yes/No and Mopai windows are given a pointer
    // to it.
    m_pItem = std::make_unique<CItem>(&m_pHost->LinkHost());
    CreateWindows();
    // Messages outside the table's own go to the item service when there
    // is one; its state answer, once the service took it, also sets the
    // item state.
    dispatcher.m_Forward = [this](QVMsgFrame* f) {
        // The service is looked up for each message, as it is attached only later, in
        // OnItemServiceSwitch. The result false tells the dispatcher that the message was not
        // taken.
        kel::ItemService* server = m_pItem ? m_pItem->GetServer() : nullptr;
        if (server == nullptr)
            return false;
        // A refused message is logged by the service; the item state is
        // then left as it was.
        return server->ForwardMessage(f->Data());
    };
    dispatcher.m_ItemStateReply = [this](QVMsgFrame* f) { OnItemStateReply(f); };
}

void FrameItems::CreateWindows()
{
    // The windows draw from the table's theme; without one there are none
    // and the item uses that need them are given up.
    HandEndHost host;
    if (!m_pHost->ItemWindowHost(host))
        return;
    m_pYesno = std::make_unique<CItemDlgYesno>(host, m_pItem.get());
    m_pMopai = std::make_unique<CItemDlgMopai>(host, m_pItem.get());
    m_pFind = std::make_unique<CItemFindInfo>(host);
    // The callbacks may keep this plain pointer: m_pHost is not replaced, and as it is declared
    // before the windows it is destroyed after them.
    IFrameItemsHost* frame = m_pHost.get();
    m_pYesno->m_onClosed = [this] {
        m_pHost->ClearItemMarks();
        Redraw();
    };
    m_pYesno->m_onConfirm = [frame] { frame->HideGameButtons(); };
    m_pMopai->m_onAgain = [frame] {
        frame->HideGameButtons();
        frame->LinkHost().RefreshCursor();
    };
    m_pMopai->m_sender = [frame] { return frame->LinkHost().GetSender(); };
    m_pFind->m_viewOfSeat = [frame](std::int32_t seat) { return frame->LinkHost().ViewOfSeat(seat); };
    // The test stops at the first failure, and the windows after it stay objects without a handle.
    // That is why WindowsExist and ItemWindowShown check the handle as well as the pointer.
    if (!m_pYesno->CreateHidden() || !m_pMopai->CreateHidden() || !m_pFind->CreateHidden())
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】an item window could not be created");
}

void FrameItems::DestroyLink()
{
    // The host's plain pointer to the service is cleared before anything is freed. The windows go
    // next, as two of them hold a pointer to the link, and the link goes last. Running this twice
    // does no harm, so the destructor can call it after an earlier DestroyLink.
    m_pHost->DropItemService();
    m_pFind.reset();
    m_pMopai.reset();
    m_pYesno.reset();
    m_pItem.reset();
}

void FrameItems::Redraw()
{
    CWnd& frame = m_pHost->ItemsFrame();
    if (frame.GetSafeHwnd() != nullptr)
        frame.Invalidate(FALSE);
}

bool FrameItems::WindowsExist() const
{
    return m_pYesno && m_pYesno->GetSafeHwnd() != nullptr && m_pMopai && m_pMopai->GetSafeHwnd() != nullptr;
}

void FrameItems::ClosePopups()
{
    PressButton(m_pYesno.get(), CItemDlgYesno::kIdCancel);
    PressButton(m_pMopai.get(), CItemDlgMopai::kIdOK);
}

bool FrameItems::LeaveTableFree() const
{
    // A discard waits while an item is aimed or its window is up.
    if (!m_pItem)
        return true;
    // OnMouse uses the same three conditions to decide whether a left click belongs to the item.
    // Keep both in step, or a click could count for the item while a discard is let through.
    return !m_pItem->HasUsableItem() && !ItemWindowShown(m_pYesno.get()) && !ItemWindowShown(m_pMopai.get());
}

void FrameItems::RefreshDialogs()
{
    if (m_pYesno)
        m_pYesno->Refresh();
    if (m_pMopai)
        m_pMopai->Refresh();
}

void FrameItems::OnListenSelect(bool on)
{
    // The listen button shows pressed while the discard is picked; the item
    // windows, which the picking may have covered, are drawn again after.
    m_pHost->ShowListenButton();
    if (!on)
        RefreshDialogs();
}

void FrameItems::OnItemServiceSwitch(QVMsgFrame* pFrame)
{
    std::uint32_t enable = 0;
    if (!QVFrameBody(pFrame).U32At(0, enable)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemServiceSwitch】refused: short body");
        return;
    }
    // The flag is stored even when nothing else follows, because OnItemIds reads it. Switching off
    // only clears the flag and leaves an existing connection as it is.
    m_bSwitch = enable != 0;
    if (!m_bSwitch || !m_pItem || m_pItem->IsConnected())
        return;
    // The order matters: the session needs the attached service, and SetUpLayer asks the link for
    // that service and does nothing without one.
    m_pItem->Attach(m_pHost->ConnectItemService(*m_pItem), m_pHost->OwnVersionWord());
    m_pItem->StartSession();
    SetUpLayer(m_pHost->ItemLayerArea());
}

void FrameItems::SetUpLayer(const QVRect& area)
{
    kel::ItemService* server = m_pItem ? m_pItem->GetServer() : nullptr;
    if (server == nullptr)
        return;
    // The service takes a position and a size, not two corners: left 10 and right 210 give a width
    // of 200.
    server->SetUp(area.left, area.top, area.right - area.left, area.bottom - area.top,
                  m_pHost->LinkHost().IsSpectator() ? 3 : 2);
}

void FrameItems::OnItemList(QVMsgFrame* pFrame)
{
    if (m_pItem)
        m_pItem->OnItemList(pFrame->Data(), pFrame->Size());
}

void FrameItems::OnItemIds(QVMsgFrame* pFrame)
{
    if (!m_bSwitch || !m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    std::uint32_t count = 0;
    // The count lies behind the four ids, so a body long enough for it also holds every id read
    // below.
    if (!body.U32At(kIdsCount, count)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemIds】refused: short body");
        return;
    }
    if (kel::ItemService* server = m_pItem->GetServer()) {
        // The server's count is capped: a count of 7 still reads only the four ids that the layout
        // has room for.
        for (std::uint32_t i = 0; i < count && i < kMaxIds; ++i)
            server->NoteItemId(body.U32(4 * i));
    }
    const std::string text = body.TextAt(kIdsText);
    if (!text.empty())
        m_pHost->ShowItemNotice(text);
}

void FrameItems::OnItemCodes(QVMsgFrame* pFrame)
{
    if (!m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    // One check of all 112 bytes covers the counts of all four seats, and it comes before the
    // reset, so a short message leaves the earlier events in place.
    if (!body.Has(0, kSeatCodeCounts + 16)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemCodes】refused: short body");
        return;
    }
    m_pItem->ResetSeats();
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        // For seat 2 the count is at 96 + 8 = 104 and the codes start at 48, so its second code is
        // at 52.
        const std::uint32_t count = body.U32(kSeatCodeCounts + 4 * std::size_t(seat));
        // Events are filed by the seat's place on the screen, not by its number; the view is -1
        // when the table or the player is missing.
        const std::int32_t view = m_pHost->LinkHost().ViewOfSeat(seat);
        for (std::uint32_t i = 0; i < count && i < CItem::kSeatEvents; ++i)
            m_pItem->AddSeatEvent(view, body.U32(kSeatCodesStride * std::size_t(seat) + 4 * i));
    }
}

void FrameItems::OnItemReply(QVMsgFrame* pFrame)
{
    if (!m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    ItemHost& link = m_pHost->LinkHost();
    const std::string user = body.TextAt(kReplyBodyUser, kReplyUserBytes);
    // The message holds at most 20 bytes of the name, so the own name is cut to the same length:
    // one of 25 characters is compared by its first 20. An empty name is refused, and a reply for
    // another user is dropped.
    if (user.empty() || user != link.GetSender().szUser.substr(0, kReplyUserBytes))
        return;
    std::uint32_t kind = 0;
    body.U32At(kReplyBodyKind, kind);
    // A missing field gives -1, which is passed to the window in place of a time.
    const std::int32_t seconds = body.I32(kReplyBodySeconds, -1);
    const bool player = !link.IsSpectator();
    // Spectators get no windows, but the entries below still go to their link.
    if (player && kind == ItemMsg::kYesNo && m_pYesno) {
        // The listen selection is ended before the window comes up, so the two modes do not run
        // together.
        m_pHost->LeaveListenSelect();
        m_pItem->SelectItem(0);
        m_pYesno->ShowAt(seconds, body.I32(kReplyBodyNeeded));
    } else if (player && kind == ItemMsg::kMopai && m_pMopai) {
        m_pHost->LeaveListenSelect();
        m_pMopai->ShowAt(seconds, body.U32(0), body.U32(kReplyBodyKeyLow), body.U32(kReplyBodyKeyHigh), kMopaiUses);
    }
    std::uint32_t hasEntries = 0;
    // This does not depend on the kind above: a reply can open a window and also carry entries for
    // the link.
    if (body.U32At(kReplyBodyHasEntries, hasEntries) && hasEntries != 0)
        m_pItem->OnItemReply(pFrame->Data(), pFrame->Size());
    Redraw();
}

void FrameItems::OnItemRecord(QVMsgFrame* pFrame)
{
    if (!m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    std::uint32_t code = 0;
    // The value goes to the Mopai window only for a finished use; the link gets the record
    // whatever its code is.
    if (body.U32At(kRecordBodyCode, code) && code == ItemMsg::kUseFinished && m_pMopai)
        m_pMopai->SetValue(body.U32(kRecordBodyValue));
    m_pItem->OnServerRecord(pFrame->Data(), pFrame->Size());
    Redraw();
}

void FrameItems::OnItemInfo(QVMsgFrame* pFrame)
{
    if (!m_pFind || m_pHost->LinkHost().IsSpectator())
        return;
    // The window is shown only after it has accepted the data, so a refused message does not bring
    // it up.
    if (!m_pFind->SetData(pFrame->Data(), pFrame->Size())) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemInfo】refused: short body");
        return;
    }
    m_pFind->ShowAt(kFindSeconds);
}

void FrameItems::OnItemState(QVMsgFrame* pFrame)
{
    kel::QVBodyReader body(pFrame->Body(), pFrame->BodyLength());
    if (!body.Has(0, ItemStateLayout::kSize)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemState】short message refused");
        return;
    }
    // The mask brings the own seat into 0 to 3 before it is compared; a seat of 6 would count as
    // 2.
    const std::uint32_t own = std::uint32_t(m_pHost->LinkHost().GetSender().nSeat) & 3u;
    if (body.U32(ItemStateLayout::kSeat) != own)
        return;
    // The first item that has a state and a set flag wins. With ids 1008, 1009, 1010 and flags 1,
    // 0, 1, the first has no state, the second no flag, and the third gives 5. If none fits, the
    // earlier state stays.
    for (std::size_t i = 0; i < ItemStateLayout::kCount; ++i) {
        const std::uint32_t id = body.U32(ItemStateLayout::kIds + 4 * i);
        if (id == 0)
            break;
        const std::int32_t state = ItemStateOf(id);
        if (state != 0 && body.U32(ItemStateLayout::kFlags + 4 * i) != 0) {
            m_nItemState = state;
            break;
        }
    }
}

void FrameItems::OnItemStateReply(QVMsgFrame* pFrame)
{
    std::uint32_t id = 0;
    // Only an answer with code 1 and a readable id counts; any other leaves the state unchanged.
    if (pFrame->Code() != 1 || !kel::QVBodyReader(pFrame->Body(), pFrame->BodyLength()).U32At(0, id))
        return;
    if (const std::int32_t state = ItemStateOf(id))
        m_nItemState = state;
}

// True keeps the message from the table and false lets it go on. Without a link everything goes
// on.
bool FrameItems::OnMouse(UINT message, int x, int y)
{
    if (!m_pItem)
        return false;
    switch (message) {
    case WM_LBUTTONUP:
        if (!m_pItem->HasUsableItem() && !ItemWindowShown(m_pYesno.get()) && !ItemWindowShown(m_pMopai.get()))
            return false;
        m_pItem->OnUseItem(x, y);
        Redraw();
        return true;
    case WM_RBUTTONUP:
        // An open Yes/No window comes first: the right click acts as its cancel button, and the
        // aimed item is not given up separately here.
        if (ItemWindowShown(m_pYesno.get())) {
            PressButton(m_pYesno.get(), CItemDlgYesno::kIdCancel);
            return true;
        }
        if (!m_pItem->HasUsableItem())
            return false;
        // The marks are cleared before the command is run, so no seat or tile keeps its highlight
        // once the aim has ended.
        m_pHost->ClearItemMarks();
        m_pItem->OnItemCommand();
        Redraw();
        return true;
    // HoverSeat stands last in the condition because it changes the look of the seats, so it must
    // run only while a seat is being picked. Moves within one seat return false and cause no
    // redraw.
    case WM_MOUSEMOVE:
        // A seat being aimed at shows its tiles highlighted; the move goes
        // on to the table.
        if (m_pItem->HasUsableItem() && m_pItem->GetItemData().GetSelectedKind() == ItemMsg::kPickSeat &&
            m_pHost->HoverSeat(x, y))
            Redraw();
        return false;
    case WM_SETCURSOR:
        if (m_pItem->GetItemCursor() == 0)
            return false;
        ::SetCursor(reinterpret_cast<HCURSOR>(m_pItem->GetItemCursor()));
        // True stops the default handling, which would put the window's usual cursor back.
        return true;
    default:
        return false;
    }
}

}  // namespace kel
