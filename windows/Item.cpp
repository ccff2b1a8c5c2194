/*
 * Carries item traffic both ways between the item service and the game server, and drives one item
 * use from the server's reply to the request that answers it. Service events enter through
 * OnEventFiringObjectInvoke and leave as messages through the host; server blocks are
 * length-checked, then turned into service calls. A use starts in OnItemReply, collects picks in
 * m_itemData through clicks or the picker, and ends in Advance, ConfirmUse or CancelUse.
 * m_nCurItemId ties these together: the chosen event sets it and a cancel needs it. StartSession
 * does nothing until Attach has supplied a service.
 */
#include "windows/Item.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "table/AnimGroups.h"
#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"

namespace ItemMsg {

std::uint32_t RegisterVersion(std::uint32_t versionMS, std::uint32_t versionLS)
{
    // The last shift keeps just the low 16 bits of the combined value: 1 and 2 make 0x0102 and so
    // 0x01020000.
    return ((versionMS << 8) | versionLS) << 16;
}

}  // namespace ItemMsg

namespace kel {

ItemFlightPoint ItemFlightAt(const std::int32_t from[4], const std::int32_t to[4], std::int32_t step,
                             std::int32_t steps, std::int32_t frames)
{
    // Steps count from 1, so step 1 sits at the start and step n is still one part short of the
    // target. With lefts 100 and 230, a right edge of 200 and 13 steps, x runs from 150 to 150 +
    // 130 * 12 / 13 = 270.
    const std::int64_t s = step > 1 ? step - 1 : 0;
    // Counts below 1 become 1, which keeps the division and the remainder below defined.
    const std::int64_t n = steps > 0 ? steps : 1;
    const std::int64_t m = frames > 0 ? frames : 1;
    ItemFlightPoint p;
    p.x = static_cast<std::int32_t>(std::int64_t(to[0] - from[0]) * s / n + (std::int64_t(from[0]) + from[2]) / 2);
    p.y = static_cast<std::int32_t>(std::int64_t(to[1] - from[1]) * s / n + (std::int64_t(from[1]) + from[3]) / 2);
    // The image frames repeat when the flight has more steps than frames: with 4 frames, step 6
    // shows frame 1.
    p.nFrame = static_cast<std::int32_t>(s % m);
    return p;
}

AnimEntry ItemFlightEntry(std::uint32_t value, std::int32_t interval, std::int32_t steps, bool animationsOn,
                          CAnimListener* listener)
{
    // The built-in flight: 13 steps of 31 ms.
    constexpr std::uint32_t kIntervalMs = 31;
    constexpr std::uint32_t kSteps = 13;
    constexpr std::uint32_t kOrder = 10;
    // Interval and step count are taken as a pair; a theme that gives just one of them gets both
    // built-in values.
    const bool themed = interval > 0 && steps > 0;
    AnimEntry e;
    e.order = kOrder;
    e.interval = themed ? static_cast<std::uint32_t>(interval) : kIntervalMs;
    const std::uint32_t n = !animationsOn ? 1u : (themed ? static_cast<std::uint32_t>(steps) : kSteps);
    // lastFrame is an index, so 13 steps end at 12 and the single step used without animations
    // ends at 0.
    e.lastFrame = n - 1;
    e.endMode = kAnimEndRemove;
    e.group = AnimGroup::kItemFlight;
    e.user = value;
    // The listener asks for the removal event alone; the entry removes itself at its end.
    e.eventMask = kAnimRemoved;
    e.listener = listener;
    return e;
}

}  // namespace kel

namespace {

constexpr long kOk = 0;

// The integer in an argument, or false when it is missing or not a number.
bool ArgInteger(const kel::ItemEventArgs& args, std::size_t index, std::int64_t& out)
{
    if (index >= args.size())
        return false;
    const kel::ItemEventArg& a = args[index];
    if (a.kind == kel::ItemEventArg::Kind::Integer) {
        out = a.nValue;
        return true;
    }
    // The bound lies just under 2^63, about 9.223e18, because converting a larger double to a
    // 64-bit integer is undefined. The fraction is dropped: 2.9 becomes 2.
    if (a.kind == kel::ItemEventArg::Kind::Real && std::isfinite(a.dValue) && std::fabs(a.dValue) < 9.2e18) {
        out = static_cast<std::int64_t>(a.dValue);
        return true;
    }
    return false;
}

bool IsSeatRecorded(std::uint32_t code)
{
    return code == 11004 || code == 11006;
}

bool IsOwnName(const std::string& name, const ItemMsg::Sender& sender)
{
    // An empty name never matches, so a record without a user is not taken for the player's own
    // even when the sender's name is empty too.
    return !name.empty() && name == sender.szUser;
}

}  // namespace

