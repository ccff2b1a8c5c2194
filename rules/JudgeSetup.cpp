// The judge object, its set-up from fans.dat, its wild-tile settings and the
// statistics blocks that the fan predicates read.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "rules/FanTable.h"
#include "rules/FansIni.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongJudge.h"
#include "rules/TileCode.h"

// The fan lists stay empty until LoadFanLists runs, and no tile is wild until SetRuleFlags chooses
// mode 1 or 2.
CMahJongJudge::CMahJongJudge(std::int32_t extraFans)
    : m_nReserved(0),
      m_nExtraFans(extraFans),
      m_nHunMode(0),
      m_nHunValue(static_cast<std::int32_t>(kNoHunValue)),
      m_HandStats{},
      m_nOfficialFans(kOfficialFans),
      m_nHandSize(kHandTiles),
      m_nGroups(5),
      m_FanTable{},
      m_pHand(nullptr),
      m_WorkStats{},
      m_MeldStats{},
      m_Countable{},
      m_KindCodes{},
      m_nListenNoQuanQiuRen(0),
      m_strFansPath("fans.dat"),
      m_pLog(nullptr)
{
    // The table is complete from the start, so a list read before Init is
    // checked against it as well.
    FillFanTable();
    FillKindCodes();
}

CMahJongJudge::~CMahJongJudge() = default;

void CMahJongJudge::Log(const char* format, ...) const
{
    std::va_list args;
    va_start(args, format);
    CLogFile::LogV(m_pLog, format, args);
    va_end(args);
}

// Restores the official sizes and reloads the lists, but keeps the extra-fan flag and the wild
// settings. The fan table must be filled before LoadFanLists, which looks up each id's predicate
// in it. Returns 0 when no list has a value.
int CMahJongJudge::Init()
{
    m_nOfficialFans = kOfficialFans;
    m_nHandSize = kHandTiles;
    m_nGroups = 5;
    FillFanTable();
    FillKindCodes();
    return LoadFanLists(m_strFansPath) ? 1 : 0;
}

// Kinds 0-26 are three suits of nine ranks, 27-30 are suit 3 and 31 onwards suit 4, with ranks
// counted from 0. Kind 20 becomes suit 2, rank 2; kind 32 becomes suit 4, rank 1.
void CMahJongJudge::FillKindCodes()
{
    for (std::int32_t kind = 0; kind < TileCode::kPlayingKinds; ++kind) {
        std::int32_t suit = kind < 27 ? kind / 9 : (kind < 31 ? 3 : 4);
        std::int32_t rank = kind < 27 ? kind % 9 : (kind < 31 ? kind - 27 : kind - 31);
        m_KindCodes[kind].suit = suit;
        m_KindCodes[kind].rank = rank;
        m_KindCodes[kind].code = static_cast<std::int32_t>(TileCode::Make(static_cast<std::uint32_t>(suit),
                                                                         static_cast<std::uint32_t>(rank),
                                                                         TileCode::kGenericCopy));
    }
}

// Leaves m_nHunValue alone, although its meaning depends on the mode: a suit in mode 1, a tile
// code in mode 2. A caller that changes the mode must set a matching value with SetHunTile.
void CMahJongJudge::SetRuleFlags(std::int32_t extraFans, std::int32_t wildMode)
{
    m_nExtraFans = extraFans;
    m_nHunMode = wildMode;
}

void CMahJongJudge::SetHunTile(std::int32_t value)
{
    m_nHunValue = value;
}

// A wild value of 0 means no wild tile in either mode. Mode 1 looks at the suit alone; mode 2
// compares codes under kKindMask, so the copy number does not matter.
bool CMahJongJudge::IsHunTile(const TileRecord& record) const
{
    switch (m_nHunMode) {
    case 1:
        return m_nHunValue != 0 && record.suit == m_nHunValue;
    case 2:
        // Code 0 is ruled out first, since its masked value would equal that of a wild tile of
        // suit 0, rank 0.
        return m_nHunValue != 0 && record.code != 0 &&
               (record.code & TileCode::kKindMask) == (m_nHunValue & TileCode::kKindMask);
    default:
        return false;
    }
}

