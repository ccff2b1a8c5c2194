// The frame's side of the item service: the link made in OnCreate, the item
// messages, and the item mode of the mouse.
#include <afxwin.h>

#include <windowsx.h>

#include "client/win32/FrameHandEndWindows.h"
#include "client/win32/FrameItemHost.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"
#include "platform/integration/win32/QVFileVersion.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "windows/Item.h"
#include "windows/win32/ComItemService.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/ItemFindInfo.h"

namespace {

// The executable's own version as the item service is registered with it.
std::uint32_t OwnVersionWord()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const CQVFileVersion version(path);
    if (!version.IsValid())
        return 0;
    return ItemMsg::RegisterVersion(version.Fixed()->dwFileVersionMS, version.Fixed()->dwFileVersionLS);
}

// Layout of message 0x35193's body.
constexpr std::size_t kIdsCount = 16;
constexpr std::size_t kIdsText = 20;
constexpr std::uint32_t kMaxIds = 4;

// Layout of message 0x80035165's body: six codes per seat, then the counts.
constexpr std::size_t kSeatCodesStride = 24;
constexpr std::size_t kSeatCodeCounts = 96;

// The item reply's fields the frame reads, by offset from its body.
constexpr std::size_t kReplyBodyKeyLow = 4;
constexpr std::size_t kReplyBodyKeyHigh = 8;
constexpr std::size_t kReplyBodyKind = 12;
constexpr std::size_t kReplyBodySeconds = 20;
constexpr std::size_t kReplyBodyUser = 24;
constexpr std::size_t kReplyBodyHasEntries = 64;
constexpr std::size_t kReplyBodyNeeded = 72;
constexpr std::int32_t kMopaiUses = 2;
// The item record's code and the Mopai window's value, from its body.
constexpr std::size_t kRecordBodyCode = 48;
constexpr std::size_t kRecordBodyValue = 56;
constexpr std::int32_t kFindSeconds = 20;

bool ItemWindowShown(CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible();
}

}  // namespace

void CMainFrame::CreateItemLink()
{
    if (m_pItem)
        return;
    m_pItemHost = std::make_unique<kel::FrameItemHost>(this);
    m_pItem = std::make_unique<CItem>(m_pItemHost.get());
    CreateItemWindows();
    // Messages outside the table's own go to the item service when there
    // is one; its state answer, once the service took it, also sets the
    // frame's item state.
    m_Dispatcher.m_Forward = [this](QVMsgFrame* f) {
        kel::ItemService* server = m_pItem ? m_pItem->GetServer() : nullptr;
        if (server == nullptr)
            return false;
        // A refused message is logged by the service; the frame's item
        // state is then left as it was.
        return server->ForwardMessage(f->Data());
    };
    m_Dispatcher.m_ItemStateReply = [this](QVMsgFrame* f) { OnItemStateReply(f); };
}

void CMainFrame::CreateItemWindows()
{
    // The windows draw from the table's theme; without one there are none
    // and the item uses that need them are given up.
    if (m_pTable == nullptr || m_pTable->Theme() == nullptr)
        return;
    const HandEndHost host = FrameWindowHost(*this, m_pTable, m_pItemHost->TileRenderer(*m_pTable));
    m_pItemYesno = std::make_unique<CItemDlgYesno>(host, m_pItem.get());
    m_pItemMopai = std::make_unique<CItemDlgMopai>(host, m_pItem.get());
    m_pItemFind = std::make_unique<CItemFindInfo>(host);
    kel::FrameItemHost* itemHost = m_pItemHost.get();
    m_pItemYesno->m_onClosed = [this, itemHost] {
        itemHost->ClearItemMarks();
        Invalidate(FALSE);
    };
    m_pItemYesno->m_onConfirm = [this] { HideItemGameButtons(); };
    m_pItemMopai->m_onAgain = [this] {
        HideItemGameButtons();
        PostMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(GetSafeHwnd()), HTCLIENT);
    };
    m_pItemMopai->m_sender = [itemHost] { return itemHost->GetSender(); };
    m_pItemFind->m_viewOfSeat = [itemHost](std::int32_t seat) { return itemHost->ViewOfSeat(seat); };
    if (!m_pItemYesno->CreateHidden() || !m_pItemMopai->CreateHidden() || !m_pItemFind->CreateHidden())
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】an item window could not be created");
}

