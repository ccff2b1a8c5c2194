// The plain records exchanged between the table model, the judge, the game
// client core and the fan calculator. Every field is a 32-bit word; the
// layouts are fixed word by word and pinned below.
#pragma once

#include <cstddef>
#include <cstdint>

struct TileRecord {
    std::int32_t code;   // tile code, 0 = empty
    std::int32_t suit;   // 0-6
    std::int32_t rank;   // 0-based

    bool SameType(const TileRecord& other) const
    {
        return suit == other.suit && rank == other.rank;
    }
};

enum MeldType : std::int32_t {
    kMeldChow = 1,           // ascending, tiles 0-2
    kMeldPung = 2,           // tiles 0-2
    kMeldPair = 3,           // judge only, tiles 0-1
    kMeldExposedKong = 4,    // melded or added kong, tiles 0-3
    kMeldConcealedKong = 5,  // tiles 0-3
    kMeldKnitted = 6,        // r, r+3, r+6 of one suit, judge only
    kMeldWildGroup = 7,      // three unassigned wild tiles, judge only
};

struct MeldRecord {
    TileRecord tiles[4];
    std::int32_t type;
};

// Win flags, HandRecord::winFlags and FanResult::winFlags.
enum WinFlag : std::int32_t {
    kWinOwnKong = 0x001,        // the last kong was the winner's own
    kWinRobKong = 0x002,        // the last kong was another seat's
    kWinKindExhausted = 0x004,  // the winning tile's kind is exhausted
    kWinWallEnd = 0x008,
    kWinSelfDrawn = 0x010,
    kWinBankerFirst = 0x020,    // the banker wins in its first turn
    kWinFirstSelfDraw = 0x040,  // another seat wins self-drawn in its first turn
    kWinFirstDiscard = 0x080,   // another seat wins on a discard in its first turn
    kWinListenFirst = 0x100,    // listen state 2
    kWinClientFlag = 0x200,     // set by the game client core
    kWinListen = 0x400,         // a listen is declared
    kWinAfterKongDraw = 0x800,  // another seat's tile right after a draw of kind 4
};

constexpr std::int32_t kHandTiles = 14;
constexpr std::int32_t kHandMelds = 6;
constexpr std::int32_t kHandFlowers = 8;

struct HandRecord {
    TileRecord tiles[kHandTiles];     // slot 0 = the tile just drawn or claimed
    std::int32_t tileCount;           // slot 0 included when present
    MeldRecord melds[kHandMelds];     // exposed melds and declared kongs
    std::int32_t meldCount;
    TileRecord flowers[kHandFlowers];
    std::int32_t flowerCount;         // also the count of fan 80
    std::int32_t exposedKongCount;    // melds of type 4
    std::int32_t concealedKongCount;  // melds of type 5
    std::int32_t winFlags;
    std::int32_t minPoints;           // before flower points
    std::int32_t roundWindCode;       // 0x300 + 0x10 * wind
    std::int32_t seatWindCode;
};

constexpr std::int32_t kFanCountSlots = 128;
constexpr std::int32_t kFanCount = 101;   // ids 0-100

struct FanResult {
    std::int32_t total;
    std::int32_t counts[kFanCountSlots];  // count of fan id i in counts[i]
    std::int32_t shapeKind;               // 0, 5, 6, 7, 8
    MeldRecord melds[kHandMelds];         // exposed melds first, the pair last
    TileRecord tiles[kHandTiles];         // wild tiles with their assigned kind
    std::int32_t groupCount;              // 5 or 14
    std::int32_t winCode;                 // caller
    TileRecord flowers[kHandFlowers];     // caller
    std::int32_t flowerCount;             // caller
    std::int32_t roundWindCode;           // caller
    std::int32_t seatWindCode;            // caller
    std::int32_t exposedMeldCount;        // judge
    std::int32_t winFlags;                // caller, a copy of HandRecord::winFlags
};