// The same rule for a bare code. Here code 0 is refused in mode 1 as well, where IsHunTile would
// go by the record's suit.
bool CMahJongJudge::IsHunCode(std::uint32_t code) const
{
    if (code == 0)
        return false;
    switch (m_nHunMode) {
    case 1:
        return m_nHunValue != 0 && TileCode::SuitOf(code) == static_cast<std::uint32_t>(m_nHunValue);
    case 2:
        return m_nHunValue != 0 &&
               (code & TileCode::kKindMask) == (static_cast<std::uint32_t>(m_nHunValue) & TileCode::kKindMask);
    default:
        return false;
    }
}

// Writes suit and rank but not the code; a kind out of range leaves the record untouched. With a
// non-zero count it also moves one tile in m_WorkStats from the wild count to the given kind, so
// that block must already hold the hand's counts.
void CMahJongJudge::FillTileRecord(TileRecord& record, std::int32_t kind, int count)
{
    if (kind < 0 || kind >= TileCode::kPlayingKinds)
        return;
    record.suit = m_KindCodes[kind].suit;
    record.rank = m_KindCodes[kind].rank;
    if (!count)
        return;
    const std::int32_t suit = record.suit;
    m_WorkStats.kindCount[kind] += 1;
    // Tested before the suit total grows, so a suit is added to suitsPresent on its first tile and
    // not again.
    if (m_WorkStats.suitTiles[suit] == 0)
        m_WorkStats.suitsPresent += 1;
    m_WorkStats.suitTiles[suit] += 1;
    m_WorkStats.wildCount -= 1;
}

int CMahJongJudge::GetFanName(std::int32_t id, char* name, std::size_t nameSize, char* points,
                              std::size_t pointsSize) const
{
    // This lookup also guards the index into m_FanTable below.
    const FanInfo* info = GetFanInfo(id);
    if (!info)
        return 0;
    // A null or zero-sized buffer is skipped and the call still returns 1, so a caller can ask for
    // the name or the points alone.
    if (name && nameSize > 0)
        std::snprintf(name, nameSize, "%s", info->name);
    if (points && pointsSize > 0)
        std::snprintf(points, pointsSize, "%d番", m_FanTable[id].points);
    return 1;
}

// Moves p past the token on success and on failure alike, so a caller can go on after -1; value
// changes only on 1. The text "12 x7" gives 1 with 12, then -1, then 0. Only blanks and tabs
// separate tokens, so "3,4" is one bad token.
int CMahJongJudge::ParseNextInt(const char*& p, std::int32_t& value)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return 0;
    const char* token = p;
    while (*p != '\0' && *p != ' ' && *p != '\t')
        ++p;
    const std::size_t length = static_cast<std::size_t>(p - token);
    // Nine digits reach at most 999999999, which fits in 32 bits, so the loop below cannot
    // overflow. Longer tokens fail even when they start with zeros.
    if (length > 9)
        return -1;
    std::int32_t parsed = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (token[i] < '0' || token[i] > '9')
            return -1;
        parsed = parsed * 10 + (token[i] - '0');
    }
    value = parsed;
    return 1;
}

