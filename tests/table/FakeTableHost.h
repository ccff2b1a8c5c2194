// A table host that records what the game objects ask of the frame and of
// the table's play. Tasks posted to the UI thread run at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "table/TableActions.h"
#include "table/TableHost.h"

// Holds its own copy of the body, so a test can read a message after the frame it came from is
// gone.
struct SentMsg {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> body;

    std::uint32_t Word(std::size_t i) const;
};

// One object plays all four interfaces: Frame and Reading hand back the object itself, so calls
// made through any of them end up in the same records.
class CFakeTableHost : public ITableHost, public ITableFrame, public ITableReading, public ITableActions {
public:
    // ITableHost.
    ITableFrame& Frame() override { return *this; }
    ITableReading& Reading() override { return *this; }
    // The task runs on the calling thread and has finished when this returns. A caller holding
    // `lock` must not post a task that records a message, event or sound, since that would wait
    // for the same mutex.
    void PostToUi(std::function<void()> task) override { task(); }
    bool PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) override;
    void InvalidateTable(std::uint32_t) override {}
    void DealPause(std::uint32_t) override;
    CAnimTimeline* GetTimeline() override { return timeline; }
    ITileRenderer* GetRenderer() override { return renderer; }
    const TableLayout& GetLayout() const override { return DefaultTableLayout(); }
    bool IsSpectator() const override { return spectator; }
    bool IsNoPlayRole() const override { return noPlayRole; }
    std::int32_t GetStartSeat() const override { return ownSeat; }
    bool IsForeground() const override { return true; }
    void ShowOperationButton(std::int32_t index, bool show) override;
    // Answers from the list that ShowOperationButton keeps, so game code sees the effect of its
    // own earlier calls.
    bool IsOperationButtonShown(std::int32_t index) const override { return Shown(index); }
    void FlashIfInactive() override { ++flashes; }
    void Quit(int) override {}

    // ITableFrame.
    bool SendGameMsg(const QVMsgFrame& frame) override;
    // Counts the requests to show only; hiding leaves the count as it is.
    void ShowListenSetup(bool show) override { listenSetups += show ? 1 : 0; }

    // ITableReading.
    void HoldReading() override;
    void ReleaseReading() override;
    void PauseReading(std::uint32_t ms) override { pauses.push_back(ms); }

    // ITableActions.
    void ShowClaimOptions(const MeldRecord* options, std::int32_t count) override;
    void OnClaimCommand(std::int32_t index) override { claimCommands.push_back(index); }
    void SendActionAndReset(const QVMsgFrame& frame) override;
    // Keeps the bare pointer, so a test may look into a recorded tile only while that tile still
    // exists.
    void SendDiscard(CTileSprite* tile) override { discards.push_back(tile); }
    void PostDealAck(std::int32_t seat) override;
    bool IsFirstThrow() const override { return firstThrow; }
    void PlayNextDiceThrow() override { ++diceThrows; }

    std::vector<SentMsg> Sent();
    bool Shown(std::int32_t button) const;

    // The test sets these to choose the role and seat the game objects see; the defaults describe
    // a player at seat 0.
    std::int32_t ownSeat = 0;
    bool spectator = false;
    bool noPlayRole = false;
    bool firstThrow = false;
    // Borrowed, not owned: whatever a test puts here must outlive its use by the game objects.
    // Left alone, both getters return null.
    CAnimTimeline* timeline = nullptr;
    ITileRenderer* renderer = nullptr;

    // Guards sent, events and sounds. Sent() takes it to copy the messages; a test that reads the
    // other two while another thread still records must lock it first.
    std::mutex lock;
    std::vector<SentMsg> sent;
    std::vector<std::string> events;  // suspend, resume, ack, step
    // Atomic, so a test can poll the counters without the lock while a deal runs on another
    // thread.
    std::atomic<int> suspends{0};
    std::atomic<int> resumes{0};
    std::atomic<int> dealSteps{0};
    std::atomic<int> diceThrows{0};
    std::atomic<int> throwAtStep{-1};
    int flashes = 0;
    int listenSetups = 0;
    std::vector<std::uint32_t> pauses;
    std::vector<std::int32_t> buttons;  // shown buttons
    std::vector<MeldRecord> options;
    std::vector<std::int32_t> claimCommands;
    std::vector<CTileSprite*> discards;
    std::vector<std::pair<std::int32_t, std::int32_t>> sounds;
};
