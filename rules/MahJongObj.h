// The table model of one game: seats, tiles, wall, winds, dice and the judge.
#pragma once

#include <cstdint>
#include <atomic>
#include <mutex>
#include <string>

#include "rules/RuleRecords.h"
#include "rules/TableEvents.h"
#include "rules/TileCode.h"

class CLogFile;
class CMahJongJudge;
class CMahJongPlayer;
class CMahJongTile;

class CMahJongObj {
public:
    static constexpr std::int32_t kTileCount = 144;
    static constexpr std::int32_t kWallSlots = 144;

    CMahJongObj();
    virtual ~CMahJongObj();
    CMahJongObj(const CMahJongObj&) = delete;
    CMahJongObj& operator=(const CMahJongObj&) = delete;

    // Virtual operations, in slot order after the destructor.
    virtual void Reset();
    virtual int OnInitInstance(const MahJongInitParam* pParam);
    virtual int OnExitInstance();
    virtual CMahJongTile* CreateTile(std::int32_t index);
    virtual CMahJongPlayer* CreatePlayer(std::int32_t seat, std::int32_t playerCount);

    // pSendInterface is the main frame's send interface, kept beside the
    // rule parameters for the game client core.
    int InitInstance(const MahJongInitParam* pParam, void* pSendInterface = nullptr);
    int ExitInstance();

    // Where fans.dat lives ("" = the working directory) and the log used for
    // the table model's failures (null = the program log).
    void SetDataFolder(const std::string& folder);
    const std::string& GetDataFolder() const { return m_strDataFolder; }
    std::string GetFansPath() const;
    void SetLog(CLogFile* pLog);
    CLogFile* GetLog() const;
    // Wait between two tries of storing fans.dat.
    void SetSaveRetryDelay(std::int32_t ms) { m_nSaveRetryDelayMs = ms; }

    // The deal thread and the UI thread share the wall, the seen counts and
    // the last-event records. Every change of them runs under this lock,
    // which is taken before a player's lock; single reads need no lock (the
    // fields are atomic), so readers may hold a player's lock. Taken
    // through kel::ScopedLock.
    void Lock() { m_Lock.lock(); }
    void Unlock() { m_Lock.unlock(); }

    static std::int32_t KindIndex(std::uint32_t code);

    // Seats and players. A seat from outside is range-checked: an invalid
    // seat gives null or -1.
    bool IsValidSeat(std::int32_t seat) const;
    CMahJongPlayer* GetPlayer(std::int32_t seat) const;
    CMahJongPlayer* GetPlayerAtSlot(std::int32_t slot) const;
    std::int32_t GetNextSeat(std::int32_t seat) const;
    std::int32_t GetPrevSeat(std::int32_t seat) const;
    CMahJongPlayer* FindPlayerByName(const char* name) const;
    CMahJongTile* FindDiscardTile(std::uint32_t code) const;
    CMahJongTile* FindMeldTile(std::uint32_t code) const;
    TileKindEntry* GetKindEntry(std::uint32_t suit, std::uint32_t rank);
    CMahJongPlayer* GetPlayerByWind(std::int32_t wind) const;

    int SetWind(std::int32_t roundWind);
    void SetDice(std::int32_t seat, std::int32_t dice);
    CMahJongTile* DrawTile(std::int32_t fromFront, std::int32_t skip);
    std::int32_t GetWallStart(const CMahJongPlayer* pPlayer) const;
    // Places a tile into a wall slot (the game client core builds the wall).
    int SetWallTile(std::int32_t slot, CMahJongTile* pTile);
    CMahJongTile* GetWallTile(std::int32_t slot);

    int AddSeenCount(std::uint32_t code, std::int32_t n);
    std::int32_t GetSeenCount(std::uint32_t code);
    bool IsKindExhausted(std::uint32_t code, bool selfDrawn);
    bool IsHunTile(std::uint32_t code) const;
    bool IsLastKongTile(std::uint32_t code);
    int IsDiscardTile(std::uint32_t code);
    void SetLastDiscardSeat(std::int32_t seat);
    void ResetLastKong();
    std::int32_t GetWinFlags(std::int32_t winner, std::int32_t source, std::uint32_t code);

