// The game object's life: construction, the log, setting up the seats,
// tiles and judge for a game, and the reset between hands. Seats, the wall,
// the win flags, the server's events and the fan-list file live beside this
// file (MahJongObjSeats, MahJongObjWall, MahJongObjWinFlags,
// MahJongObjEvents, MahJongObjFans).
#include "rules/MahJongObj.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <new>

#include "platform/log/LogFile.h"
#include "rules/FansFile.h"
#include "rules/FansIni.h"
#include "rules/MahJongJudge.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

// The object starts as an empty table: -1 marks a seat, slot or dice value not known yet, and
// there are no players, tiles or judge. InitInstance creates seats and tiles, then OnInitInstance
// copies the parameters, builds the judge and calls SetUpTable. Reset later clears what belongs to
// one hand and keeps those objects, which the destructor frees.
CMahJongObj::CMahJongObj()
    : m_Param{},
      m_nReserved{},
      m_pPlayers{},
      m_pJudge(nullptr),
      m_nFansVersion(0),
      m_nFansChecksum(0),
      m_pTiles{},
      m_nWallSlotCount(0),
      m_KindTable{},
      m_nSeenCounts{},
      m_pWall{},
      m_nWallFront(-1),
      m_nWallBack(-1),
      m_nBackPartner(-1),
      m_nClientWord(0),
      m_nReserved2{},
      m_nDiceSeat(-1),
      m_nDiceValue(-1),
      m_nHunValue{0},
      m_nReserved3(0),
      m_nLastDiscardSeat(-1),
      m_pLastDiscardTile(nullptr),
      m_nCurrentSeat(-1),
      m_nLastDrawKind(0),
      m_nLastKongSeat(-1),
      m_pLastKongTile(nullptr),
      m_nLastKongFlags(0),
      m_nLastKongSource(-1),
      m_nHunKongSeat(-1),
      m_nBanker(-1),
      m_nRoundWind(0),
      m_bWallEnd(0),
      m_nFirstTurn{1, 1, 1, 1},
      m_pSendInterface(nullptr),
      m_pLog(nullptr),
      m_nSaveRetryDelayMs(200)
{
    m_Param.playerCount = kMaxPlayers;
}

CMahJongObj::~CMahJongObj()
{
    delete m_pJudge;
    DeleteTiles();
    DeletePlayers();
}

void CMahJongObj::DeletePlayers()
{
    // The loop variable is a reference into the array, so the null is stored in the seat itself
    // and a second call deletes nothing twice.
    for (CMahJongPlayer*& pPlayer : m_pPlayers) {
        delete pPlayer;
        pPlayer = nullptr;
    }
}

void CMahJongObj::DeleteTiles()
{
    for (CMahJongTile*& pTile : m_pTiles) {
        delete pTile;
        pTile = nullptr;
    }
    // The wall and the last-event records only borrow tiles owned by m_pTiles, so they are emptied
    // with them and keep no pointer to a deleted tile.
    std::fill(std::begin(m_pWall), std::end(m_pWall), nullptr);
    m_pLastDiscardTile = nullptr;
    m_pLastKongTile = nullptr;
}

void CMahJongObj::Log(const char* format, ...) const
{
    std::va_list args;
    va_start(args, format);
    CLogFile::LogV(m_pLog, format, args);
    va_end(args);
}

void CMahJongObj::SetLog(CLogFile* pLog)
{
    m_pLog = pLog;
    // An existing judge is told of the new log here; one built later gets m_pLog in
    // OnInitInstance.
    if (m_pJudge)
        m_pJudge->SetLog(pLog);
}

CLogFile* CMahJongObj::GetLog() const
{
    return m_pLog ? m_pLog : &MainLog();
}

std::int32_t CMahJongObj::KindIndex(std::uint32_t code)
{
    return ::KindIndex(code);
}

// ---------------------------------------------------------------------------
// Life cycle

