#include "rules/MahJongObj.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <new>
#include <thread>

#include "rules/FansFile.h"
#include "rules/FansIni.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongJudge.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr char kFansFileName[] = "fans.dat";
constexpr std::int32_t kSaveTries = 10;

// A code from a server message: 0 (a face-down tile) only where allowed.
bool IsTileCode(std::uint32_t code, bool allowZero)
{
    if (code == 0)
        return allowZero;
    std::uint32_t suit = 0;
    std::uint32_t rank = 0;
    return CMahJongTile::DecodeCode(code, suit, rank) != 0;
}

bool SameTile(std::uint32_t a, std::uint32_t b)
{
    return (a & 0xFFFF) == (b & 0xFFFF);
}

// Case-blind compare of GBK text: only single-byte letters fold.
bool EqualNoCase(const char* a, const char* b)
{
    for (;;) {
        const unsigned char ca = static_cast<unsigned char>(*a);
        const unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 0x81 && ca <= 0xFE) {
            if (ca != cb || a[1] != b[1])
                return false;
            if (a[1] == '\0')
                return true;
            a += 2;
            b += 2;
            continue;
        }
        const int la = (ca >= 'A' && ca <= 'Z') ? ca - 'A' + 'a' : ca;
        const int lb = (cb >= 'A' && cb <= 'Z') ? cb - 'A' + 'a' : cb;
        if (la != lb)
            return false;
        if (ca == '\0')
            return true;
        ++a;
        ++b;
    }
}

bool HasAnyFanList(const CFansIni& ini)
{
    char section[16];
    char key[16];
    for (std::int32_t mode = 0; mode < CMahJongJudge::kFanModes; ++mode) {
        for (std::int32_t colour = 0; colour < CMahJongJudge::kFanColours; ++colour) {
            std::snprintf(section, sizeof(section), "mode%d", mode);
            std::snprintf(key, sizeof(key), "color%d", colour);
            if (!ini.GetString(section, key).empty())
                return true;
        }
    }
    return false;
}

std::int32_t ByteSum(const unsigned char* data, std::int32_t length)
{
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < length; ++i)
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(data[i])));
    return static_cast<std::int32_t>(sum);
}

}  // namespace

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
    if (m_pJudge)
        m_pJudge->SetLog(pLog);
}

CLogFile* CMahJongObj::GetLog() const
{
    return m_pLog ? m_pLog : &MainLog();
}

void CMahJongObj::SetDataFolder(const std::string& folder)
{
    m_strDataFolder = folder;
    if (m_pJudge)
        m_pJudge->SetFansPath(GetFansPath());
}

