// Test doubles of the item link's service and frame, and the item reply's
// bytes as the server sends them.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "windows/ItemData.h"
#include "windows/ItemHost.h"
#include "windows/ItemService.h"

namespace kel::test {

using Calls = std::vector<std::string>;

// Records what the item link asks of its service and its frame, and builds the reply blocks that
// tests feed to it. Each service call becomes one text line in a list owned by the test, so order
// and arguments can be compared in one go. FakeHost keeps what it is told in public members and
// answers questions from settable fields or from simple rules on the coordinates. Reply lays out a
// server block byte by byte, including deliberately wrong entry counts. The fakes clear nothing
// themselves, so a test with several stages clears the logs between them.
class FakeService : public ItemService
{
public:
    explicit FakeService(Calls& calls) : m_calls(calls) {}

    bool Register(std::uint32_t id, const std::string& product, std::uint32_t version) override
    {
        return Note("Register " + std::to_string(id) + " " + product + " " + std::to_string(version));
    }
    bool Start() override { return Note("Start"); }
    bool Open() override { return Note("Open"); }
    bool SetState(std::uint32_t code, std::uint32_t value) override
    {
        return Note("SetState " + std::to_string(code) + " " + std::to_string(value));
    }
    bool SetBalances(std::int32_t a, std::int32_t b) override
    {
        return Note("SetBalances " + std::to_string(a) + " " + std::to_string(b));
    }
    bool SetItemFlag(std::uint32_t code, std::uint32_t flag) override
    {
        return Note("SetItemFlag " + std::to_string(code) + " " + std::to_string(flag));
    }
    std::string QueryItemText(std::uint32_t code) override
    {
        Note("QueryItemText " + std::to_string(code));
        // Code 404 is the one without a text. The result of Note is dropped here, so m_bFail does
        // not change the answer.
        return code == 404 ? std::string() : "boom";
    }
    bool ShowItemEffect(std::uint32_t code, std::int32_t x, std::int32_t y, std::uint32_t v1, std::uint32_t v2) override
    {
        return Note("ShowItemEffect " + std::to_string(code) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(v1) + " " + std::to_string(v2));
    }
    bool SetUp(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t mode) override
    {
        // Only the mode is logged; a test cannot see the four values before it.
        return Note("SetUp " + std::to_string(mode));
    }
    bool NoteItemId(std::uint32_t id) override { return Note("NoteItemId " + std::to_string(id)); }
    bool ForwardMessage(const std::uint8_t* block) override
    {
        // The first byte stands for the whole block, and a null block is logged as 0.
        return Note("ForwardMessage " + std::to_string(block != nullptr ? block[0] : 0));
    }

    // While set, the calls that return bool report failure but are still logged.
    bool m_bFail = false;

private:
    bool Note(const std::string& call)
    {
        m_calls.push_back(call);
        return !m_bFail;
    }
    // The list belongs to the test and must outlive this object, which lets the test read it after
    // handing the service over.
    Calls& m_calls;
};

class FakeHost : public ItemHost
{
public:
    struct Sent
    {
        std::uint32_t id;
        std::uint32_t code;
        std::vector<std::uint8_t> body;
    };

