// The table's game flow fed message sequences: a started game, then any
// run of the server's game messages and of the player's own commands, each
// message's body as the input gives it. Nothing may crash, hang or leak,
// and the play may never hold reading when a message is done.
//
// Input: records of a selector byte, a length byte and that many body
// bytes (fewer at the input's end).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "table/GameMessages.h"
#include "table/TablePlay.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class FuzzHost : public ITableHost, public ITableFrame, public ITableReading {
public:
    ITableFrame& Frame() override { return *this; }
    ITableReading& Reading() override { return *this; }
    bool SendGameMsg(const QVMsgFrame&) override { return true; }
    void HoldReading() override { ++holds; }
    void ReleaseReading() override { --holds; }
    void PauseReading(std::uint32_t) override {}
    void PostToUi(std::function<void()> task) override
    {
        std::lock_guard<std::mutex> guard(lock);
        tasks.push_back(std::move(task));
    }
    bool PlayGameSound(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return true; }
    void InvalidateTable(std::uint32_t) override {}
    void DealPause(std::uint32_t) override {}
    CAnimTimeline* GetTimeline() override { return nullptr; }
    ITileRenderer* GetRenderer() override { return nullptr; }
    const TableLayout& GetLayout() const override { return DefaultTableLayout(); }
    bool IsSpectator() const override { return spectator; }
    std::int32_t GetStartSeat() const override { return 0; }
    bool IsForeground() const override { return true; }
    std::string GetDataFolder() const override { return KEL_FUZZ_DATA_DIR; }
    void ShowOperationButton(std::int32_t index, bool show) override { shown[index & 31] = show; }
    bool IsOperationButtonShown(std::int32_t index) const override { return shown[index & 31]; }
    void FlashIfInactive() override {}
    void Quit(int) override {}

    void RunTasks()
    {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard<std::mutex> guard(lock);
            run.swap(tasks);
        }
        for (auto& task : run)
            task();
    }

    std::mutex lock;
    std::vector<std::function<void()>> tasks;
    int holds = 0;
    bool spectator = false;
    bool shown[32] = {};
};

using Handler = void (CTablePlay::*)(const QVMsgFrame*);
struct Entry {
    std::uint32_t id;
    Handler handler;
};
// The fan lists (0x35104) are left out: storing them writes the data folder.
const Entry kEntries[] = {
    {0x35101, &CTablePlay::OnReqBaseInfo},   {0x35102, &CTablePlay::OnSeatsAndTable},
    {0x35105, &CTablePlay::OnBanker},        {0x35106, &CTablePlay::OnRoundWind},
    {0x80035107, &CTablePlay::OnWatchedHand}, {0x35110, &CTablePlay::OnNewHand},
    {0x35111, &CTablePlay::OnDiceThrow},     {0x35112, &CTablePlay::OnDeal},
    {0x35113, &CTablePlay::OnWildTile},      {0x35114, &CTablePlay::OnHandUpdate},
    {0x35115, &CTablePlay::OnFlower},        {0x35116, &CTablePlay::OnDiscard},
    {0x35117, &CTablePlay::OnDraw},          {0x35118, &CTablePlay::OnListen},
    {0x35119, &CTablePlay::OnChi},           {0x3511A, &CTablePlay::OnPeng},
    {0x3511B, &CTablePlay::OnGang},          {0x3511C, &CTablePlay::OnWinShow},
    {0x3511D, &CTablePlay::OnTableSnapshot}, {0x3511E, &CTablePlay::OnPlayerWord},
    {0x35160, &CTablePlay::OnRecodedTiles},  {0x35162, &CTablePlay::OnListenCheck},
    {0x35120, &CTablePlay::OnSeatEffect},    {0x35123, &CTablePlay::OnSeatTip},
    {0x80035114, &CTablePlay::OnClaimButtons},
};
constexpr std::size_t kEntryCount = sizeof(kEntries) / sizeof(kEntries[0]);

void Feed(CTablePlay& play, FuzzHost& host, std::uint32_t id, Handler handler, const std::uint8_t* body,
          std::size_t length, std::uint32_t code)
{
    const QVMsgFramePtr msg = QVMsgFrame::Make(id, code, body, length);
    if (!msg)
        return;
    (play.*handler)(msg.get());
    if (CMahjongClientObj* obj = play.GameObject())
        obj->JoinDeal();
    host.RunTasks();
}

void FeedWords(CTablePlay& play, FuzzHost& host, std::uint32_t id, Handler handler,
               const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes(4 * words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
    Feed(play, host, id, handler, bytes.data(), bytes.size(), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    FuzzHost host;
    host.spectator = (data[0] & 0x80) != 0;
    CTablePlay play(host);
    // A started game at the deal, as the server brings it.
    FeedWords(play, host, 0x35101, &CTablePlay::OnReqBaseInfo, {0, 4, 0x1F, 0, 2, 3, 0, 0});
    std::vector<std::uint32_t> info(50, 0);
    info[32] = 0x02;
    FeedWords(play, host, 0x35102, &CTablePlay::OnSeatsAndTable, info);
    FeedWords(play, host, 0x35105, &CTablePlay::OnBanker, {0, 1, 2, 3, 0, 0xFFFFFFFF});
    FeedWords(play, host, 0x35106, &CTablePlay::OnRoundWind, {0});
    FeedWords(play, host, 0x35110, &CTablePlay::OnNewHand, {0, 0, 17, 17, 17, 17});

    std::size_t at = 1;
    while (at + 2 <= size) {
        const std::uint8_t selector = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::uint8_t* body = data + at + 2;
        at += 2 + length;
        if (selector < kEntryCount * 2) {
            const Entry& e = kEntries[selector % kEntryCount];
            // The second half of the selectors gives the win show a kind.
            Feed(play, host, e.id, e.handler, body, length, selector >= kEntryCount ? 1u : 0u);
        } else {
            // The player's own commands and pointer, at a point the body gives.
            const std::int32_t x = length > 0 ? body[0] * 4 : 0;
            const std::int32_t y = length > 1 ? body[1] * 4 : 0;
            switch (selector % 6) {
            case 0: play.PassCommand(); break;
            case 1: play.WinCommand(); break;
            case 2: play.ListenCommand(); break;
            case 3: play.OnMouseEvent(kMouseMove, 0, x, y); break;
            case 4: play.OnMouseEvent(kMouseLeftDown, 0, x, y); break;
            default: play.OnRightButtonDown(x, y); break;
            }
            host.RunTasks();
        }
        Check(host.holds == 0);
    }
    return 0;
}
