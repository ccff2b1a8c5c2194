// The bodies of the table's messages that the frame and its windows read:
// the seat messages, the end-of-hand messages, the seat tips, a chat line,
// the records the windows take (award, charge, item reply, multiple-score
// offer, high-fan list) and the advert record. The first byte picks the
// reader from the table below; the rest is the body (or the whole block,
// for the readers that take the message head too).
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/ChatRelay.h"
#include "client/SeatMessages.h"
#include "client/SeatTips.h"
#include "platform/net/QVMsgFrame.h"
#include "table/HandEnd.h"
#include "ui/AdvertPage.h"
#include "windows/AwardNotice.h"
#include "windows/ChargeRecord.h"
#include "windows/ItemData.h"
#include "windows/MultipleOffer.h"
#include "windows/UpgradeTable.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A body as the frame hands it to a reader of whole frames.
std::unique_ptr<QVMsgFrame> Frame(std::uint32_t id, const std::uint8_t* body, std::size_t length)
{
    return QVMsgFrame::Make(id, 1, body, length);
}

void PlayerList(const std::uint8_t* body, std::size_t length)
{
    std::vector<Seats::PlayerEntry> entries;
    Seats::ParsePlayerList(body, length, entries);
    Check(entries.size() * Seats::kPlayerEntryBytes <= length);
    for (const Seats::PlayerEntry& e : entries)
        Check(std::memchr(e.info.userName, 0, sizeof e.info.userName) != nullptr);
}

void SeatWords(const std::uint8_t* body, std::size_t length)
{
    std::uint32_t seat = 0;
    if (Seats::ParseSeatWord(body, length, seat))
        Seats::IsSeatOfTable(seat, std::int32_t(length % 8) - 2);
    Seats::TableState state;
    Seats::ParseTableState(body, length, state);
}

void SeatChange(const std::uint8_t* body, std::size_t length)
{
    if (length == 0)
        return;
    Seats::SeatChangeReply reply;
    if (Seats::ParseSeatChangeReply(body[0], body + 1, length - 1, reply))
        Check(reply.text.size() < Seats::kStartTextBytes);
}

void HandEndFrames(const std::uint8_t* body, std::size_t length)
{
    using namespace HandEnd;
    if (auto f = Frame(GameMsg::kSeatReady, body, length)) {
        SeatReady ready;
        ReadSeatReady(f.get(), ready);
    }
    if (auto f = Frame(0x3510A, body, length)) {
        MultipleScoreOffer offer;
        if (ReadMultipleScoreOffer(f.get(), offer)) {
            MultipleChoice choice;
            choice.Offer(MultipleOffer::Unpack(offer.offer), (offer.seconds & 1) != 0);
            for (std::int32_t i = 0; i < kMultipleButtons; ++i)
                choice.Button(i);
            choice.Current().Multiple(choice.Chosen());
        }
    }
    if (auto f = Frame(0x8003510A, body, length)) {
        MultipleScoreOutcome outcome;
        if (ReadMultipleScoreOutcome(f.get(), outcome))
            for (std::uint32_t shift : outcome.shifts)
                MultipleValue(outcome.base, shift);
    }
    if (auto f = Frame(0x3510B, body, length)) {
        AwardMessage award;
        if (ReadAwardMessage(f.get(), award))
            ChooseAward(award.seat, award.flag, award.mode);
    }
    if (auto f = Frame(GameMsg::kWinOrFail, body, length)) {
        WinOrFail win;
        if (ReadWinOrFail(f.get(), win)) {
            WinShowInput in;
            in.seat = win.seat;
            in.source = win.source;
            in.flags = win.flags;
            ChooseWinShow(in);
        }
    }
}

void GameUi(const std::uint8_t* body, std::size_t length)
{
    HandEnd::GameUiCommand command;
    if (!HandEnd::ParseGameUiCommand(body, length, command))
        return;
    Check(command.text.size() <= length);
    char buffer[260];
    HandEnd::CopyBounded(command.text, buffer, sizeof buffer);
    Check(std::strlen(buffer) < sizeof buffer);
}

void SeatTips(const std::uint8_t* body, std::size_t length)
{
    kel::MoodNotice mood;
    if (kel::ReadMoodNotice(body, length, mood))
        Check(mood.text.size() < 64);
    kel::FloraNotice flora;
    if (kel::ReadFloraNotice(body, length, flora)) {
        Check(flora.text.size() < 20);
        GetPropName(flora.level);
    }
}