int CMahJongObj::InitInstance(const MahJongInitParam* pParam, void* pSendInterface)
{
    if (!pParam) {
        Log("【CMahJongObj::InitInstance】NULL == pMahJongInitParam");
        return 0;
    }
    const std::int32_t count = pParam->playerCount;
    // The count is checked before anything is deleted, so a refused call leaves the running table
    // as it was.
    if (count < 1 || count > kMaxPlayers) {
        Log("【CMahJongObj::InitInstance】player count %d refused", count);
        return 0;
    }
    // The mutex is recursive: OnInitInstance and SetUpTable take it again on this thread.
    Guard guard(m_Lock);
    for (std::int32_t seat = 0; seat < kMaxPlayers; ++seat) {
        delete m_pPlayers[seat];
        m_pPlayers[seat] = nullptr;
        // Seats past the count end as null. With count 3, seats 0 to 2 get new players and a
        // fourth one from an earlier game is gone.
        if (seat >= count)
            continue;
        m_pPlayers[seat] = CreatePlayer(seat, count);
        if (!m_pPlayers[seat]) {
            Log("【CMahJongObj::InitInstance】create %d player failed!", seat);
            return 0;
        }
    }
    DeleteTiles();
    for (std::int32_t i = 0; i < kTileCount; ++i) {
        m_pTiles[i] = CreateTile(i);
        // Tiles created before a failure stay in m_pTiles until the next InitInstance or the
        // destructor deletes them.
        if (!m_pTiles[i]) {
            Log("【CMahJongObj::InitInstance】create %d tile failed!", i);
            return 0;
        }
    }
    // Stored before the virtual call, so an override of OnInitInstance can already read it.
    m_pSendInterface = pSendInterface;
    if (!OnInitInstance(pParam)) {
        Log("【CMahJongObj::InitInstance】call OnInitInstance() failed!");
        return 0;
    }
    return 1;
}

CMahJongTile* CMahJongObj::CreateTile(std::int32_t /*index*/)
{
    CMahJongTile* pTile = new (std::nothrow) CMahJongTile(this);
    if (!pTile)
        Log("【CMahJongObj::CreateTile】malloc failed!");
    return pTile;
}

CMahJongPlayer* CMahJongObj::CreatePlayer(std::int32_t seat, std::int32_t playerCount)
{
    CMahJongPlayer* pPlayer = new (std::nothrow) CMahJongPlayer(seat, playerCount);
    if (!pPlayer)
        Log("【CMahJongObj::CreatePlayer】malloc failed!");
    return pPlayer;
}