    // Server events: msg holds msgWords 32-bit words (word 2 the acting seat).
    // An event that does not fit the table is refused with a log line.
    CMahJongTile* OnFlower(const std::int32_t* msg, std::int32_t msgWords);
    CMahJongTile* OnDrawTile(const std::int32_t* msg, std::int32_t msgWords);
    CMahJongTile* OnDiscard(const std::int32_t* msg, std::int32_t msgWords);
    CMahJongTile* OnChi(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut);
    CMahJongTile* OnPeng(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut);
    CMahJongTile* OnGang(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut);
    // The same events read already (the seat is checked here).
    CMahJongTile* OnFlower(const kel::FlowerEvent& event);
    CMahJongTile* OnDrawTile(const kel::DrawEvent& event);
    CMahJongTile* OnDiscard(const kel::DiscardEvent& event);
    CMahJongTile* OnChi(const kel::ClaimEvent& event, CMahJongTile** tilesOut);
    CMahJongTile* OnPeng(const kel::ClaimEvent& event, CMahJongTile** tilesOut);
    CMahJongTile* OnGang(const kel::ClaimEvent& event, CMahJongTile** tilesOut);

    // Stores the server's fan-list file: 1 when stored and loaded, 0 when the
    // body is refused (the stored file stays), kFansNotStored when a sound
    // file could not be written or loaded in 10 tries, or when a body is
    // refused while the judge holds no list at all. The judge then holds
    // lists the server no longer uses, or none: the caller ends the process.
    static constexpr int kFansNotStored = -1;
    int SaveFansFile(std::uint32_t version, std::uint32_t checksum, const void* data, std::int32_t length);
    // The same from the whole message body (version, checksum, file bytes).
    int SaveFansBody(const void* body, std::int32_t bodyLength);

    // Plain state.
    const MahJongInitParam& GetParam() const { return m_Param; }
    std::int32_t GetPlayerCount() const { return m_Param.playerCount; }
    void* GetSendInterface() const { return m_pSendInterface; }
    CMahJongJudge* GetJudge() const { return m_pJudge; }
    CMahJongTile* GetTile(std::int32_t index) const;
    std::uint32_t GetFansVersion() const { return m_nFansVersion; }
    std::int32_t GetFansChecksum() const { return m_nFansChecksum; }
    std::int32_t GetWallSlotCount() const { return m_nWallSlotCount; }
    std::int32_t GetWallFront() const { return m_nWallFront.load(); }
    std::int32_t GetWallBack() const { return m_nWallBack.load(); }
    std::int32_t GetBackPartner() const { return m_nBackPartner.load(); }
    bool IsWallEnd() const { return m_bWallEnd.load() != 0; }
    std::int32_t GetBanker() const { return m_nBanker.load(); }
    void SetBanker(std::int32_t seat);
    std::int32_t GetRoundWind() const { return m_nRoundWind.load(); }
    std::int32_t GetDiceSeat() const { return m_nDiceSeat.load(); }
    std::int32_t GetDiceValue() const { return m_nDiceValue.load(); }
    std::int32_t GetCurrentSeat() const { return m_nCurrentSeat.load(); }
    void SetCurrentSeat(std::int32_t seat);
    std::uint32_t GetHunValue() const { return m_nHunValue.load(); }
    void SetHunValue(std::uint32_t value) { m_nHunValue.store(value); }
    std::int32_t GetHunMode() const { return m_Param.wildMode; }
    std::int32_t GetLastDiscardSeat() const { return m_nLastDiscardSeat.load(); }
    CMahJongTile* GetLastDiscardTile() const { return m_pLastDiscardTile.load(); }
    std::int32_t GetLastDrawKind() const { return m_nLastDrawKind.load(); }
    std::int32_t GetLastKongSeat() const { return m_nLastKongSeat.load(); }
    CMahJongTile* GetLastKongTile() const { return m_pLastKongTile.load(); }
    std::int32_t GetLastKongFlags() const { return m_nLastKongFlags.load(); }
    std::int32_t GetLastKongSource() const { return m_nLastKongSource.load(); }
    std::int32_t GetHunKongSeat() const { return m_nHunKongSeat.load(); }
    std::int32_t GetFirstTurn(std::int32_t seat) const;
    void SetFirstTurn(std::int32_t seat, std::int32_t value);
    std::int32_t GetClientWord() const { return m_nClientWord; }

protected:
    // Holds the game lock for a scope.
    using Guard = std::lock_guard<std::recursive_mutex>;