CItem::CItem(kel::ItemHost* pHost) : m_pHost(pHost)
{
    // The member initialisers leave the event slots at 0, but GetSeatEvent reports an unused slot
    // as 0xFFFFFFFF, so they are filled here.
    ResetSeats();
}

CItem::~CItem() = default;

// Passes ok through, so calls joined with && stop at the first failure. Each failure is logged,
// but the host is told once per object: m_bToldDown is shared with Attach and is not cleared
// again.
bool CItem::Check(bool ok, const char* call)
{
    if (ok)
        return true;
    CLogFile::Log(nullptr, "【CItem】the item service failed %s", call);
    if (!m_bToldDown) {
        m_bToldDown = true;
        m_pHost->ReportItemServiceDown();
    }
    return false;
}

void CItem::Attach(std::unique_ptr<kel::ItemService> service, std::uint32_t version)
{
    // Ownership moves here, and an earlier service is released even when the new one is null.
    m_pServer = std::move(service);
    if (!m_pServer) {
        CLogFile::Log(nullptr, "【CItem::Connect】no item service: items are off");
        if (!m_bToldDown) {
            m_bToldDown = true;
            m_pHost->ReportItemServiceDown();
        }
        return;
    }
    Check(m_pServer->Register(ItemMsg::kGameId, "Kelmora", version), "Register");
}

void CItem::StartSession()
{
    if (!m_pServer)
        return;
    // The order matters: the balances are handed over before the service is opened, and it is
    // started only once open. The first failing call ends the chain, and Check has already
    // reported it.
    Check(m_pServer->SetBalances(m_nBalance1, m_nBalance2), "SetBalances") && Check(m_pServer->Open(), "Open") &&
        Check(m_pServer->Start(), "Start");
}

void CItem::ResetServerStates()
{
    if (!m_pServer)
        return;
    // Clears the nine states 11000 to 11008. A failure does not end the loop, so the remaining
    // states are still tried.
    for (std::uint32_t i = 0; i <= 8; ++i)
        Check(m_pServer->SetState(ItemMsg::kFirstState + i, 0), "SetState");
}

// Sets each listed code to the one value in the block's head. The count is only an announcement:
// three codes need a block of 28 bytes, and a shorter one has the codes it does hold applied
// before the loop stops.
void CItem::OnItemList(const std::uint8_t* block, std::size_t size)
{
    kel::QVBodyReader reader(block, size);
    std::uint32_t value = 0;
    std::uint32_t count = 0;
    if (!reader.U32At(ItemMsg::kListValue, value) || !reader.U32At(ItemMsg::kListCount, count)) {
        CLogFile::Log(nullptr, "【CItem::OnItemList】refused: %u bytes", static_cast<unsigned>(size));
        return;
    }
    if (!m_pServer || count < 1 || count > 0x7FFFFFFF)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t code = 0;
        if (!reader.U32At(ItemMsg::kListCodes + 4u * i, code)) {
            CLogFile::Log(nullptr, "【CItem::OnItemList】%u codes announced, %u present", count, i);
            return;
        }
        if (!Check(m_pServer->SetState(code, value), "SetState"))
            return;
    }
}

void CItem::PostGameEvent(std::uint32_t code)
{
    if (!m_pServer)
        return;
    // The flag is raised before the state, and the state is not sent when the flag was refused.
    Check(m_pServer->SetItemFlag(code, 1), "SetItemFlag") && Check(m_pServer->SetState(code, 1), "SetState");
}

void CItem::NotifyServer(std::uint32_t code, std::uint32_t value)
{
    if (m_pServer)
        Check(m_pServer->SetState(code, value), "SetState");
}

bool CItem::CancelItem(std::uint32_t id)
{
    // Id 0 means no current item. ConfirmUse and CancelUse leave it at 0, so a repeated cancel
    // returns false without a service call.
    if (!m_pServer || id == 0)
        return false;
    return Check(m_pServer->SetItemFlag(id, 0), "SetItemFlag");
}