std::string CMahJongObj::GetFansPath() const
{
    return JoinDataPath(m_strDataFolder, kFansFileName);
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
    if (count < 1 || count > kMaxPlayers) {
        Log("【CMahJongObj::InitInstance】player count %d refused", count);
        return 0;
    }
    Guard guard(m_Lock);
    for (std::int32_t seat = 0; seat < kMaxPlayers; ++seat) {
        delete m_pPlayers[seat];
        m_pPlayers[seat] = nullptr;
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
        if (!m_pTiles[i]) {
            Log("【CMahJongObj::InitInstance】create %d tile failed!", i);
            return 0;
        }
    }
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
    if (pParam->playerCount < 1 || pParam->playerCount > kMaxPlayers) {
        Log("【CMahJongObj::OnInitInstance】player count %d refused", pParam->playerCount);
        return 0;
    }
    Guard guard(m_Lock);
    m_Param = *pParam;
    delete m_pJudge;
    m_pJudge = new (std::nothrow) CMahJongJudge(0);
    if (m_pJudge) {
        m_pJudge->SetFansPath(GetFansPath());
        m_pJudge->SetLog(m_pLog);
    }
    if (!m_pJudge || !m_pJudge->Init()) {
        Log("【CMahJongObj::OnInitInstance】m_pJudge=0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(m_pJudge));
        return 0;
    }
    m_pJudge->SetRuleFlags(1, m_Param.wildMode);

    CFansIni ini;
    ini.Load(GetFansPath());
    m_nFansVersion = static_cast<std::uint32_t>(ini.GetInt("Info", "Version", 1000));
    m_nFansChecksum = FileByteSum(GetFansPath());
    m_nBanker = -1;
    m_nRoundWind = 0;
    BuildKindTable();
    m_nWallSlotCount = 0;
    for (const TileKindEntry& entry : m_KindTable)
        m_nWallSlotCount += entry.copies;
    m_nClientWord = 12;
    return 1;
}

int CMahJongObj::OnExitInstance()
{
    return 1;
}

int CMahJongObj::ExitInstance()
{
    return OnExitInstance();
}

void CMahJongObj::BuildKindTable()
{
    for (std::int32_t kind = 0; kind < TileCode::kKindCount; ++kind) {
        TileKindEntry& entry = m_KindTable[kind];
        std::int32_t suit = 0;
        while (suit + 1 < static_cast<std::int32_t>(TileCode::kSuitCount) && TileKindIndex(suit + 1, 0) <= kind)
            ++suit;
        entry.suit = suit;
        entry.rank = kind - TileKindIndex(suit, 0);
        entry.used = 0;
        const bool enabled = (m_Param.ruleFlags & (1 << suit)) != 0;
        entry.copies = enabled ? (kind < TileCode::kPlayingKinds ? 4 : 1) : 0;
    }
}

void CMahJongObj::ClearLastEvents()
{
    m_nLastDiscardSeat = -1;
    m_pLastDiscardTile = nullptr;
    m_nCurrentSeat = -1;
    m_nLastDrawKind = 0;
    ResetLastKong();
    m_nHunKongSeat = -1;
}

void CMahJongObj::Reset()
{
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
    BuildKindTable();
    std::fill(std::begin(m_nSeenCounts), std::end(m_nSeenCounts), 0);
    m_nHunValue = 0;
    m_nReserved3 = 0;
    ClearLastEvents();
    m_bWallEnd = 0;
    std::fill(std::begin(m_nFirstTurn), std::end(m_nFirstTurn), 1);
}

// ---------------------------------------------------------------------------
// Seats and look-ups

bool CMahJongObj::IsValidSeat(std::int32_t seat) const
{
    return seat >= 0 && seat < m_Param.playerCount && seat < kMaxPlayers && m_pPlayers[seat];
}

CMahJongPlayer* CMahJongObj::GetPlayer(std::int32_t seat) const
{
    const std::int32_t count = m_Param.playerCount;
    if (seat < 0 || count < 1 || count > kMaxPlayers)
        return nullptr;
    return m_pPlayers[seat % count];
}

CMahJongPlayer* CMahJongObj::GetPlayerAtSlot(std::int32_t slot) const
{
    const std::int32_t count = m_Param.playerCount;
    if (slot < 0 || count < 1 || count > kMaxPlayers)
        return nullptr;
    slot %= count;
    for (std::int32_t seat = 0; seat < count; ++seat) {
        if (m_pPlayers[seat] && m_pPlayers[seat]->GetTableSlot() == slot)
            return m_pPlayers[seat];
    }
    return nullptr;
}

std::int32_t CMahJongObj::GetNextSeat(std::int32_t seat) const
{
    const CMahJongPlayer* pPlayer = GetPlayer(seat);
    if (!pPlayer || pPlayer->GetTableSlot() < 0)
        return -1;
    const CMahJongPlayer* pNext = GetPlayerAtSlot(pPlayer->GetTableSlot() + 1);
    return pNext ? pNext->GetSeat() : -1;
}

std::int32_t CMahJongObj::GetPrevSeat(std::int32_t seat) const
{
    const CMahJongPlayer* pPlayer = GetPlayer(seat);
    if (!pPlayer || pPlayer->GetTableSlot() < 0)
        return -1;
    const CMahJongPlayer* pPrev = GetPlayerAtSlot(pPlayer->GetTableSlot() + m_Param.playerCount - 1);
    return pPrev ? pPrev->GetSeat() : -1;
}

CMahJongPlayer* CMahJongObj::FindPlayerByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (pPlayer && EqualNoCase(pPlayer->GetUserName(), name))
            return pPlayer;
    }
    return nullptr;
}

CMahJongTile* CMahJongObj::FindDiscardTile(std::uint32_t code) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (CMahJongTile* pTile = pPlayer ? pPlayer->FindDiscardTile(code) : nullptr)
            return pTile;
    }
    return nullptr;
}

CMahJongTile* CMahJongObj::FindMeldTile(std::uint32_t code) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (CMahJongTile* pTile = pPlayer ? pPlayer->FindMeldTile(code) : nullptr)
            return pTile;
    }
    return nullptr;
}