int CMahJongObj::OnInitInstance(const MahJongInitParam* pParam)
{
    if (!pParam) {
        Log("【CMahJongObj::OnInitInstance】NULL == pMahJongInitParam");
        return 0;
    }
    // Checked again because this method is public and can be called without InitInstance.
    if (pParam->playerCount < 1 || pParam->playerCount > kMaxPlayers) {
        Log("【CMahJongObj::OnInitInstance】player count %d refused", pParam->playerCount);
        return 0;
    }
    Guard guard(m_Lock);
    // Must come before SetUpTable, which reads wildMode and ruleFlags from m_Param.
    m_Param = *pParam;
    delete m_pJudge;
    m_pJudge = new (std::nothrow) CMahJongJudge(0);
    if (m_pJudge) {
        // Path and log are handed over first so that both are in place when Init runs.
        m_pJudge->SetFansPath(GetFansPath());
        m_pJudge->SetLog(m_pLog);
    }
    if (!m_pJudge || !m_pJudge->Init()) {
        // The pointer tells the two failures apart: zero means the allocation failed, any other
        // value that Init did.
        Log("【CMahJongObj::OnInitInstance】m_pJudge=0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(m_pJudge));
        return 0;
    }
    CFansIni ini;
    ini.Load(GetFansPath());
    m_nFansVersion = static_cast<std::uint32_t>(ini.GetInt("Info", "Version", 1000));
    m_nFansChecksum = FileByteSum(GetFansPath());
    SetUpTable();
    return 1;
}

void CMahJongObj::SetUpTable()
{
    Guard guard(m_Lock);
    // Needs a judge: the pointer is used unchecked, so OnInitInstance calls this only after Init
    // has succeeded.
    m_pJudge->SetRuleFlags(1, m_Param.wildMode);
    m_nBanker = -1;
    m_nRoundWind = 0;
    // Must run before the sum below, which adds up the copies it fills in. A suit of nine ranks
    // with 4 copies each adds 36 slots, a disabled suit adds 0.
    BuildKindTable();
    std::int32_t slots = 0;
    for (std::uint32_t suit = 0; suit < TileCode::kSuitCount; ++suit) {
        for (std::uint32_t rank = 0; rank < TileCode::RankCount(suit); ++rank)
            slots += GetKindEntry(suit, rank)->copies;
    }
    m_nWallSlotCount = slots;
    m_nClientWord = 12;
}

int CMahJongObj::OnExitInstance()
{
    return 1;
}

int CMahJongObj::ExitInstance()
{
    // Nothing is freed here; players, tiles and judge stay usable after the exit hook.
    return OnExitInstance();
}

void CMahJongObj::BuildKindTable()
{
    for (std::int32_t kind = 0; kind < TileCode::kKindCount; ++kind) {
        TileKindEntry& entry = m_KindTable[kind];
        std::int32_t suit = 0;
        // Moves on while the next suit's first kind is not past this one, stopping at the last
        // suit. If suit 1 began at kind 9, kind 10 would give suit 1, rank 1.
        while (suit + 1 < static_cast<std::int32_t>(TileCode::kSuitCount) && TileKindIndex(suit + 1, 0) <= kind)
            ++suit;
        entry.suit = suit;
        entry.rank = kind - TileKindIndex(suit, 0);
        entry.used = 0;
        // The suit number is the bit number: flags 0x5 enable suits 0 and 2 and leave suit 1
        // without copies.
        const bool enabled = (m_Param.ruleFlags & (1 << suit)) != 0;
        entry.copies = enabled ? (kind < TileCode::kPlayingKinds ? 4 : 1) : 0;
    }
}

void CMahJongObj::ClearLastEvents()
{
    // OnClaim needs both a valid discard seat and a tile, so after this no discard of the previous
    // hand can be claimed.
    m_nLastDiscardSeat = -1;
    m_pLastDiscardTile = nullptr;
    m_nCurrentSeat = -1;
    m_nLastDrawKind = 0;
    ResetLastKong();
    m_nHunKongSeat = -1;
}

void CMahJongObj::Reset()
{
    // Banker, round wind and wall size are left alone, since they outlast a hand; SetUpTable sets
    // them.
    Guard guard(m_Lock);
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (pPlayer)
            pPlayer->ResetHand();
    }
    for (CMahJongTile* pTile : m_pTiles) {
        if (pTile)
            pTile->Reset();
    }
    m_nDiceSeat = -1;
    m_nDiceValue = -1;
    std::fill(std::begin(m_pWall), std::end(m_pWall), nullptr);
    m_nWallFront = -1;
    m_nWallBack = -1;
    m_nBackPartner = -1;
    std::fill(std::begin(m_nReserved2), std::end(m_nReserved2), 0);
    // Puts the used counts back to 0 and the copies back to what the rule flags give.
    BuildKindTable();
    std::fill(std::begin(m_nSeenCounts), std::end(m_nSeenCounts), 0);
    m_nHunValue = 0;
    m_nReserved3 = 0;
    ClearLastEvents();
    m_bWallEnd = 0;
    // 1 means the seat's first turn is still untouched. OnDiscard clears it for one seat,
    // AfterClaim for all.
    std::fill(std::begin(m_nFirstTurn), std::end(m_nFirstTurn), 1);
}