void CItem::SetUseFinished(std::uint32_t code, std::uint32_t done)
{
    // The sense is inverted: a non-zero done clears the item's flag, and 0 raises it.
    if (m_pServer)
        Check(m_pServer->SetItemFlag(code, done != 0 ? 0 : 1), "SetItemFlag");
}

// Sorts the service's events by number. Bad arguments and unknown numbers are logged and still
// answered with kOk, so the service never sees an error from here. Event 6 is accepted without any
// action.
long CItem::OnEventFiringObjectInvoke(long dispid, const kel::ItemEventArgs& args)
{
    switch (dispid) {
    case 1:
        OnItemChosen(args);
        break;
    case 2:
        OnForward(args);
        break;
    case 3:
        m_pHost->PlayItemBlink();
        ResetServerStates();
        break;
    case 4:
        if (!args.empty() && args[0].kind == kel::ItemEventArg::Kind::Text)
            m_pHost->ShowItemMessage(args[0].szText, 5);
        else
            CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event 4 without its text");
        break;
    case 5:
        OnBalances(args);
        break;
    case 6:
        break;
    default:
        CLogFile::Log(nullptr, "Error Message in CItem::OnEventFiringObjectInvoke");
        break;
    }
    return kOk;
}

void CItem::OnItemChosen(const kel::ItemEventArgs& args)
{
    if (!m_pServer)
        return;
    std::int64_t cursor = 0, byte = 0, mode = 0, value = 0, id = 0;
    // Argument 1 is not read. The others are converted before anything is stored, so a refused
    // event leaves the cursor and the current item as they were.
    if (!ArgInteger(args, 0, cursor) || !ArgInteger(args, 2, byte) || !ArgInteger(args, 3, mode) ||
        !ArgInteger(args, 4, value) || !ArgInteger(args, 5, id)) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event 1 refused: %u arguments",
                      static_cast<unsigned>(args.size()));
        return;
    }
    // Mode 3 alone brings a new cursor; in other modes the present one stays.
    if (mode == 3) {
        m_hItemCursor = static_cast<std::uintptr_t>(cursor);
        m_pHost->RefreshCursor();
    }
    // Kept beyond this message: OnItemReply and CancelUse use it to withdraw the item.
    m_nCurItemId = static_cast<std::uint32_t>(id);

    const ItemMsg::Sender sender = m_pHost->GetSender();
    // The body starts zeroed, so bytes not written below go out as 0. The 64-bit value is stored
    // low half first: 0x100000002 puts 2 at offset 8 and 1 at offset 12.
    std::vector<std::uint8_t> body(ItemMsg::kRequestHead, 0);
    kel::WriteU32LE(&body[0], m_nCurItemId);
    kel::WriteU32LE(&body[8], static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    kel::WriteU32LE(&body[12], static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    // The two seat bytes differ here: the first is the player's masked seat, the second comes from
    // the event.
    ItemMsg::WriteSender(body, ItemMsg::MaskedSeat(sender.nSeat), static_cast<std::uint8_t>(byte), sender);
    m_pHost->SendToServer(ItemMsg::kChosen, 0, body);
}

void CItem::OnForward(const kel::ItemEventArgs& args)
{
    // The service hands over a whole message block by address; it is read
    // only through its header's own length, and a block larger than any
    // item message is refused.
    if (args.empty() || args[0].kind != kel::ItemEventArg::Kind::Pointer || !args[0].pBlock) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event 2 without a message block");
        return;
    }
    const auto* block = static_cast<const std::uint8_t*>(args[0].pBlock);
    const QVFrameLead lead = ReadQVFrameLead(block);
    const std::uint32_t id = lead.id;
    const std::uint32_t length = lead.bodyLength;
    // The header's size depends on the id, so the body's start must be worked out before the copy.
    const std::size_t head = lead.HeaderSize();
    if (length > ItemMsg::kMaxForwardBody) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event 2 refused: message %08X of %u bytes", id,
                      length);
        return;
    }
    // An id with bit 31 carries its code word on.
    const std::uint32_t code = head == 12 ? kel::ReadU32LE(block + 8) : 0;
    // The body is copied without its header, so the message no longer depends on the service's
    // block.
    m_pHost->SendToServer(id, code, std::vector<std::uint8_t>(block + head, block + head + length));
}