TileKindEntry* CMahJongObj::GetKindEntry(std::uint32_t suit, std::uint32_t rank)
{
    const std::int32_t kind = TileKindIndex(static_cast<std::int32_t>(suit), static_cast<std::int32_t>(rank));
    return kind < TileCode::kKindCount ? &m_KindTable[kind] : nullptr;
}

CMahJongPlayer* CMahJongObj::GetPlayerByWind(std::int32_t wind) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (pPlayer && pPlayer->GetSeatWind() == wind)
            return pPlayer;
    }
    return nullptr;
}

CMahJongTile* CMahJongObj::GetTile(std::int32_t index) const
{
    return (index >= 0 && index < kTileCount) ? m_pTiles[index] : nullptr;
}

void CMahJongObj::SetBanker(std::int32_t seat)
{
    Guard guard(m_Lock);
    if (seat == -1 || IsValidSeat(seat))
        m_nBanker = seat;
    else
        Log("【CMahJongObj::SetBanker(%d)】seat refused", seat);
}

void CMahJongObj::SetCurrentSeat(std::int32_t seat)
{
    Guard guard(m_Lock);
    if (seat == -1 || IsValidSeat(seat))
        m_nCurrentSeat = seat;
}

std::int32_t CMahJongObj::GetFirstTurn(std::int32_t seat) const
{
    return (seat >= 0 && seat < kMaxPlayers) ? m_nFirstTurn[seat].load() : 0;
}

void CMahJongObj::SetFirstTurn(std::int32_t seat, std::int32_t value)
{
    Guard guard(m_Lock);
    if (seat >= 0 && seat < kMaxPlayers)
        m_nFirstTurn[seat] = value;
}

