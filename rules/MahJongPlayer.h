// The table model's record of one seat.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "rules/ClientRecords.h"
#include "rules/RuleRecords.h"

class CMahJongTile;

class CMahJongPlayer {
public:
    static constexpr std::int32_t kMaxHand = 14;
    static constexpr std::int32_t kMaxMelds = 4;
    static constexpr std::int32_t kMaxDiscards = 48;
    static constexpr std::int32_t kMaxFlowers = 8;
    static constexpr std::uint32_t kBusyStates = 0x04 | 0x20 | 0x40;

    CMahJongPlayer(std::int32_t seat, std::int32_t playerCount);
    virtual ~CMahJongPlayer();
    CMahJongPlayer(const CMahJongPlayer&) = delete;
    CMahJongPlayer& operator=(const CMahJongPlayer&) = delete;

    // Virtual operations, in slot order after the destructor.
    virtual void SetListenState(std::int32_t state, std::int32_t selfDrawOnly, std::int32_t kongAllowed);
    virtual void Reinit(std::int32_t seat, std::int32_t playerCount);
    virtual void ResetHand();
    virtual std::int32_t ReservedOp();
    virtual CMahJongTile* GetAutoDiscardTile();
    virtual int OnFlower(CMahJongTile* pTile);
    virtual int OnDraw(CMahJongTile* pTile, std::int32_t drawKind);
    virtual int OnDiscard(CMahJongTile* pTile, std::int32_t passedOn);
    virtual int OnChi(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source);
    virtual int OnPeng(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source);
    virtual int OnGang(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t n, std::int32_t source);
    virtual int ReplaceHandCodes(const std::uint32_t* oldCodes, const std::uint32_t* newCodes, std::int32_t n);

    // The record's lock, recursive; it guards the four tile lists. Taken
    // through kel::ScopedLock.
    void Lock() { m_Lock.lock(); }
    void Unlock() { m_Lock.unlock(); }

    // List operations; each refuses (returns 0 or -1) when a list is full or
    // the tile is null.
    int AddHandTile(CMahJongTile* pTile);
    int RemoveHandTile(CMahJongTile* pTile);
    // Returns the meld index, or -1 when nothing was added or upgraded.
    std::int32_t AddMeld(std::int32_t type, CMahJongTile* const* tiles, std::int32_t n);
    int AddDiscard(CMahJongTile* pTile);
    int AddFlower(CMahJongTile* pTile);
    CMahJongTile* PopDiscard();
    CMahJongTile* FindKongAddedTile(std::uint32_t code);

    // Searches. FindHandTile passes over the tiles already picked for one
    // claim: the own seat's matches among them, and for other seats as many
    // tiles from the end (or the start) as were picked.
    CMahJongTile* FindHandTile(std::uint32_t code, int last, CMahJongTile* const* picked = nullptr,
                               std::int32_t pickedCount = 0);
    CMahJongTile* FindDiscardTile(std::uint32_t code);
    CMahJongTile* FindMeldTile(std::uint32_t code);
    CMahJongTile* FindFlowerTile();

    int SetHandCodes(const std::uint32_t* codes, std::int32_t n, std::uint32_t drawnCode);
    void SortHand();
    void FillHandRecord(HandRecord& record);
    bool CheckListenRule(std::int32_t kind, std::int32_t source) const;

    void SetState(std::uint32_t bits, std::int32_t argument = 0);
    void ClearState(std::uint32_t bits);
    bool TestStateFlags() const;

    void SetInfo(const PlayerInfoRecord& info);
    void ApplyScore(const HandResultRecord& result);
    // The score record as a table snapshot carries it: total, new value,
    // wins and losses.
    void SetScoreWords(std::int32_t total, std::int32_t newValue, std::int32_t wins, std::int32_t losses);
    void SetMood(std::int32_t id, const char* text);
    // The seat's flower (flora) kind, its health and the health's maximum,
    // as the table's flora notices tell them; a new seat starts with none.
    void SetFlora(std::int32_t kind, std::int32_t health, std::int32_t maximum);
    std::string DumpTiles();

    std::int32_t GetHandCodes(std::uint32_t* codes, std::int32_t capacity);
    bool HasHandTile(std::uint32_t code);
    bool HasPengOf(std::uint32_t suit, std::uint32_t rank);
    bool HasKongOf(std::uint32_t suit, std::uint32_t rank);
    bool HasChiWith(std::uint32_t suit, std::uint32_t rank);
    bool TestClaimMask(std::int32_t kind, std::int32_t slot) const;