void CItem::OnBalances(const kel::ItemEventArgs& args)
{
    // The arguments arrive in reverse: number 2 changes the first balance and number 1 the second.
    std::int64_t second = 0, first = 0;
    if (!ArgInteger(args, 1, second) || !ArgInteger(args, 2, first)) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event 5 refused: %u arguments",
                      static_cast<unsigned>(args.size()));
        return;
    }
    // An amount that would take a balance below zero (or past its range)
    // leaves that balance as it is.
    const auto apply = [](std::int32_t& balance, std::int64_t delta) {
        // The sum is formed in 64 bits so that it can be tested against the 32-bit range: a
        // balance of 100 and a change of -150 give -50, and the balance stays 100.
        const std::int64_t next = std::int64_t(balance) + delta;
        if (next >= 0 && next <= std::numeric_limits<std::int32_t>::max())
            balance = static_cast<std::int32_t>(next);
    };
    // Each balance is judged by itself, so one may change while the other is refused. Without a
    // service both are still kept, and StartSession hands them over later.
    apply(m_nBalance1, first);
    apply(m_nBalance2, second);
    if (m_pServer)
        Check(m_pServer->SetBalances(m_nBalance1, m_nBalance2), "SetBalances");
}

void CItem::OnItemReply(const std::uint8_t* block, std::size_t size)
{
    // A head that cannot be read, or a count outside 0 to 4, leaves a use already under way
    // untouched. Past this test the old entries are gone, even if the parse then refuses the
    // block.
    ItemReplyHead head;
    if (!ItemReplyHead::Read(block, size, head) || head.nEntryCount < 0 || head.nEntryCount > 4)
        return;
    m_itemData.ClearEntries();
    if (!m_itemData.ParseReply(block, size)) {
        CLogFile::Log(nullptr, "【CItem::OnItemReply】refused: %u bytes", static_cast<unsigned>(size));
        return;
    }
    // Begin must follow the parse: it wipes the targets of as many entries as the reply announced
    // and makes step 0 current. The first step has no prompt, so the next call passes null.
    m_itemData.Begin();
    m_pHost->ShowItemPrompt(m_itemData.GetPromptText());
    // The use is armed from here: a click on a seat or a tile counts now.
    CLogFile::Log(nullptr, "【CItem::OnItemReply】use of %d step(s) armed, kind %d",
                  static_cast<int>(m_itemData.GetEntryCount()), static_cast<int>(m_itemData.GetSelectedKind()));
    // The other kinds wait for clicks, which arrive through OnUseItem; a picker step is settled at
    // once.
    if (m_itemData.GetSelectedKind() != ItemMsg::kPickInPicker)
        return;
    if (m_pHost->IsSpectator()) {
        m_itemData.Stop();
        return;
    }
    const std::uint32_t code = m_pHost->PickTile();
    // Code 0 means no tile was picked. The use is dropped and the item's flag cleared at the
    // service, which takes the id from the chosen event.
    if (code == 0) {
        m_itemData.Stop();
        m_pHost->ShowItemPrompt(nullptr);
        m_hItemCursor = 0;
        CancelItem(m_nCurItemId);
        return;
    }
    m_itemData.AddPick(static_cast<std::int32_t>(code));
    Advance();
}

bool CItem::HasUsableItem() const
{
    // An active use is not enough: once the last step is done the current entry has no kind, and
    // clicks must no longer count.
    if (!m_itemData.IsActive())
        return false;
    const std::int32_t kind = m_itemData.GetSelectedKind();
    return (kind >= 1 && kind <= 5) || kind == ItemMsg::kPickInPicker;
}