int CMahJongObj::SetWind(std::int32_t roundWind)
{
    Guard guard(m_Lock);
    m_nRoundWind = roundWind;
    const CMahJongPlayer* pBanker = IsValidSeat(m_nBanker) ? m_pPlayers[m_nBanker] : nullptr;
    if (!pBanker) {
        Log("【CMahJongObj::SetWind(%d)】,banker=%d", roundWind, m_nBanker.load());
        return 0;
    }
    const std::int32_t count = m_Param.playerCount;
    for (std::int32_t i = 0; i < count; ++i) {
        if (CMahJongPlayer* pPlayer = GetPlayerAtSlot(pBanker->GetTableSlot() + i))
            pPlayer->SetSeatWind(i);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Wall

std::int32_t CMahJongObj::GetWallStart(const CMahJongPlayer* pPlayer) const
{
    if (!pPlayer)
        return 0;
    const std::int32_t count = m_Param.playerCount;
    const std::int32_t slot = pPlayer->GetTableSlot();
    if (slot <= 0 || slot >= count)
        return 0;
    std::int32_t stacks = 0;
    for (std::int32_t s = slot + 1; s <= count; ++s) {
        if (const CMahJongPlayer* pOther = GetPlayerAtSlot(s % count))
            stacks += pOther->GetWallStacks();
    }
    return 2 * stacks;
}

void CMahJongObj::SetDice(std::int32_t seat, std::int32_t dice)
{
    Guard guard(m_Lock);
    if (seat == -1)
        return;
    if (!IsValidSeat(seat) || dice < 0) {
        Log("【CMahJongObj::SetDice(%d,%d)】refused", seat, dice);
        return;
    }
    m_nDiceSeat = seat;
    m_nDiceValue = dice;
    m_nWallFront = GetWallStart(m_pPlayers[seat]) + 2 * dice;
    if (m_nWallFront >= m_nWallSlotCount)
        m_nWallFront = 0;
    m_nWallBack = m_nWallFront - 2;
    if (m_nWallBack < 0)
        m_nWallBack = m_nWallSlotCount - 2;
    m_nBackPartner = m_nWallBack + 1;
    m_nCurrentSeat = m_nBanker.load();
}

int CMahJongObj::SetWallTile(std::int32_t slot, CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    if (slot < 0 || slot >= kWallSlots)
        return 0;
    m_pWall[slot] = pTile;
    return 1;
}

CMahJongTile* CMahJongObj::GetWallTile(std::int32_t slot)
{
    return (slot >= 0 && slot < kWallSlots) ? m_pWall[slot].load() : nullptr;
}

std::int32_t CMahJongObj::NextFrontSlot(std::int32_t slot) const
{
    return (slot + 1) % m_nWallSlotCount;
}

std::int32_t CMahJongObj::NextBackSlot(std::int32_t slot) const
{
    if (slot % 2 == 0)
        return (slot + 1) % m_nWallSlotCount;
    return slot < 2 ? m_nWallSlotCount - 2 : slot - 3;
}

CMahJongTile* CMahJongObj::DrawTile(std::int32_t fromFront, std::int32_t skip)
{
    Guard guard(m_Lock);
    const std::int32_t count = m_nWallSlotCount;
    const std::int32_t start = fromFront ? m_nWallFront.load() : m_nWallBack.load();
    if (count < 2 || count > kWallSlots || start < 0 || start >= count || skip < 0) {
        Log("【CMahJongObj::DrawTile】no wall (front %d, back %d, skip %d)", m_nWallFront.load(), m_nWallBack.load(),
            skip);
        return nullptr;
    }
    std::int32_t occupied = 0;
    for (std::int32_t slot = 0; slot < count; ++slot)
        occupied += m_pWall[slot] ? 1 : 0;
    if (occupied <= skip) {
        Log("【CMahJongObj::DrawTile】wall has %d tiles, skip %d", occupied, skip);
        return nullptr;
    }
    auto next = [&](std::int32_t slot) { return fromFront ? NextFrontSlot(slot) : NextBackSlot(slot); };

    // Pass skip occupied slots, then stop at the next occupied one; every
    // walk is bounded by one round of the wall.
    std::int32_t pos = start;
    std::int32_t steps = 0;
    for (std::int32_t passed = 0; passed < skip && steps <= count; ++steps) {
        if (m_pWall[pos])
            ++passed;
        pos = next(pos);
    }
    while (!m_pWall[pos] && steps <= count) {
        pos = next(pos);
        ++steps;
    }
    if (steps > count || !m_pWall[pos]) {
        Log("【CMahJongObj::DrawTile】wall has too few tiles (skip %d)", skip);
        return nullptr;
    }
    CMahJongTile* pTile = m_pWall[pos];
    m_pWall[pos] = nullptr;

    if (pos == m_nWallFront) {
        if (pos == m_nBackPartner)
            m_bWallEnd = 1;
        std::int32_t front = NextFrontSlot(pos);
        while (front != pos && !m_pWall[front])
            front = NextFrontSlot(front);
        m_nWallFront = front;
    }
    if (pos == m_nWallBack) {
        const std::int32_t oldBack = m_nWallBack;
        std::int32_t back = NextBackSlot(oldBack);
        for (std::int32_t n = 0; back != oldBack && !m_pWall[back] && n <= count; ++n)
            back = NextBackSlot(back);
        m_nWallBack = back;
        m_nBackPartner = back % 2 == 0 ? back + 1 : back;
    }
    return pTile;
}

// ---------------------------------------------------------------------------
// Seen counts, wild tiles, last events

int CMahJongObj::AddSeenCount(std::uint32_t code, std::int32_t n)
{
    Guard guard(m_Lock);
    const std::int32_t kind = ::KindIndex(code);
    if (code == 0 || kind >= TileCode::kKindCount)
        return 0;
    m_nSeenCounts[kind] += n;
    return 1;
}

std::int32_t CMahJongObj::GetSeenCount(std::uint32_t code)
{
    const std::int32_t kind = ::KindIndex(code);
    return kind < TileCode::kKindCount ? m_nSeenCounts[kind].load() : 0;
}

bool CMahJongObj::IsKindExhausted(std::uint32_t code, bool selfDrawn)
{
    const std::int32_t seen = GetSeenCount(code);
    return seen > 3 || (selfDrawn && seen >= 3);
}

bool CMahJongObj::IsHunTile(std::uint32_t code) const
{
    // No game lock here: tiles ask this while their player's lock is held.
    const std::uint32_t value = m_nHunValue.load();
    if (code == 0 || value == 0)
        return false;
    switch (m_Param.wildMode) {
    case 1:
        return TileCode::SuitOf(code) == value;
    case 2:
        return (code & TileCode::kKindMask) == (value & TileCode::kKindMask);
    default:
        return false;
    }
}

bool CMahJongObj::IsLastKongTile(std::uint32_t code)
{
    const CMahJongTile* pTile = m_pLastKongTile.load();
    return pTile && pTile->HasCode(code);
}

int CMahJongObj::IsDiscardTile(std::uint32_t code)
{
    const CMahJongTile* pTile = m_pLastDiscardTile.load();
    if (!pTile) {
        Log("【CMahJongObj::IsDiscardTile】tile(0x%03X)", code & TileCode::kCodeMask);
        return 0;
    }
    return pTile->HasCode(code) ? 1 : 0;
}

void CMahJongObj::SetLastDiscardSeat(std::int32_t seat)
{
    Guard guard(m_Lock);
    m_nLastDiscardSeat = (seat == -1 || IsValidSeat(seat)) ? seat : -1;
    m_pLastDiscardTile = nullptr;
}

void CMahJongObj::ResetLastKong()
{
    Guard guard(m_Lock);
    m_nLastKongSeat = -1;
    m_pLastKongTile = nullptr;
    m_nLastKongFlags = 0;
    m_nLastKongSource = -1;
}

// Reads only, without the game lock: the caller may hold a player's lock.
std::int32_t CMahJongObj::GetWinFlags(std::int32_t winner, std::int32_t source, std::uint32_t code)
{
    if (!IsValidSeat(winner)) {
        Log("【CMahJongObj::GetWinFlags】winner %d refused", winner);
        return 0;
    }
    std::int32_t flags = 0;
    const std::int32_t kongSeat = m_nLastKongSeat;
    if (kongSeat != -1)
        flags |= kongSeat == winner ? kWinOwnKong : kWinRobKong;
    if (winner != source && m_nLastDrawKind == 4)
        flags |= kWinAfterKongDraw;
    if (IsKindExhausted(code, winner == source))
        flags |= kWinKindExhausted;
    if (m_bWallEnd)
        flags |= kWinWallEnd;
    if (winner == source)
        flags |= kWinSelfDrawn;
    if (m_nFirstTurn[winner]) {
        if (winner == m_nBanker)
            flags |= kWinBankerFirst;
        else if (winner == source)
            flags |= kWinFirstSelfDraw;
        else
            flags |= kWinFirstDiscard;
    }
    const std::int32_t listen = m_pPlayers[winner]->GetListenState();
    if (listen == 2)
        flags |= kWinListenFirst | kWinListen;
    else if (listen == 1)
        flags |= kWinListen;
    return flags;
}

// ---------------------------------------------------------------------------
// Server events

bool CMahJongObj::CheckEvent(const std::int32_t* msg, std::int32_t msgWords, std::int32_t needWords,
                             const char* name, std::int32_t& seat) const
{
    if (!msg || msgWords < needWords) {
        Log("【CMahJongObj::%s】message of %d words refused", name, msgWords);
        return false;
    }
    seat = msg[2];
    if (!IsValidSeat(seat)) {
        Log("【CMahJongObj::%s】seat %d refused", name, seat);
        return false;
    }
    return true;
}

bool CMahJongObj::PickHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles) const
{
    pPlayer->Lock();
    const std::int32_t count = pPlayer->GetHandCount();
    bool ok = n <= count;
    for (std::int32_t k = 0; ok && k < n; ++k) {
        tiles[k] = nullptr;
        if (!pPlayer->IsOwnSeat()) {
            // The tiles of other seats are unknown: take them from the end.
            tiles[k] = pPlayer->GetHandTile(count - 1 - k);
        } else {
            for (std::int32_t i = 0; i < count && !tiles[k]; ++i) {
                CMahJongTile* pTile = pPlayer->GetHandTile(i);
                if (pTile->HasCode(codes[k]) && std::find(tiles, tiles + k, pTile) == tiles + k)
                    tiles[k] = pTile;
            }
        }
        ok = tiles[k] != nullptr;
    }
    pPlayer->Unlock();
    return ok;
}

void CMahJongObj::TakeHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles)
{
    for (std::int32_t k = 0; k < n; ++k) {
        if (!pPlayer->IsOwnSeat())
            tiles[k]->SetCode(codes[k]);
        pPlayer->RemoveHandTile(tiles[k]);
    }
}