// Rebuilds every list from the file, keeping the order and the repeats of the ids. The result
// tells whether some list had a non-empty value, even if all its ids were then skipped.
bool CMahJongJudge::LoadFanLists(const std::string& path)
{
    CFansIni ini;
    // The result is not needed: after a failed read each value is empty, so the lists end up
    // cleared and the method returns false.
    ini.Load(path);
    bool anyValue = false;
    for (std::int32_t mode = 0; mode < kFanModes; ++mode) {
        for (std::int32_t colour = 0; colour < kFanColors; ++colour) {
            // Lists lie mode by mode, six colours each: mode 2, colour 3 is list 15.
            std::vector<std::int32_t>& list = m_FanLists[mode * kFanColors + colour];
            list.clear();
            char section[16];
            char key[16];
            std::snprintf(section, sizeof(section), "mode%d", mode);
            std::snprintf(key, sizeof(key), "color%d", colour);
            const std::string value = ini.GetString(section, key);
            if (value.empty())
                continue;
            anyValue = true;
            const char* p = value.c_str();
            std::int32_t id = 0;
            for (;;) {
                const int got = ParseNextInt(p, id);
                if (got == 0)
                    break;
                if (got < 0) {
                    Log("[fans.dat] %s %s: token is not a fan id, skipped", section, key);
                    continue;
                }
                // ParseNextInt accepts digits alone, so id cannot be negative and the upper bound
                // is enough. The bound must come before the table access.
                if (id >= kFanCount || !m_FanTable[id].predicate) {
                    Log("[fans.dat] %s %s: fan %d cannot be evaluated from a list, skipped", section, key, id);
                    continue;
                }
                list.push_back(id);
            }
        }
    }
    return anyValue;
}

// An index out of range gives a shared empty list. Otherwise the reference is to the judge's own
// list, whose contents change with the next LoadFanLists.
const std::vector<std::int32_t>& CMahJongJudge::GetFanList(std::int32_t index) const
{
    static const std::vector<std::int32_t> empty;
    return (index >= 0 && index < kFanLists) ? m_FanLists[index] : empty;
}

// An id out of range gives an entry with 0 points and null predicate and recorder, so test the
// pointers before calling through them.
const FanTableEntry& CMahJongJudge::GetFanEntry(std::int32_t id) const
{
    static const FanTableEntry none{};
    return (id >= 0 && id < kFanCount) ? m_FanTable[id] : none;
}

const TileRecord& CMahJongJudge::GetKindCode(std::int32_t kind) const
{
    static const TileRecord none{};
    return (kind >= 0 && kind < TileCode::kPlayingKinds) ? m_KindCodes[kind] : none;
}

namespace {

// Sums up a filled block; `tiles` false for a block that books groups
// alone, whose tile counts all stay 0.
void Finish(JudgeStats& block, bool tiles = true)
{
    // Both suit counts are worked out afresh from the suit totals, so this runs after the last
    // tile or group is booked.
    block.suitsPresent = 0;
    block.tileSuitsPresent = 0;
    for (std::int32_t suit = 0; suit < 5; ++suit) {
        block.suitsPresent += block.suitTiles[suit] > 0 ? 1 : 0;
        block.tileSuitsPresent += block.tileSuitTiles[suit] > 0 ? 1 : 0;
    }
    block.tileKinds = 0;
    for (std::int32_t kind = 0; tiles && kind < TileCode::kKindCount; ++kind)
        block.tileKinds += block.tileKindCount[kind] > 0 ? 1 : 0;
}

// Books a group of tiles of one kind; false for a kind outside the tables.
bool AddKind(JudgeStats& block, std::int32_t suit, std::int32_t rank, std::int32_t n)
{
    const std::int32_t kind = TileKindIndex(suit, rank);
    if (kind >= TileCode::kKindCount)
        return false;
    block.kindCount[kind] += n;
    return true;
}

void AddSuit(JudgeStats& block, std::int32_t suit, std::int32_t n)
{
    // Other suits have no slot in the five-element array and are ignored.
    if (suit >= 0 && suit < 5)
        block.suitTiles[suit] += n;
}

}  // namespace