int CItem::OnUseItem(std::int32_t x, std::int32_t y)
{
    switch (m_itemData.GetSelectedKind()) {
    case ItemMsg::kPickSeat: {
        // Points outside the four seats change nothing in the use, which goes on waiting.
        const std::int32_t seat = m_pHost->SeatAtPoint(x, y);
        if (seat >= 0 && seat < kSeats) {
            m_pHost->MarkSeatChosen(seat);
            m_pHost->InvalidateTable();
            m_itemData.AddPick(seat);
            Advance();
        }
        break;
    }
    case ItemMsg::kPickOwnTiles: {
        if (m_pHost->IsSpectator())
            break;
        const std::uint32_t code = m_pHost->OwnTileAt(x, y);
        if (code != 0) {
            const auto target = static_cast<std::int32_t>(code);
            // A click toggles a tile. Picks beyond the needed count are ignored, but a chosen tile
            // can be clicked off again to make room. This matters for a single step with allow
            // flag 0, where Advance holds even when the step is full.
            if (m_itemData.HasPick(target)) {
                m_itemData.RemovePick(target);
                m_pHost->MarkOwnTile(code, false);
                m_pHost->ShowYesNoTile(code, false);
            } else if (m_itemData.GetPickCount() < m_itemData.GetNeededCount() && m_itemData.AddPick(target)) {
                m_pHost->MarkOwnTile(code, true);
                m_pHost->ShowYesNoTile(code, true);
            }
        }
        // The flag passed is true from the first pick on, before the step is full.
        m_pHost->RefreshYesNo(m_itemData.GetPickCount() >= 1);
        m_pHost->InvalidateTable();
        // Runs after a removal or a miss too; CanAdvance holds the step until enough tiles are
        // picked.
        Advance();
        break;
    }
    default:
        break;
    }
    m_nPickState = -1;
    return 0;
}

// Closes the current step if it is full. After the last one the request goes out by itself when
// the allow flag is set; otherwise it waits for ConfirmUse. A use with one step therefore sends
// right after that step's final pick.
void CItem::Advance()
{
    if (!m_itemData.Advance())
        return;
    if (m_itemData.IsPastLast() && m_itemData.GetAllowFlag() != 0) {
        SendRequest();
        m_pHost->ShowItemPrompt(nullptr);
        m_hItemCursor = 0;
    } else {
        m_pHost->ShowItemPrompt(m_itemData.GetPromptText());
    }
}

// Both seat bytes carry the low byte of the plain seat number, unlike the chosen message, which
// masks it. BuildRequest leaves the sender's fields blank, so WriteSender has to follow it.
void CItem::SendRequest()
{
    std::vector<std::uint8_t> body = m_itemData.BuildRequest();
    const ItemMsg::Sender sender = m_pHost->GetSender();
    const auto seat = static_cast<std::uint8_t>(sender.nSeat);
    ItemMsg::WriteSender(body, seat, seat, sender);
    m_pHost->SendToServer(GameMsg::kItemRequest, 0, body);
}

// Leaves m_nCurItemId alone, because CancelUse still needs it afterwards.
void CItem::EndUse()
{
    m_itemData.ResetAll();
    m_pHost->ShowItemPrompt(nullptr);
    m_hItemCursor = 0;
}

void CItem::ConfirmUse()
{
    // The request must be built before EndUse, which wipes the value, the key and the entry count
    // it is made from. A step still in progress is sent with the picks it has.
    SendRequest();
    EndUse();
    m_nCurItemId = 0;
}

bool CItem::CancelUse()
{
    EndUse();
    // The id is cleared only after this call; with 0, CancelItem would refuse and the service
    // would keep the flag.
    const bool result = CancelItem(m_nCurItemId);
    m_nCurItemId = 0;
    m_nPickState = -1;
    return result;
}