CMahJongTile* CMahJongObj::OnFlower(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 5, "OnFlower", seat))
        return nullptr;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    if (!IsTileCode(code, false) || pPlayer->GetFlowerCount() >= CMahJongPlayer::kMaxFlowers ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnFlower】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    ResetLastKong();
    pPlayer->OnFlower(pTile);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDrawTile(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 7, "OnDrawTile", seat))
        return nullptr;
    const std::int32_t drawKind = msg[3];
    const std::uint32_t code = static_cast<std::uint32_t>(msg[6]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    if (!IsTileCode(code, true) || pPlayer->GetHandCount() >= CMahJongPlayer::kMaxHand) {
        Log("【CMahJongObj::OnDrawTile】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    CMahJongTile* pTile = DrawTile(msg[4], msg[5]);
    if (!pTile)
        return nullptr;
    pTile->SetCode(code);
    if (drawKind != 1)
        m_nCurrentSeat = seat;
    m_nLastDrawKind = drawKind;
    pPlayer->OnDraw(pTile, drawKind);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDiscard(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 6, "OnDiscard", seat))
        return nullptr;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    if (!IsTileCode(code, false) || pPlayer->GetDiscardCount() >= CMahJongPlayer::kMaxDiscards ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnDiscard】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    m_pLastDiscardTile = pTile;
    m_nLastDiscardSeat = seat;
    ResetLastKong();
    pPlayer->OnDiscard(pTile, msg[5]);
    AddSeenCount(code, 1);
    m_nFirstTurn[seat] = 0;
    return pTile;
}

void CMahJongObj::AfterClaim()
{
    std::fill(std::begin(m_nFirstTurn), std::end(m_nFirstTurn), 0);
    m_nLastDrawKind = 0;
}

// A claim of the last discard: chi (type 1), peng (2) or an exposed kong (4).
CMahJongTile* CMahJongObj::OnClaim(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut,
                                   std::int32_t type, const char* name)
{
    const std::int32_t n = type == kMeldExposedKong ? 4 : 3;
    const std::int32_t first = type == kMeldExposedKong ? 6 : 5;
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, first + n, name, seat))
        return nullptr;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    const std::uint32_t claimed = static_cast<std::uint32_t>(msg[4]);
    const std::int32_t source = m_nLastDiscardSeat;
    CMahJongPlayer* pSource = IsValidSeat(source) && source != seat ? m_pPlayers[source] : nullptr;
    CMahJongTile* pDiscard = m_pLastDiscardTile;
    if (!pSource || !pDiscard || pSource->GetDiscardTile(pSource->GetDiscardCount() - 1) != pDiscard ||
        !IsTileCode(claimed, false) || !pDiscard->HasCode(claimed) ||
        pPlayer->GetMeldCount() >= CMahJongPlayer::kMaxMelds) {
        Log("【CMahJongObj::%s】seat %d cannot claim tile(0x%03X)", name, seat, claimed & TileCode::kCodeMask);
        return nullptr;
    }

    // The first code naming the claimed tile takes the discard; the others
    // come from the claiming seat's hand.
    std::int32_t claimedAt = -1;
    std::uint32_t handCodes[4] = {};
    std::int32_t handAt[4] = {};
    std::int32_t nHand = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::uint32_t code = static_cast<std::uint32_t>(msg[first + k]);
        if (claimedAt < 0 && SameTile(code, claimed)) {
            claimedAt = k;
            continue;
        }
        if (!IsTileCode(code, false)) {
            claimedAt = -1;
            break;
        }
        handAt[nHand] = k;
        handCodes[nHand++] = code;
    }
    CMahJongTile* handTiles[4] = {};
    if (claimedAt < 0 || !PickHandTiles(pPlayer, handCodes, nHand, handTiles)) {
        Log("【CMahJongObj::%s】seat %d meld codes refused", name, seat);
        return nullptr;
    }
    TakeHandTiles(pPlayer, handCodes, nHand, handTiles);

    CMahJongTile* pPopped = pSource->PopDiscard();
    CMahJongTile* tiles[4] = {};
    tiles[claimedAt] = pPopped;
    for (std::int32_t k = 0; k < nHand; ++k)
        tiles[handAt[k]] = handTiles[k];

    switch (type) {
    case kMeldChow:
        for (std::int32_t k = 0; k < nHand; ++k)
            AddSeenCount(handCodes[k], 1);
        pPlayer->OnChi(pPopped, tiles, source);
        break;
    case kMeldPung:
        pPlayer->OnPeng(pPopped, tiles, source);
        AddSeenCount(claimed, 2);
        break;
    default:
        m_nLastKongSeat = seat;
        m_nLastKongFlags = msg[5];
        m_pLastKongTile = pPopped;
        m_nLastKongSource = source;
        pPlayer->OnGang(pPopped, tiles, 4, source);
        AddSeenCount(claimed, 3);
        break;
    }
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    return pPopped;
}