    // Plain accessors. Counts and list entries read under the lock; callers
    // that walk a list hold the lock around the walk.
    std::int32_t GetSeat() const { return m_nSeat; }
    std::int32_t GetTableSlot() const { return m_nTableSlot; }
    std::int32_t GetSeatWind() const { return m_nSeatWind; }
    void SetSeatWind(std::int32_t wind) { m_nSeatWind = wind; }
    const char* GetUserName() const { return m_szUserName; }
    const char* GetNickName() const { return m_szNickName; }
    std::int32_t GetHandCount();
    CMahJongTile* GetHandTile(std::int32_t index);
    CMahJongTile* GetDrawnTile();
    std::int32_t GetMeldCount();
    std::int32_t GetMeldType(std::int32_t meld);
    CMahJongTile* GetMeldTile(std::int32_t meld, std::int32_t index);
    std::int32_t GetDiscardCount();
    CMahJongTile* GetDiscardTile(std::int32_t index);
    std::int32_t GetFlowerCount();
    CMahJongTile* GetFlowerTile(std::int32_t index);
    std::int32_t GetListenState() const { return m_nListenState; }
    bool IsOwnSeat() const { return m_bOwnSeat != 0; }
    void SetOwnSeat(bool own) { m_bOwnSeat = own ? 1 : 0; }
    std::uint32_t GetState() const { return m_nState; }
    std::int32_t GetPendingOperation() const { return m_nPendingOp; }
    std::int32_t GetWallStacks() const { return m_nWallStacks; }
    void SetWallStacks(std::int32_t stacks) { m_nWallStacks = stacks; }
    std::uint32_t GetClaimMask() const { return m_nClaimMask; }
    void SetClaimMask(std::uint32_t mask) { m_nClaimMask = mask; }
    std::int32_t GetScoreTotal() const { return m_nScoreTotal; }
    std::int32_t GetNewValue() const { return m_nNewValue; }
    std::int32_t GetWins() const { return m_nWins; }
    std::int32_t GetLosses() const { return m_nLosses; }
    std::int32_t GetDraws() const { return m_nDraws; }
    std::int32_t GetMoreInfo(std::int32_t i) const { return (i >= 0 && i < 4) ? m_nMoreInfo[i] : 0; }
    std::int32_t GetInfoWord(std::int32_t i) const { return (i >= 0 && i < 3) ? m_nInfo[i] : 0; }
    std::int32_t GetMoodId() const { return m_nMoodId; }
    std::int32_t GetFlowerKind() const { return m_nFlowerKind; }
    std::int32_t GetFlowerHealth() const { return m_nFlowerHealth; }
    std::int32_t GetFlowerMaximum() const { return m_nFlowerMaximum; }
    const char* GetMoodText() const { return m_szMoodText; }
    std::int32_t GetChiStreak() const { return m_nChiStreak; }
    std::int32_t GetPengStreak() const { return m_nPengStreak; }
    std::int32_t GetKongStreak() const { return m_nKongStreak; }
    std::int32_t GetDiscardsMade() const { return m_nDiscardsMade; }
    bool HasInfo() const { return m_bInfoSet != 0; }

protected:
    void ClearAll(std::int32_t seat, std::int32_t playerCount);
    void ClearHandLists();
    bool IsWild(const CMahJongTile* pTile) const;
    // A claimed or declared meld of the given kind joins the melds; 1 when
    // it did, with the claim streaks moved on, 0 when it was refused.
    int TakeMeld(std::int32_t type, CMahJongTile* const* tiles, std::int32_t n);

    char m_szUserName[20];
    char m_szNickName[20];
    std::int32_t m_nInfo[3];
    std::int32_t m_nSeat;
    std::int32_t m_nTableSlot;
    std::int32_t m_nSeatWind;
    std::uint32_t m_nClaimMask;  // byte 0 chi, 1 peng, 2 kong, 3 win
    CMahJongTile* m_pHand[kMaxHand];
    std::int32_t m_nHandCount;
    CMahJongTile* m_pDrawnTile;
    CMahJongTile* m_pMelds[kMaxMelds][4];
    std::int32_t m_nMeldTypes[kMaxMelds];
    std::int32_t m_nMeldCount;
    CMahJongTile* m_pDiscards[kMaxDiscards];
    std::int32_t m_nDiscardCount;
    CMahJongTile* m_pFlowers[kMaxFlowers];
    std::int32_t m_nFlowerCount;
    std::int32_t m_nWallStacks;
    std::int32_t m_nPendingOp;
    std::uint32_t m_nState;
    std::int32_t m_bOwnSeat;
    std::int32_t m_nListenState;   // 0 none, 1 declared, 2 declared in the first turn
    std::int32_t m_bSelfDrawOnly;
    std::int32_t m_bKongAllowed;
    std::int32_t m_nScoreTotal;
    std::int32_t m_nNewValue;
    std::int32_t m_nWins;
    std::int32_t m_nLosses;
    std::int32_t m_nDraws;
    std::int32_t m_nPendingValue;
    std::int32_t m_nChiStreak;
    std::int32_t m_nPengStreak;
    std::int32_t m_nKongStreak;
    mutable std::recursive_mutex m_Lock;
    std::int32_t m_nDiscardsMade;
    std::int32_t m_nMoreInfo[4];
    std::int32_t m_nMoodId;
    char m_szMoodText[64];
    std::int32_t m_nFlowerKind;
    std::int32_t m_nFlowerHealth;
    std::int32_t m_nFlowerMaximum;
    std::int32_t m_nReservedId;
    std::int32_t m_bInfoSet;
};