void CMainFrame::HideItemPopups()
{
    // The Yes/No window closes as its Cancel button would: the use ends.
    if (ItemWindowShown(m_pItemYesno.get()))
        m_pItemYesno->SendMessage(WM_COMMAND, MAKEWPARAM(CItemDlgYesno::kIdCancel, BN_CLICKED), 0);
    if (ItemWindowShown(m_pItemMopai.get()))
        m_pItemMopai->HidePopup();
}

bool CMainFrame::ItemWindowsExist() const
{
    return m_pItemYesno && m_pItemYesno->GetSafeHwnd() != nullptr && m_pItemMopai &&
           m_pItemMopai->GetSafeHwnd() != nullptr;
}

bool CMainFrame::ItemsLeaveTableFree() const
{
    // A discard waits while an item is aimed or its window is up.
    if (!m_pItem)
        return true;
    return !m_pItem->HasUsableItem() && !ItemWindowShown(m_pItemYesno.get()) && !ItemWindowShown(m_pItemMopai.get());
}

void CMainFrame::HideItemGameButtons()
{
    if (m_pTable != nullptr)
        m_pTable->Play().HideGameButtons();
}

void CMainFrame::RefreshItemDialogs()
{
    if (m_pItemYesno)
        m_pItemYesno->Refresh();
    if (m_pItemMopai)
        m_pItemMopai->Refresh();
}

void CMainFrame::OnListenSelect(bool on)
{
    // The listen button shows pressed while the discard is picked; the item
    // windows, which the picking may have covered, are drawn again after.
    ApplyButtonStates(kCmdListen);
    if (!on)
        RefreshItemDialogs();
}

void CMainFrame::LeaveListenForItem()
{
    // An item's own picking takes the mouse: the listen selection ends.
    if (m_pTable != nullptr && m_pTable->Play().IsListenSelect())
        m_pTable->Play().ListenCommand();
}

void CMainFrame::DestroyItemLink()
{
    // The service goes first: its sink must not reach a half-gone link.
    m_pItemCom = nullptr;
    m_pItemFind.reset();
    m_pItemMopai.reset();
    m_pItemYesno.reset();
    m_pItem.reset();
    m_pItemHost.reset();
}

void CMainFrame::OnItemServiceSwitch(QVMsgFrame* pFrame)
{
    std::uint32_t enable = 0;
    if (!QVFrameBody(pFrame).U32At(0, enable)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemServiceSwitch】refused: short body");
        return;
    }
    m_bItemSwitch = enable != 0;
    if (!m_bItemSwitch || !m_pItem || m_pItem->IsConnected())
        return;
    std::unique_ptr<kel::ComItemService> service = kel::ComItemService::Connect(m_pItem.get(), GetSafeHwnd());
    m_pItemCom = service.get();
    m_pItem->Attach(std::move(service), OwnVersionWord());
    m_pItem->StartSession();
    kel::QVRect area{};
    if (m_pTable != nullptr && m_pTable->Theme() != nullptr)
        area = m_pTable->Theme()->Layout().rcItemWnd;
    SetUpItemLayer(area);
}

void CMainFrame::SetUpItemLayer(const kel::QVRect& area)
{
    kel::ItemService* server = m_pItem ? m_pItem->GetServer() : nullptr;
    if (server == nullptr)
        return;
    server->SetUp(area.left, area.top, area.right - area.left, area.bottom - area.top,
                  KelmoraApp()->m_bWatcher != 0 ? 3 : 2);
}

void CMainFrame::OnItemList(QVMsgFrame* pFrame)
{
    if (m_pItem)
        m_pItem->OnItemList(pFrame->Data(), pFrame->Size());
}

void CMainFrame::OnItemIds(QVMsgFrame* pFrame)
{
    if (!m_bItemSwitch || !m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    std::uint32_t count = 0;
    if (!body.U32At(kIdsCount, count)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemIds】refused: short body");
        return;
    }
    if (kel::ItemService* server = m_pItem->GetServer()) {
        for (std::uint32_t i = 0; i < count && i < kMaxIds; ++i)
            server->NoteItemId(body.U32(4 * i));
    }
    const std::string text = body.TextAt(kIdsText);
    if (!text.empty())
        ShowSeatBubble(text.c_str(), 0, 6000, 1);
}

void CMainFrame::OnItemCodes(QVMsgFrame* pFrame)
{
    if (!m_pItem || m_pTable == nullptr)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    if (!body.Has(0, kSeatCodeCounts + 16)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemCodes】refused: short body");
        return;
    }
    m_pItem->ResetSeats();
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        const std::uint32_t count = body.U32(kSeatCodeCounts + 4 * std::size_t(seat));
        const std::int32_t view = m_pItemHost->ViewOfSeat(seat);
        for (std::uint32_t i = 0; i < count && i < CItem::kSeatEvents; ++i)
            m_pItem->AddSeatEvent(view, body.U32(kSeatCodesStride * std::size_t(seat) + 4 * i));
    }
}