CMahJongTile* CMahJongObj::OnChi(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    return OnClaim(msg, msgWords, tilesOut, kMeldChow, "OnChi");
}

CMahJongTile* CMahJongObj::OnPeng(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    return OnClaim(msg, msgWords, tilesOut, kMeldPung, "OnPeng");
}

CMahJongTile* CMahJongObj::OnGang(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 10, "OnGang", seat))
        return nullptr;
    const std::int32_t flags = msg[5];
    if (!(flags & 0x03))
        return OnClaim(msg, msgWords, tilesOut, kMeldExposedKong, "OnGang");

    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    const bool added = (flags & 0x02) != 0;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    std::uint32_t codes[4] = {};
    const std::int32_t n = added ? 1 : 4;
    for (std::int32_t k = 0; k < n; ++k)
        codes[k] = added ? code : static_cast<std::uint32_t>(msg[6 + k]);
    CMahJongTile* tiles[4] = {};
    bool ok = true;
    for (std::int32_t k = 0; k < n; ++k)
        ok = ok && IsTileCode(codes[k], !added && !pPlayer->IsOwnSeat());
    if (added) {
        std::uint32_t suit = 0;
        std::uint32_t rank = 0;
        ok = ok && CMahJongTile::DecodeCode(code, suit, rank) && pPlayer->HasPengOf(suit, rank);
    } else {
        ok = ok && pPlayer->GetMeldCount() < CMahJongPlayer::kMaxMelds;
    }
    if (!ok || !PickHandTiles(pPlayer, codes, n, tiles)) {
        Log("【CMahJongObj::OnGang】seat %d kong tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    TakeHandTiles(pPlayer, codes, n, tiles);

    m_nLastKongSeat = seat;
    m_nLastKongFlags = flags;
    m_nLastKongSource = seat;
    if (added) {
        m_pLastKongTile = tiles[0];
        pPlayer->OnGang(tiles[0], tiles, 1, seat);
        AddSeenCount(code, 1);
    } else {
        m_pLastKongTile = nullptr;
        if (tiles[3]->IsHun())
            m_nHunKongSeat = seat;
        pPlayer->OnGang(nullptr, tiles, 4, seat);
        AddSeenCount(codes[0], 4);
    }
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    return nullptr;
}

// ---------------------------------------------------------------------------
// fans.dat from the server

int CMahJongObj::SaveFansBody(const void* body, std::int32_t bodyLength)
{
    if (!body || bodyLength < 8) {
        Log("【CMahJongObj::SaveFansFile】fan-list body of %d bytes refused", bodyLength);
        return 0;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(body);
    std::uint32_t version = 0;
    std::uint32_t checksum = 0;
    for (int i = 3; i >= 0; --i) {
        version = (version << 8) | bytes[i];
        checksum = (checksum << 8) | bytes[4 + i];
    }
    return SaveFansFile(version, checksum, bytes + 8, bodyLength - 8);
}

int CMahJongObj::SaveFansFile(std::uint32_t version, std::uint32_t checksum, const void* data, std::int32_t length)
{
    if (length < 0 || (!data && length > 0)) {
        Log("【CMahJongObj::SaveFansFile】fan list of %d bytes refused", length);
        return 0;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const std::int32_t sum = ByteSum(bytes, length);
    if (sum != static_cast<std::int32_t>(checksum)) {
        Log("【CMahJongObj::SaveFansFile】checksum %d does not match the file (%d), refused",
            static_cast<std::int32_t>(checksum), sum);
        return 0;
    }
    CFansIni ini;
    ini.Parse(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
    if (!HasAnyFanList(ini)) {
        Log("【CMahJongObj::SaveFansFile】fan list without any list refused");
        return 0;
    }

    const std::string path = GetFansPath();
    for (std::int32_t attempt = 0; attempt < kSaveTries; ++attempt) {
        try {
            Guard guard(m_Lock);
            if (WriteFileBytes(path, bytes, static_cast<std::size_t>(length)) &&
                (!m_pJudge || m_pJudge->LoadFanLists(path))) {
                m_nFansVersion = version;
                m_nFansChecksum = static_cast<std::int32_t>(checksum);
                return 1;
            }
        } catch (...) {
            Log("[exception]set fan tree");
            continue;
        }
        if (attempt + 1 < kSaveTries && m_nSaveRetryDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nSaveRetryDelayMs));
    }
    Log("【CMahJongObj::SaveFansFile】could not store %s after %d tries", path.c_str(), kSaveTries);
    return 0;
}