    void SendToServer(std::uint32_t id, std::uint32_t code, const std::vector<std::uint8_t>& body) override
    {
        m_sent.push_back({id, code, body});
    }
    ItemMsg::Sender GetSender() const override { return m_sender; }
    bool IsSpectator() const override { return m_bSpectator; }
    // A null text means the prompt is hidden; the marker keeps that apart from an empty text.
    void ShowItemPrompt(const char* text) override { m_prompts.push_back(text ? text : "<hidden>"); }
    void ShowItemMessage(const std::string& text, int seconds) override
    {
        m_messages.push_back(text + "/" + std::to_string(seconds));
    }
    // The id in brackets stands in for the string, so a joined message shows which ids were loaded
    // and in what order.
    std::string LoadResString(std::uint32_t id) const override { return "[" + std::to_string(id) + "]"; }
    void RefreshCursor() override { ++m_nCursorRefreshes; }
    void InvalidateTable() override {}
    // Four seats, each 100 wide: x 250 is seat 2, while 400 or a negative x is no seat (-1).
    std::int32_t SeatAtPoint(std::int32_t x, std::int32_t) const override { return x >= 0 && x < 400 ? x / 100 : -1; }
    void MarkSeatChosen(std::int32_t seat) override { m_marks.push_back("seat " + std::to_string(seat)); }
    // The x coordinate is itself the tile code, so a click at x 0x11 hits tile 0x11; zero or less
    // hits none.
    std::uint32_t OwnTileAt(std::int32_t x, std::int32_t) const override { return x > 0 ? static_cast<std::uint32_t>(x) : 0; }
    void MarkOwnTile(std::uint32_t code, bool marked) override
    {
        m_marks.push_back((marked ? "mark " : "unmark ") + std::to_string(code));
    }
    // Keeps just the last state for each code, unlike m_marks, which keeps the whole sequence.
    void ShowYesNoTile(std::uint32_t code, bool shown) override { m_yesNo[code] = shown; }
    void RefreshYesNo(bool enabled) override { m_bYesEnabled = enabled; }
    std::uint32_t PickTile() override { return m_nPickerAnswer; }
    // Seat 0 is view 1 and seat 3 is view 0, so a seat passed where a view belongs gives a
    // different number.
    std::int32_t ViewOfSeat(std::int32_t seat) const override { return seat >= 0 && seat < 4 ? (seat + 1) % 4 : -1; }
    bool ShowFlashSetting() const override { return m_bShowFlash; }
    void ItemEffectPoint(std::int32_t view, std::int32_t& x, std::int32_t& y) const override
    {
        x = 100 * view;
        y = 7;
    }
    void QueueItemFlight(std::uint32_t value) override { m_flights.push_back(value); }
    void PlayItemBlink() override { ++m_nBlinks; }
    void ReportItemServiceDown() override { ++m_nDownReports; }

    // 6 lies outside the four seats, so a masked seat byte (2) and a plain one (6) can be told
    // apart.
    ItemMsg::Sender m_sender{6, "alice", "room"};
    bool m_bSpectator = false;
    bool m_bShowFlash = true;
    std::uint32_t m_nPickerAnswer = 0;
    std::vector<Sent> m_sent;
    std::vector<std::string> m_prompts, m_messages, m_marks;
    std::map<std::uint32_t, bool> m_yesNo;
    std::vector<std::uint32_t> m_flights;
    bool m_bYesEnabled = false;
    int m_nCursorRefreshes = 0, m_nBlinks = 0, m_nDownReports = 0;
};

// Tells Reply to write the real number of steps; another value is written as it is, even when no
// such entries follow.
constexpr std::uint32_t kAutoCount = 0xDEADu;

struct Step
{
    std::int32_t kind;
    std::int32_t count;
};

// A whole reply block: 12-byte head, the fixed fields, the entries and,
// packed after them, the given texts (each with its terminator).
inline std::vector<std::uint8_t> Reply(const std::vector<Step>& steps, std::uint32_t kindWord,
                                const std::vector<std::string>& texts = {}, std::uint32_t count = kAutoCount)
{
    // The entries start at byte 80. The zero fill also ends the name copied below without its
    // terminator.
    std::vector<std::uint8_t> b(80, 0);
    kel::WriteU32LE(b.data(), GameMsg::kItemReply);
    kel::WriteU32LE(b.data() + 12, 777);         // value
    kel::WriteU32LE(b.data() + 16, 0x11223344);  // key low
    kel::WriteU32LE(b.data() + 20, 0x55667788);  // key high
    kel::WriteU32LE(b.data() + 24, kindWord);
    kel::WriteU32LE(b.data() + 32, 15);
    std::memcpy(b.data() + 36, "alice", 5);
    kel::WriteU32LE(b.data() + 76, count != kAutoCount ? count : static_cast<std::uint32_t>(steps.size()));
    for (const Step& s : steps) {
        kel::AppendU32LE(b, static_cast<std::uint32_t>(s.kind));
        kel::AppendU32LE(b, static_cast<std::uint32_t>(s.count));
        // Five empty pick slots make an entry 28 bytes, so after two steps the texts start at 80 +
        // 56 = 136.
        for (int t = 0; t < 5; ++t)
            kel::AppendU32LE(b, 0xFFFFFFFFu);
    }
    for (const std::string& t : texts) {
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    // Written last because the size is known only now; it leaves out the 12-byte head, so one step
    // without texts gives 108 - 12 = 96.
    kel::WriteU32LE(b.data() + 4, static_cast<std::uint32_t>(b.size() - 12));
    return b;
}

}  // namespace kel::test