struct FanHit {
    std::int32_t id;         // 0-100
    std::int32_t points;
    std::int32_t codes[16];  // 0 beyond count
    std::int32_t count;      // 0-16
};

constexpr std::int32_t kListenNoDiscard = 0xCCCC;

struct ListenWait {
    std::int32_t code;    // winning kind code, copy 15
    std::int32_t points;  // total points
};

struct ListenRec {
    std::int32_t discardCode;  // kListenNoDiscard when nothing is discarded
    std::int32_t count;        // 0-34
    ListenWait waits[34];
};

struct TileKindEntry {
    std::int32_t suit;
    std::int32_t rank;
    std::int32_t used;
    std::int32_t copies;  // 4, 1 for flowers and seasons, 0 when left out
};

// Rule flags, MahJongInitParam::ruleFlags: the tile sets in the wall.
enum RuleFlag : std::int32_t {
    kRuleCharacters = 0x01,
    kRuleBamboos = 0x02,
    kRuleDots = 0x04,
    kRuleWinds = 0x08,
    kRuleDragons = 0x10,
    kRuleFlowers = 0x20,
    kRuleSeasons = 0x40,
};

constexpr std::int32_t kMaxPlayers = 4;

struct MahJongInitParam {
    std::int32_t reserved0;
    std::int32_t playerCount;  // at most 4
    std::int32_t ruleFlags;
    std::int32_t reserved3;
    std::int32_t dealTake;     // half the tiles taken per deal step
    std::int32_t dealRounds;
    std::int32_t reserved6;
    std::int32_t wildMode;     // 0 none, 1 suit, 2 kind
    // The send interface travels beside the record (a pointer does not fit a
    // 32-bit word on 64-bit builds); this word is copied and never read.
    std::int32_t sendWord;
    std::int32_t reserved9;
};

static_assert(sizeof(TileRecord) == 3 * 4, "TileRecord layout");
static_assert(sizeof(MeldRecord) == 13 * 4, "MeldRecord layout");
static_assert(sizeof(HandRecord) == 153 * 4, "HandRecord layout");
static_assert(offsetof(HandRecord, tileCount) == 42 * 4, "HandRecord layout");
static_assert(offsetof(HandRecord, meldCount) == 121 * 4, "HandRecord layout");
static_assert(offsetof(HandRecord, flowerCount) == 146 * 4, "HandRecord layout");
static_assert(offsetof(HandRecord, winFlags) == 149 * 4, "HandRecord layout");
static_assert(offsetof(HandRecord, seatWindCode) == 152 * 4, "HandRecord layout");
static_assert(sizeof(FanResult) == 281 * 4, "FanResult layout");
static_assert(offsetof(FanResult, shapeKind) == 129 * 4, "FanResult layout");
static_assert(offsetof(FanResult, melds) == 130 * 4, "FanResult layout");
static_assert(offsetof(FanResult, tiles) == 208 * 4, "FanResult layout");
static_assert(offsetof(FanResult, groupCount) == 250 * 4, "FanResult layout");
static_assert(offsetof(FanResult, winCode) == 251 * 4, "FanResult layout");
static_assert(offsetof(FanResult, flowerCount) == 276 * 4, "FanResult layout");
static_assert(offsetof(FanResult, exposedMeldCount) == 279 * 4, "FanResult layout");
static_assert(offsetof(FanResult, winFlags) == 280 * 4, "FanResult layout");
static_assert(sizeof(FanHit) == 19 * 4, "FanHit layout");
static_assert(offsetof(FanHit, count) == 18 * 4, "FanHit layout");
static_assert(sizeof(ListenRec) == 70 * 4, "ListenRec layout");
static_assert(sizeof(TileKindEntry) == 4 * 4, "TileKindEntry layout");
static_assert(sizeof(MahJongInitParam) == 10 * 4, "MahJongInitParam layout");
static_assert(offsetof(MahJongInitParam, wildMode) == 7 * 4, "MahJongInitParam layout");