// Fills block from loose tiles plus the declared melds of m_pHand, which must be the hand the
// tiles belong to. Loose tiles go into both the general and the tile-only counts, melds into the
// general ones alone. With 11 loose tiles and a kong, the kong adds 4 to its kind and 3 to its
// suit.
void CMahJongJudge::CountTileStats(const TileRecord* tiles, std::int32_t n, JudgeStats& block)
{
    block = JudgeStats{};
    block.noExposedChow = 1;
    if (n < 0)
        n = 0;
    if (n > kHandTiles)
        n = kHandTiles;
    for (std::int32_t i = 0; tiles && i < n; ++i) {
        const TileRecord& tile = tiles[i];
        if (IsHunTile(tile)) {
            block.wildCount += 1;
            continue;
        }
        const std::int32_t kind = TileKindIndex(tile.suit, tile.rank);
        if (kind >= TileCode::kKindCount)
            continue;
        block.kindCount[kind] += 1;
        block.tileKindCount[kind] += 1;
        // A kind beyond the five suits stays in the kind counts but adds to no suit total.
        if (tile.suit < 5) {
            block.suitTiles[tile.suit] += 1;
            block.tileSuitTiles[tile.suit] += 1;
        }
    }
    // A full set of loose tiles leaves no room for melds, so they are read only when tiles are
    // missing.
    if (n < m_nHandSize && m_pHand) {
        std::int32_t melds = m_pHand->meldCount;
        if (melds > kHandMelds)
            melds = kHandMelds;
        for (std::int32_t m = 0; m < melds; ++m) {
            const MeldRecord& meld = m_pHand->melds[m];
            const TileRecord& first = meld.tiles[0];
            switch (meld.type) {
            case kMeldChow:
                for (const TileRecord& tile : {meld.tiles[0], meld.tiles[1], meld.tiles[2]})
                    AddKind(block, tile.suit, tile.rank, 1);
                block.noExposedChow = 0;
                break;
            case kMeldPung:
                AddKind(block, first.suit, first.rank, 3);
                break;
            case kMeldExposedKong:
            case kMeldConcealedKong:
                AddKind(block, first.suit, first.rank, 4);
                break;
            default:
                // Continues the meld loop, so a meld of another type adds nothing to the suit
                // totals either.
                continue;
            }
            AddSuit(block, first.suit, 3);
        }
    }
    Finish(block);
}

// Books the groups of one decomposition. CountTileStats must have filled m_HandStats first,
// because noExposedChow is copied from it; stats must be a different block, as it is cleared
// before that copy.
void CMahJongJudge::CountMeldStats(const MeldRecord* melds, MeldStats& meldStats, JudgeStats& stats)
{
    meldStats = MeldStats{};
    stats = JudgeStats{};
    stats.noExposedChow = m_HandStats.noExposedChow;
    for (std::int32_t g = 0; melds && g < m_nGroups && g < kHandMelds; ++g) {
        const MeldRecord& group = melds[g];
        const std::int32_t suit = group.tiles[0].suit;
        const std::int32_t rank = group.tiles[0].rank;
        switch (group.type) {
        case kMeldChow:
            meldStats.chowCount += 1;
            // The first tile must be the lowest of the chow, as its rank picks the slot. A chow
            // spans three of nine ranks, so it starts at rank 6 at the latest.
            if (suit >= 0 && suit < 3 && rank >= 0 && rank < 7)
                meldStats.chow[suit][rank] += 1;
            for (std::int32_t i = 0; i < 3; ++i)
                AddKind(stats, group.tiles[i].suit, group.tiles[i].rank, 1);
            AddSuit(stats, suit, 3);
            break;
        case kMeldPung:
        case kMeldExposedKong:
        case kMeldConcealedKong:
            meldStats.pungCount += 1;
            if (suit >= 0 && suit < 5 && rank >= 0 && rank < 9)
                meldStats.pung[suit][rank] += 1;
            // A kong adds 4 to its kind but 3 to its suit, so four sets and a pair always total 14
            // across the suits.
            AddKind(stats, suit, rank, group.type == kMeldPung ? 3 : 4);
            AddSuit(stats, suit, 3);
            break;
        case kMeldPair:
            AddKind(stats, suit, rank, 2);
            AddSuit(stats, suit, 2);
            break;
        // Counts towards kinds and suits but is neither a chow nor a pung in meldStats. The whole
        // group is booked under the suit of its first tile.
        case kMeldKnitted:
            for (std::int32_t i = 0; i < 3; ++i)
                AddKind(stats, group.tiles[i].suit, group.tiles[i].rank, 1);
            AddSuit(stats, suit, 3);
            break;
        default:
            break;
        }
    }
    // No loose tiles were booked here, so the tile-only fields stay 0.
    Finish(stats, false);
}