// The line as text up to its first zero, matched against seats named
// "east" .. "north" (and one empty seat).
void ChatLine(const std::uint8_t* body, std::size_t length)
{
    const std::string text(reinterpret_cast<const char*>(body), length);
    std::array<kel::ChatSeatName, 4> seats;
    seats[0] = {"east", "东风"};
    seats[1] = {"south", ""};
    seats[3] = {"north", "北"};
    kel::IsIgnoredChatLine(text.c_str());
    kel::ChatLine line;
    if (kel::ParseChatLine(text.c_str(), seats, line))
        Check(line.seat >= 0 && line.seat < 4);
    kel::ClassifyChatInput(text.c_str(), (length & 1) != 0);
    const auto command = kel::BuildChatCommand(text.c_str(), text.c_str() + std::strlen(text.c_str()) / 2);
    Check(std::memchr(command.data(), 0, kel::ChatCommandLayout::kText) != nullptr);
    Check(std::memchr(command.data() + kel::ChatCommandLayout::kText, 0,
                      kel::ChatCommandLayout::kSize - kel::ChatCommandLayout::kText) != nullptr);
}

void Award(const std::uint8_t* body, std::size_t length)
{
    AwardNotice notice;
    if (AwardNotice::Read(body, length, notice))
        AwardLineOf(notice.kind);
}

void Charge(const std::uint8_t* body, std::size_t length)
{
    ChargeRecord record;
    if (!ChargeRecord::Read(body, length, record))
        return;
    Check(ChargeRecord::kTextOffset + record.text.size() + 1 + record.image.size() <= length);
    std::vector<std::uint8_t> reply;
    BuildChargeReply(record.HasPicture(), record.text, reply);
}

void ItemReply(const std::uint8_t* block, std::size_t size)
{
    ItemReplyHead head;
    ItemReplyHead::Read(block, size, head);
    CItemData item;
    if (!item.ParseReply(block, size))
        return;
    Check(item.GetEntryCount() >= 0 && item.GetEntryCount() < CItemData::kMaxEntries);
    item.Begin();
    for (std::int32_t step = 0; step < 8 && item.IsActive(); ++step) {
        item.GetPromptText();
        item.GetNeededCount();
        item.AddPick(step);
        if (item.CanAdvance())
            item.Advance();
    }
    item.BuildRequest();
}

void HighFans(const std::uint8_t* body, std::size_t length)
{
    UpgradeList list;
    if (!UpgradeTable::ReadList(body, length, list))
        return;
    Check(4 + list.rows.size() * UpgradeTable::kEntryBytes <= length);
    for (const UpgradeRow& row : list.rows) {
        UpgradeTable::DateCell(row);
        UpgradeTable::ValueCell(row);
    }
}

void Advert(const std::uint8_t* block, std::size_t length)
{
    kel::AdvertRecord advert;
    if (!kel::ReadAdvertRecord(block, length, advert))
        return;
    kel::AdvertPageContext context;
    context.folder = "C:\\share";
    context.first = "a";
    context.second = "b";
    context.fileExists = [](const std::string& path) { return path.size() % 2 == 0; };
    kel::ChooseAdvertPages(advert, context);
    const kel::AdvertCall call = kel::AdvertControlCall(advert, 0x1234);
    Check(call.count <= 8);
}

using Reader = void (*)(const std::uint8_t*, std::size_t);

// The selectors: the first byte of an input modulo the table's size.
constexpr Reader kReaders[] = {
    PlayerList,     // 0: 0x35168 player list
    SeatWords,      // 1: 0x35169 own seat, 0x250 player leaving, 0x3516A table state
    SeatChange,     // 2: 0x800001AB seat change answer (its code word, then the body)
    HandEndFrames,  // 3: 0x80035103, 0x3510A, 0x8003510A, 0x3510B, 0x8003511C
    GameUi,         // 4: 0x35121 game-UI command
    SeatTips,       // 5: 0x3511F mood, 0x35167 flora
    ChatLine,       // 6: a line from the chat server
    Award,          // 7: the award popup's record
    Charge,         // 8: 577 charge notice
    ItemReply,      // 9: 0x80035194 item reply (whole block)
    HighFans,       // 10: 0x8003516B high-fan list
    Advert,         // 11: an advert record (whole block)
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    constexpr std::size_t kCount = sizeof kReaders / sizeof kReaders[0];
    kReaders[data[0] % kCount](data + 1, size - 1);
    return 0;
}