void CMainFrame::OnItemReply(QVMsgFrame* pFrame)
{
    if (!m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    const QVStartParams& start = QVGetStartParams();
    const std::string user = body.TextAt(kReplyBodyUser, 20);
    if (user.empty() || user != std::string(start.m_szUserName, strnlen(start.m_szUserName, 20)))
        return;
    std::uint32_t kind = 0;
    body.U32At(kReplyBodyKind, kind);
    const std::int32_t seconds = body.I32(kReplyBodySeconds, -1);
    const bool player = !m_pItemHost->IsSpectator();
    if (player && kind == ItemMsg::kYesNo && m_pItemYesno) {
        LeaveListenForItem();
        m_pItem->SelectItem(0);
        m_pItemYesno->ShowAt(seconds, body.I32(kReplyBodyNeeded));
    } else if (player && kind == ItemMsg::kMopai && m_pItemMopai) {
        LeaveListenForItem();
        m_pItemMopai->ShowAt(seconds, body.U32(0), body.U32(kReplyBodyKeyLow), body.U32(kReplyBodyKeyHigh),
                             kMopaiUses);
    }
    std::uint32_t hasEntries = 0;
    if (body.U32At(kReplyBodyHasEntries, hasEntries) && hasEntries != 0)
        m_pItem->OnItemReply(pFrame->Data(), pFrame->Size());
    Invalidate(FALSE);
}

void CMainFrame::OnItemRecord(QVMsgFrame* pFrame)
{
    if (!m_pItem)
        return;
    kel::QVBodyReader body = QVFrameBody(pFrame);
    std::uint32_t code = 0;
    if (body.U32At(kRecordBodyCode, code) && code == ItemMsg::kUseFinished && m_pItemMopai)
        m_pItemMopai->SetValue(body.U32(kRecordBodyValue));
    m_pItem->OnServerRecord(pFrame->Data(), pFrame->Size());
    Invalidate(FALSE);
}

void CMainFrame::OnItemInfo(QVMsgFrame* pFrame)
{
    if (!m_pItemFind || m_pItemHost->IsSpectator())
        return;
    if (!m_pItemFind->SetData(pFrame->Data(), pFrame->Size())) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemInfo】refused: short body");
        return;
    }
    m_pItemFind->ShowAt(kFindSeconds);
}

bool CMainFrame::OnItemMouse(UINT message, int x, int y)
{
    if (!m_pItem)
        return false;
    switch (message) {
    case WM_LBUTTONUP:
        if (!m_pItem->HasUsableItem() && !ItemWindowShown(m_pItemYesno.get()) && !ItemWindowShown(m_pItemMopai.get()))
            return false;
        m_pItem->OnUseItem(x, y);
        Invalidate(FALSE);
        return true;
    case WM_RBUTTONUP:
        if (ItemWindowShown(m_pItemYesno.get())) {
            m_pItemYesno->SendMessage(WM_COMMAND, MAKEWPARAM(CItemDlgYesno::kIdCancel, BN_CLICKED), 0);
            return true;
        }
        if (!m_pItem->HasUsableItem())
            return false;
        m_pItemHost->ClearItemMarks();
        m_pItem->OnItemCommand();
        Invalidate(FALSE);
        return true;
    case WM_MOUSEMOVE:
        // A seat being aimed at shows its tiles highlighted; the move goes
        // on to the table.
        if (m_pItem->HasUsableItem() && m_pItem->GetItemData().GetSelectedKind() == ItemMsg::kPickSeat &&
            m_pItemHost->HoverSeat(x, y))
            Invalidate(FALSE);
        return false;
    case WM_SETCURSOR:
        if (m_pItem->GetItemCursor() == 0)
            return false;
        ::SetCursor(reinterpret_cast<HCURSOR>(m_pItem->GetItemCursor()));
        return true;
    default:
        return false;
    }
}
