// The ready-hand analysis: for each possible discard, the tiles that would
// then win and the points each would score.
#include <cstring>

#include "rules/MahJongJudge.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

namespace {

constexpr std::int32_t kFanFlowers = 80;
constexpr std::int32_t kFanNoWilds = 92;
constexpr std::int32_t kFanMeldedHand = 51;  // 全求人

// Fan evaluations one analysis of a hand with wild tiles may spend, about
// 12 ms: the hints run on the UI thread every turn. A check may take up to
// eight times its even share while the budget lasts, and every check keeps
// a floor that still finds whether its tile wins. Ordinary hands use a small
// part of it; only hands crowded into one suit, or with more than four wild
// tiles, reach it, and their later waits may then show a lower total.
constexpr std::int32_t kListenBudget = 24000;
constexpr std::int32_t kListenCheckFloor = 20;
constexpr std::int32_t kListenShareFactor = 8;

// Sets the per-check limit of the thread's win checks for one analysis.
class CListenLimitScope {
public:
    CListenLimitScope() : m_RScratch(CWinScratch::ForThisThread()) {}
    ~CListenLimitScope()
    {
        m_RScratch.listenLimit = 0;
        m_RScratch.listenWaitsKnown = false;
    }
    CListenLimitScope(const CListenLimitScope&) = delete;
    CListenLimitScope& operator=(const CListenLimitScope&) = delete;
    CWinScratch& Scratch() { return m_RScratch; }

private:
    CWinScratch& m_RScratch;
};

// Copies of a kind that the hand itself holds, in its tiles and its melds.
int CopiesHeld(const HandRecord& hand, const TileRecord& kind)
{
    int held = 0;
    for (std::int32_t i = 1; i < hand.tileCount; ++i)
        held += hand.tiles[i].SameType(kind) ? 1 : 0;
    return held + WinTiles::MeldCopies(hand, kind);
}

// The tiles of a hand without wild tiles whose slots from 1 on are in the
// order SortTiles gives, put in that order: the tile of slot 0 goes in
// ahead of the tiles of its kind, as the stable sort would put it.
void InsertLeading(const HandRecord& hand, TileRecord* sorted)
{
    const TileRecord& lead = hand.tiles[0];
    const std::int32_t leadKey = lead.suit * 16 + lead.rank;
    int out = 0;
    bool placed = false;
    for (std::int32_t i = 1; i < hand.tileCount; ++i) {
        const TileRecord& t = hand.tiles[i];
        if (!placed && t.suit * 16 + t.rank >= leadKey) {
            sorted[out++] = lead;
            placed = true;
        }
        sorted[out++] = t;
    }
    if (!placed)
        sorted[out] = lead;
}

}  // namespace