    void DeletePlayers();
    void DeleteTiles();
    void BuildKindTable();
    // The table's set-up once the judge exists: its wild rule, no banker yet,
    // the east round, the kind table and the wall size the rule flags give.
    void SetUpTable();
    // What a refused fan-list body returns: 0, or kFansNotStored when the
    // judge is left without any list.
    int RefusedFans() const;
    void ClearLastEvents();
    void Log(const char* format, ...) const
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool CheckSeat(std::int32_t seat, const char* name) const;
    void RefuseShortEvent(const char* name, std::int32_t msgWords) const;
    bool PickHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                       CMahJongTile** tiles) const;
    void TakeHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                       CMahJongTile** tiles);
    CMahJongTile* OnClaim(const kel::ClaimEvent& event, CMahJongTile** tilesOut, std::int32_t type,
                          const char* name);
    void AfterClaim();
    std::int32_t NextFrontSlot(std::int32_t slot) const;
    std::int32_t NextBackSlot(std::int32_t slot) const;

    MahJongInitParam m_Param;
    std::int32_t m_nReserved[5];
    CMahJongPlayer* m_pPlayers[kMaxPlayers];
    CMahJongJudge* m_pJudge;
    std::uint32_t m_nFansVersion;
    std::int32_t m_nFansChecksum;
    CMahJongTile* m_pTiles[kTileCount];
    std::int32_t m_nWallSlotCount;
    TileKindEntry m_KindTable[TileCode::kKindCount];
    std::atomic<std::int32_t> m_nSeenCounts[TileCode::kKindCount];
    std::atomic<CMahJongTile*> m_pWall[kWallSlots];
    std::atomic<std::int32_t> m_nWallFront;
    std::atomic<std::int32_t> m_nWallBack;
    std::atomic<std::int32_t> m_nBackPartner;
    std::int32_t m_nClientWord;
    std::int32_t m_nReserved2[9];
    std::atomic<std::int32_t> m_nDiceSeat;
    std::atomic<std::int32_t> m_nDiceValue;
    std::atomic<std::uint32_t> m_nHunValue;
    std::int32_t m_nReserved3;
    std::atomic<std::int32_t> m_nLastDiscardSeat;
    std::atomic<CMahJongTile*> m_pLastDiscardTile;
    std::atomic<std::int32_t> m_nCurrentSeat;
    std::atomic<std::int32_t> m_nLastDrawKind;
    std::atomic<std::int32_t> m_nLastKongSeat;
    std::atomic<CMahJongTile*> m_pLastKongTile;
    std::atomic<std::int32_t> m_nLastKongFlags;
    std::atomic<std::int32_t> m_nLastKongSource;
    std::atomic<std::int32_t> m_nHunKongSeat;
    std::atomic<std::int32_t> m_nBanker;
    std::atomic<std::int32_t> m_nRoundWind;
    std::atomic<std::int32_t> m_bWallEnd;
    std::atomic<std::int32_t> m_nFirstTurn[kMaxPlayers];

    // Outside the table proper.
    void* m_pSendInterface;
    std::string m_strDataFolder;
    CLogFile* m_pLog;
    std::int32_t m_nSaveRetryDelayMs;
    mutable std::recursive_mutex m_Lock;
};