void CItem::OnServerRecord(const std::uint8_t* block, std::size_t size)
{
    if (!m_pServer)
        return;
    kel::QVBodyReader reader(block, size);
    // One test for the full 88 bytes covers the fixed reads below, the last of which starts at 84.
    if (!reader.Has(0, ItemMsg::kRecordSize)) {
        CLogFile::Log(nullptr, "【CItem::OnServerRecord】refused: %u bytes", static_cast<unsigned>(size));
        return;
    }
    const std::string name = reader.TextAt(ItemMsg::kRecordUser, ItemMsg::kRecordUserChars);
    const std::int32_t source = reader.I32(ItemMsg::kRecordSource);
    const std::int32_t target = reader.I32(ItemMsg::kRecordTarget);
    const std::uint32_t code = reader.U32(ItemMsg::kRecordCode);
    const std::uint32_t flag = reader.U32(ItemMsg::kRecordFlag);
    const std::uint32_t mode = reader.U32(ItemMsg::kRecordMode);
    const std::uint32_t mask = reader.U32(ItemMsg::kRecordMask);
    const std::int32_t count = reader.I32(ItemMsg::kRecordCount);
    const std::uint32_t value1 = reader.U32(ItemMsg::kRecordValue1);
    const std::uint32_t value2 = reader.U32(ItemMsg::kRecordValue2);
    const bool own = IsOwnName(name, m_pHost->GetSender());

    // Modes 1 and 2 take the player's own item back. A mask of 6 shows the heading followed by
    // texts 13257 and 13258, while 0 and 16 alone show no message, since neither selects a text.
    if ((mode == 1 || mode == 2) && own) {
        CancelItem(code);
        if (mask != 0 && mask != 16) {
            std::string text = m_pHost->LoadResString(ItemMsg::kResultHead);
            for (const ItemMsg::MaskText& part : ItemMsg::kResultTexts)
                if (mask & part.nBit)
                    text += m_pHost->LoadResString(part.nStringId);
            m_pHost->ShowItemMessage(text, 10);
        }
    } else if (mode == 0 && own && code != ItemMsg::kUseFinished) {
        // Mode 0 passes the player's own item on to the service, except for the code kUseFinished.
        PostGameEvent(code);
    }

    const std::int32_t sourceView = m_pHost->ViewOfSeat(source);
    // Codes in this range play their effect even when the player has switched effects off; the
    // count and flag conditions still apply to them.
    const bool effectCode = code >= 60000 && code <= 69998;
    if ((m_pHost->ShowFlashSetting() || effectCode) && count >= 1 && flag != 1)
        PlayItemEffect(code, sourceView, m_pHost->ViewOfSeat(target), value1, value2);
    // Recorded whether or not an effect was played, and under the view of the source seat, not its
    // seat number.
    AddSeatEvent(sourceView, code);
}

// Requires a service: m_pServer is used without a test here, and OnServerRecord has made that test
// before calling.
void CItem::PlayItemEffect(std::uint32_t code, std::int32_t sourceView, std::int32_t targetView,
                           std::uint32_t value1, std::uint32_t value2)
{
    if (targetView < 0 || targetView >= kSeats) {
        CLogFile::Log(nullptr, "【CItem::PlayItemEffect】no view for the target seat");
        return;
    }
    std::int32_t x = 0, y = 0;
    m_pHost->ItemEffectPoint(targetView, x, y);
    // A code for which the service has no text gets neither a flight nor an effect.
    if (m_pServer->QueryItemText(code).empty())
        return;
    // No flight when both views are the same or the source has none; the effect still appears at
    // the target. View 2 to view 1 is packed as 0x20001.
    if (sourceView != targetView && sourceView >= 0)
        m_pHost->QueueItemFlight((static_cast<std::uint32_t>(sourceView) << 16) + static_cast<std::uint32_t>(targetView));
    Check(m_pServer->ShowItemEffect(code, x, y, value1, value2), "ShowItemEffect");
}

void CItem::AddSeatEvent(std::int32_t seat, std::uint32_t code)
{
    if (seat < 0 || seat >= kSeats || !IsSeatRecorded(code))
        return;
    std::uint32_t& count = m_seatEventCount[static_cast<std::size_t>(seat)];
    // A full seat keeps its first six codes and drops later ones.
    if (count >= kSeatEvents)
        return;
    m_seatEvents[static_cast<std::size_t>(seat)][count++] = code;
}

std::uint32_t CItem::GetSeatEventCount(std::int32_t seat) const
{
    return seat >= 0 && seat < kSeats ? m_seatEventCount[static_cast<std::size_t>(seat)] : 0;
}

// An unused slot and an index out of range both answer 0xFFFFFFFF, so a caller can stop at that
// value without asking for the count.
std::uint32_t CItem::GetSeatEvent(std::int32_t seat, std::uint32_t index) const
{
    if (seat < 0 || seat >= kSeats || index >= kSeatEvents)
        return 0xFFFFFFFFu;
    return m_seatEvents[static_cast<std::size_t>(seat)][index];
}

// Slots and counts are cleared together: GetSeatEvent does not look at the count, so old codes
// would otherwise still be returned.
void CItem::ResetSeats()
{
    for (auto& seat : m_seatEvents)
        seat.fill(0xFFFFFFFFu);
    m_seatEventCount.fill(0);
}