std::int32_t CMahJongJudge::AnalyzeListen(const HandRecord& callerHand,
                                          std::vector<ListenRec>& listenList)
{
    listenList.clear();
    // The analysis rearranges the tiles, so it works on its own copy; the
    // judge's current hand is given back when it ends, so that it never
    // points at that copy.
    HandRecord hand = callerHand;
    const HandRecord* const previousHand = m_pHand;
    struct CurrentHandRestore {
        const HandRecord*& slot;
        const HandRecord* saved;
        ~CurrentHandRestore() { slot = saved; }
    } restoreHand{m_pHand, previousHand};
    const std::int32_t n = hand.tileCount;
    if (n < 1 || n > kHandTiles || hand.meldCount < 0 || hand.meldCount > kHandMelds)
        return 2;
    // A waiting hand (a third plus one) holds its tiles from slot 1.
    const bool waiting = n % 3 == 1;
    if ((waiting && n + 1 > kHandTiles) || HasBadTile(waiting ? &hand.tiles[1] : hand.tiles, n))
        return 2;

    int firstCandidate = 0;
    int lastCandidate = 0;
    if (n % 3 == 1) {
        if (n + 1 > kHandTiles)
            return 2;
        SortTiles(&hand.tiles[1], n);
        hand.tiles[0] = TileRecord{kListenNoDiscard, kListenNoDiscard, kListenNoDiscard};
        hand.tileCount = n + 1;
    } else if (n % 3 == 2) {
        SortTiles(hand.tiles, n);
        lastCandidate = n - 1;
    } else {
        return 2;
    }

    // Every candidate hand has the same shape, and its tiles were checked
    // above: a shape the win check refuses is refused once, here.
    if (IsBadFrame(hand))
        return 2;

    int wild = 0;
    for (std::int32_t i = 0; i < hand.tileCount; ++i)
        wild += IsHunKind(hand.tiles[i].suit, hand.tiles[i].rank) ? 1 : 0;
    // The checks of a hand with wild tiles share the evaluation budget.
    int checksLeft = 0;
    if (wild > 0) {
        int discards = 0;
        for (int i = firstCandidate; i <= lastCandidate; ++i) {
            bool repeated = false;
            for (int j = firstCandidate; j < i; ++j)
                repeated = repeated || hand.tiles[j].SameType(hand.tiles[i]);
            if (!repeated && !IsHunKind(hand.tiles[i].suit, hand.tiles[i].rank))
                ++discards;
        }
        int kindsToTry = 0;
        for (std::int32_t k = 0; k < 34; ++k)
            kindsToTry += IsHunKind(GetKindCode(k).suit, GetKindCode(k).rank) ? 0 : 1;
        checksLeft = discards * kindsToTry;
    }
    std::int32_t budgetLeft = kListenBudget;
    CListenLimitScope limitScope;
    CWinScratch& scratch = limitScope.Scratch();
    // With nothing discarded the waiting tiles stay in order from slot 1.
    const bool restInOrder = waiting;

    std::int32_t code = 2;
    int recordOf[kHandTiles];  // the list entry made for each candidate, -1 for none
    FanResult result;
    for (int i = firstCandidate; i <= lastCandidate; ++i) {
        recordOf[i] = -1;
        const TileRecord discard = hand.tiles[i];
        if (IsHunKind(discard.suit, discard.rank))
            continue;
        ListenRec rec;
        std::memset(&rec, 0, sizeof(rec));
        rec.discardCode = discard.code;

        // A discard of a kind already analysed leaves the same hand: its
        // waits are those of the earlier discard.
        int earlier = -1;
        for (int j = firstCandidate; j < i && earlier < 0; ++j) {
            if (hand.tiles[j].SameType(discard))
                earlier = j;
        }
        if (earlier >= 0) {
            recordOf[i] = recordOf[earlier];
            if (recordOf[i] >= 0) {
                ListenRec copy = listenList[static_cast<std::size_t>(recordOf[i])];
                copy.discardCode = discard.code;
                listenList.push_back(copy);
            }
            continue;
        }

        const TileRecord slot0 = hand.tiles[0];
        hand.tiles[i] = slot0;  // slot 0 is free for the winning tile
        // Without wild tiles the kind counts tell which tiles the hand
        // waits on; only those are checked and scored, and the wait fans of
        // each check take them as they are.
        CKindCounts rest;
        bool counted = wild == 0;
        for (std::int32_t j = 1; j < hand.tileCount && counted; ++j)
            counted = rest.Add(hand.tiles[j]);
        const std::uint64_t waits = counted ? WaitKinds(hand, rest) : ~std::uint64_t(0);
        scratch.listenWaitsKnown = counted;
        scratch.listenWaits = waits;
        for (std::int32_t k = 0; k < 34; ++k) {
            if (!(waits >> k & 1))
                continue;
            const TileRecord& kind = GetKindCode(k);
            if (IsHunKind(kind.suit, kind.rank))
                continue;
            // With all four copies in this hand the kind cannot come.
            if (!counted && CopiesHeld(hand, kind) >= 4)
                continue;
            hand.tiles[0] = kind;
            if (wild > 0) {
                const std::int32_t checks = checksLeft > 0 ? checksLeft : 1;
                std::int32_t share = budgetLeft / checks * kListenShareFactor;
                const std::int32_t keep = budgetLeft - kListenCheckFloor * (checks - 1);
                if (share > keep)
                    share = keep;
                scratch.listenLimit = share > kListenCheckFloor ? share : kListenCheckFloor;
            }
            scratch.evaluations = 0;
            std::int32_t r;
            if (counted) {
                // Without wild tiles the tiles need only putting in order
                // and the counts only the new tile.
                TileRecord sorted[kHandTiles];
                if (restInOrder) {
                    InsertLeading(hand, sorted);
                } else {
                    std::memcpy(sorted, hand.tiles, sizeof(TileRecord) * static_cast<std::size_t>(hand.tileCount));
                    SortTiles(sorted, hand.tileCount);
                }
                CKindCounts with = rest;
                with.Add(k);
                r = CheckSortedWin(hand, sorted, &with, result);
            } else {
                r = CheckWin(hand, result);
            }
            --checksLeft;
            budgetLeft -= scratch.evaluations;
            if (r == 1 && code == 2)
                code = 1;
            if (r != 0)
                continue;
            // What the hand scores toward the minimum: without its flowers
            // and 无混 and, when asked, without 全求人.
            std::int32_t reduced = result.total - GetFanEntry(kFanNoWilds).points * result.counts[kFanNoWilds] -
                                   GetFanEntry(kFanFlowers).points * result.counts[kFanFlowers];
            if (m_nListenNoQuanQiuRen != 0)
                reduced -= GetFanEntry(kFanMeldedHand).points * result.counts[kFanMeldedHand];
            if (reduced < hand.minPoints) {
                if (code == 2)
                    code = 1;
                continue;
            }
            code = 0;
            rec.waits[rec.count].code = kind.code;
            rec.waits[rec.count].points = result.total;
            ++rec.count;
        }
        hand.tiles[0] = slot0;
        hand.tiles[i] = discard;
        if (rec.count > 0) {
            recordOf[i] = static_cast<int>(listenList.size());
            listenList.push_back(rec);
        }
    }
    return code;
}
