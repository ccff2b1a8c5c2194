/*
 * Keeps one player's tiles in hand, melds, discards and flowers, along with the score, the state
 * bits and the profile texts. The On... methods apply a game event by combining the list methods:
 * a discard, for example, leaves the hand and then joins the discards. Code that changes or
 * searches these lists runs under the player's recursive lock, so one such method can call
 * another. Lists hold plain tile pointers, which are moved or cleared here but not deleted. The
 * drawn-tile mark goes with a hand of 3k + 2 tiles and decides what is discarded automatically and
 * what goes first in the hand record.
 */
#include "rules/MahJongPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/GbkText.h"
#include "rules/MahJongTile.h"
#include "rules/TileCode.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// SetMood falls back on this when it gets a null or empty text.
constexpr char kDefaultMood[] = "我就喜欢玩青檀麻将!";

// Copies at most size-1 bytes of GBK text as whole characters, and always
// terminates.
void CopyGbk(char* dest, std::size_t size, const char* source, std::size_t sourceLimit)
{
    // The limit is the size of the source field, so a field filled to its last byte without a
    // terminator is not read past its end.
    const std::size_t n = kel::GbkWholePrefix(source, strnlen(source, sourceLimit), size - 1);
    std::memcpy(dest, source, n);
    // Clearing the whole rest terminates the text and leaves nothing of a longer earlier one
    // behind.
    std::memset(dest + n, 0, size - n);
}

}  // namespace

CMahJongPlayer::CMahJongPlayer(std::int32_t seat, std::int32_t playerCount)
{
    ClearAll(seat, playerCount);
    m_bOwnSeat = 0;
}

CMahJongPlayer::~CMahJongPlayer() = default;

// Resets the player completely, including name, scores and seat. ResetHand is the smaller reset
// between hands.
void CMahJongPlayer::ClearAll(std::int32_t seat, std::int32_t playerCount)
{
    Guard guard(m_Lock);
    std::memset(m_szUserName, 0, sizeof(m_szUserName));
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_nInfo, 0, sizeof(m_nInfo));
    m_nSeat = seat;
    // Slots run opposite to seats: with four players seat 0 gets slot 3 and seat 3 gets slot 0.
    // The game object finds neighbours by this slot.
    m_nTableSlot = playerCount - seat - 1;
    // -1 means no wind yet; FillHandRecord then writes wind code 0.
    m_nSeatWind = -1;
    m_nClaimMask = 0;
    ClearHandLists();
    m_nWallStacks = 0;
    m_nPendingOp = 0;
    m_nState = 0;
    m_bOwnSeat = 0;
    m_nScoreTotal = 0;
    m_nNewValue = 0;
    m_nWins = 0;
    m_nLosses = 0;
    m_nDraws = 0;
    m_nPendingValue = -1;
    std::memset(m_nMoreInfo, 0, sizeof(m_nMoreInfo));
    m_nMoodId = -1;
    std::memset(m_szMoodText, 0, sizeof(m_szMoodText));
    m_nFlowerKind = 0;
    m_nFlowerHealth = 0;
    m_nFlowerMaximum = 0;
    m_nReservedId = -1;
    m_bInfoSet = 0;
}

// Takes no lock itself, so the caller must hold it, as ClearAll and ResetHand do. Pointers past
// the counts are cleared too, because meld readers take a null as an unused slot.
void CMahJongPlayer::ClearHandLists()
{
    std::fill(std::begin(m_pHand), std::end(m_pHand), nullptr);
    m_nHandCount = 0;
    m_pDrawnTile = nullptr;
    for (auto& meld : m_pMelds)
        std::fill(std::begin(meld), std::end(meld), nullptr);
    std::fill(std::begin(m_nMeldTypes), std::end(m_nMeldTypes), 0);
    m_nMeldCount = 0;
    std::fill(std::begin(m_pDiscards), std::end(m_pDiscards), nullptr);
    m_nDiscardCount = 0;
    std::fill(std::begin(m_pFlowers), std::end(m_pFlowers), nullptr);
    m_nFlowerCount = 0;
    m_nListenState = 0;
    m_bSelfDrawOnly = 0;
    m_bKongAllowed = 0;
    m_nChiStreak = 0;
    m_nPengStreak = 0;
    m_nKongStreak = 0;
    m_nDiscardsMade = 0;
}

// GetWinFlags reads the state as 1 or 2 for listening, and GetAutoDiscardTile takes 0 as not
// listening. The two options are applied by CheckListenRule.
void CMahJongPlayer::SetListenState(std::int32_t state, std::int32_t selfDrawOnly, std::int32_t kongAllowed)
{
    m_nListenState = state;
    m_bSelfDrawOnly = selfDrawOnly;
    m_bKongAllowed = kongAllowed;
}

void CMahJongPlayer::Reinit(std::int32_t seat, std::int32_t playerCount)
{
    ClearAll(seat, playerCount);
}

// Seat, wind, names, scores and claim mask survive this reset.
void CMahJongPlayer::ResetHand()
{
    Guard guard(m_Lock);
    ClearHandLists();
    m_nPendingValue = -1;
}

std::int32_t CMahJongPlayer::ReservedOp()
{
    return 0;
}

bool CMahJongPlayer::IsWild(const CMahJongTile* pTile) const
{
    return pTile && pTile->IsHun();
}

// Offers the drawn tile, or the last one in the hand when none is marked. A player who is not
// listening keeps a wild tile if possible, and the first ordinary tile goes instead. A hand of
// nothing but wild tiles still gives up a wild one, and an empty hand gives null.
CMahJongTile* CMahJongPlayer::GetAutoDiscardTile()
{
    Guard guard(m_Lock);
    CMahJongTile* pTile = m_pDrawnTile;
    if (!pTile && m_nHandCount > 0)
        pTile = m_pHand[m_nHandCount - 1];
    if (IsWild(pTile) && m_nListenState == 0) {
        for (std::int32_t i = 0; i < m_nHandCount; ++i) {
            if (!IsWild(m_pHand[i]))
                return m_pHand[i];
        }
    }
    return pTile;
}

int CMahJongPlayer::OnFlower(CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    // Room is checked before the tile leaves the hand; otherwise a full flower list would lose it
    // from both.
    if (!pTile || m_nFlowerCount >= kMaxFlowers)
        return 0;
    if (!RemoveHandTile(pTile))
        return 0;
    return AddFlower(pTile);
}

// Drawing ends the chi and peng streaks. Kind 4 leaves the kong streak running, so kongs linked by
// such draws go on counting; a refused tile changes nothing.
int CMahJongPlayer::OnDraw(CMahJongTile* pTile, std::int32_t drawKind)
{
    Guard guard(m_Lock);
    if (!AddHandTile(pTile))
        return 0;
    m_nChiStreak = 0;
    m_nPengStreak = 0;
    if (drawKind != 4)
        m_nKongStreak = 0;
    return 1;
}

int CMahJongPlayer::OnDiscard(CMahJongTile* pTile, std::int32_t /*passedOn*/)
{
    Guard guard(m_Lock);
    // Tested before the removal, so the AddDiscard below cannot fail and drop the tile.
    if (!pTile || m_nDiscardCount >= kMaxDiscards)
        return 0;
    if (!RemoveHandTile(pTile))
        return 0;
    AddDiscard(pTile);
    m_nDiscardsMade += 1;
    return 1;
}

int CMahJongPlayer::OnChi(CMahJongTile* /*pClaimed*/, CMahJongTile* const* tiles, std::int32_t /*source*/)
{
    return TakeMeld(kMeldChow, tiles, 3);
}

int CMahJongPlayer::OnPeng(CMahJongTile* /*pClaimed*/, CMahJongTile* const* tiles, std::int32_t /*source*/)
{
    return TakeMeld(kMeldPung, tiles, 3);
}

// A null claimed tile makes the kong concealed. With a claimed tile and n = 1, AddMeld turns an
// existing pung into a kong.
int CMahJongPlayer::OnGang(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t n, std::int32_t /*source*/)
{
    return TakeMeld(pClaimed ? kMeldExposedKong : kMeldConcealedKong, tiles, n);
}

// Records the meld and the streaks but takes nothing out of the hand; RemoveHandTile is a separate
// step. Two pungs in a row give a peng streak of 2, and a chow after them resets it to 0 and
// starts the chi streak at 1. A refused meld leaves the streaks alone.
int CMahJongPlayer::TakeMeld(std::int32_t type, CMahJongTile* const* tiles, std::int32_t n)
{
    Guard guard(m_Lock);
    if (AddMeld(type, tiles, n) < 0)
        return 0;
    // A meld runs on the streak of its own kind and ends the other two.
    const bool chow = type == kMeldChow;
    const bool pung = type == kMeldPung;
    m_nChiStreak = chow ? m_nChiStreak + 1 : 0;
    m_nPengStreak = pung ? m_nPengStreak + 1 : 0;
    m_nKongStreak = !chow && !pung ? m_nKongStreak + 1 : 0;
    return 1;
}

// Each pair changes at most one tile, so two equal tiles need two entries. Pairs are applied in
// order to the updated hand: a tile just given newCodes[0] can match oldCodes[1]. The result may
// therefore be less than n, and the hand is not sorted again.
int CMahJongPlayer::ReplaceHandCodes(const std::uint32_t* oldCodes, const std::uint32_t* newCodes, std::int32_t n)
{
    if (!oldCodes || !newCodes)
        return 0;
    Guard guard(m_Lock);
    int replaced = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        for (std::int32_t i = 0; i < m_nHandCount; ++i) {
            if (m_pHand[i] && m_pHand[i]->GetCode() == oldCodes[k]) {
                m_pHand[i]->SetCode(newCodes[k]);
                ++replaced;
                break;
            }
        }
    }
    return replaced;
}

int CMahJongPlayer::AddHandTile(CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    if (!pTile || m_nHandCount >= kMaxHand)
        return 0;
    m_pHand[m_nHandCount++] = pTile;
    // Each meld stands for three tiles, so a hand that must discard holds 14, 11, 8, 5 or 2. Going
    // from 13 to 14 marks the new tile as drawn; going from 12 to 13 marks none.
    m_pDrawnTile = (m_nHandCount % 3 == 2) ? pTile : nullptr;
    return 1;
}

// Compares pointers, not codes, so of two equal tiles exactly the given one goes. The rest keep
// their order, which position lookups in FindHandTile depend on. A null or foreign tile gives 0.
int CMahJongPlayer::RemoveHandTile(CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    for (std::int32_t i = 0; pTile && i < m_nHandCount; ++i) {
        if (m_pHand[i] != pTile)
            continue;
        std::copy(m_pHand + i + 1, m_pHand + m_nHandCount, m_pHand + i);
        m_pHand[--m_nHandCount] = nullptr;
        if (m_pDrawnTile == pTile)
            m_pDrawnTile = nullptr;
        return 1;
    }
    return 0;
}

// Returns the index of the meld, or -1 with nothing changed. A pair is not accepted as a meld.
std::int32_t CMahJongPlayer::AddMeld(std::int32_t type, CMahJongTile* const* tiles, std::int32_t n)
{
    Guard guard(m_Lock);
    if (!tiles || n < 1 || n > 4 || type < kMeldChow || type > kMeldConcealedKong || type == kMeldPair)
        return -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!tiles[i])
            return -1;
    }
    // A single tile is added to the pung of its kind, whose entry becomes an exposed kong with the
    // tile in slot 3. The meld count stays the same, so this works even when the list is full.
    // Without such a pung the tile is refused.
    if (type == kMeldExposedKong && n == 1) {
        CMahJongTile* pAdded = tiles[0];
        for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
            if (m_nMeldTypes[m] == kMeldPung && m_pMelds[m][0] &&
                m_pMelds[m][0]->IsKind(pAdded->GetSuit(), pAdded->GetRank())) {
                m_pDrawnTile = nullptr;
                m_nMeldTypes[m] = kMeldExposedKong;
                m_pMelds[m][3] = pAdded;
                return m;
            }
        }
        return -1;
    }
    if (m_nMeldCount >= kMaxMelds)
        return -1;
    // After a claim the hand has no drawn tile. A concealed kong claims nothing and leaves the
    // mark as it is.
    if (type != kMeldConcealedKong)
        m_pDrawnTile = nullptr;
    const std::int32_t index = m_nMeldCount++;
    // Unused slots are set to null, which readers such as FillHandRecord take as the end of the
    // meld.
    for (std::int32_t i = 0; i < 4; ++i)
        m_pMelds[index][i] = i < n ? tiles[i] : nullptr;
    m_nMeldTypes[index] = type;
    return index;
}

int CMahJongPlayer::AddDiscard(CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    if (!pTile || m_nDiscardCount >= kMaxDiscards)
        return 0;
    m_pDiscards[m_nDiscardCount++] = pTile;
    return 1;
}

int CMahJongPlayer::AddFlower(CMahJongTile* pTile)
{
    Guard guard(m_Lock);
    if (!pTile || m_nFlowerCount >= kMaxFlowers)
        return 0;
    m_pFlowers[m_nFlowerCount++] = pTile;
    return 1;
}

// Takes back the newest discard. m_nDiscardsMade is not lowered, so it still counts a tile that
// has left the list.
CMahJongTile* CMahJongPlayer::PopDiscard()
{
    Guard guard(m_Lock);
    if (m_nDiscardCount <= 0)
        return nullptr;
    CMahJongTile* pTile = m_pDiscards[--m_nDiscardCount];
    m_pDiscards[m_nDiscardCount] = nullptr;
    return pTile;
}

// Slot 3 is filled by a tile added to a pung, but also by the fourth tile of a kong laid down at
// once, so both can be found here.
CMahJongTile* CMahJongPlayer::FindKongAddedTile(std::uint32_t code)
{
    Guard guard(m_Lock);
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        if (m_nMeldTypes[m] == kMeldExposedKong && m_pMelds[m][3] && m_pMelds[m][3]->HasCode(code))
            return m_pMelds[m][3];
    }
    return nullptr;
}

// Finds one more tile for a set being collected; picked holds those found so far. The range test
// also turns away an empty hand.
CMahJongTile* CMahJongPlayer::FindHandTile(std::uint32_t code, int last, CMahJongTile* const* picked,
                                           std::int32_t pickedCount)
{
    Guard guard(m_Lock);
    if (pickedCount < 0 || pickedCount >= m_nHandCount)
        return nullptr;
    // For another seat the code is ignored and the position decides. With 13 tiles and 2 picked,
    // last gives index 10 and otherwise index 2, so raising pickedCount by one moves on to a new
    // tile.
    if (!m_bOwnSeat)
        return last ? m_pHand[m_nHandCount - 1 - pickedCount] : m_pHand[pickedCount];
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        CMahJongTile* pTile = m_pHand[i];
        // Tiles already picked are passed over, so a second call for the same code finds the other
        // copy.
        if (pTile && pTile->HasCode(code) && std::find(picked, picked + pickedCount, pTile) == picked + pickedCount)
            return pTile;
    }
    return nullptr;
}

CMahJongTile* CMahJongPlayer::FindDiscardTile(std::uint32_t code)
{
    Guard guard(m_Lock);
    for (std::int32_t i = 0; i < m_nDiscardCount; ++i) {
        if (m_pDiscards[i]->HasCode(code))
            return m_pDiscards[i];
    }
    return nullptr;
}

CMahJongTile* CMahJongPlayer::FindMeldTile(std::uint32_t code)
{
    Guard guard(m_Lock);
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        for (CMahJongTile* pTile : m_pMelds[m]) {
            if (pTile && pTile->HasCode(code))
                return pTile;
        }
    }
    return nullptr;
}

// Searches the hand, not the flowers already set aside, so a result is a tile that OnFlower can
// still move.
CMahJongTile* CMahJongPlayer::FindFlowerTile()
{
    Guard guard(m_Lock);
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        if (m_pHand[i] && m_pHand[i]->IsFlower())
            return m_pHand[i];
    }
    return nullptr;
}

int CMahJongPlayer::SetHandCodes(const std::uint32_t* codes, std::int32_t n, std::uint32_t drawnCode)
{
    Guard guard(m_Lock);
    // Null codes blank the tiles of the hand to code 0; the count and the drawn mark stay.
    if (!codes) {
        for (std::int32_t i = 0; i < m_nHandCount; ++i)
            m_pHand[i]->SetCode(0);
        return 1;
    }
    // Refused before any code changes. A smaller n is accepted, and the tiles after it keep their
    // codes.
    if (n < 0 || n > m_nHandCount)
        return 0;
    for (std::int32_t i = 0; i < n; ++i)
        m_pHand[i]->SetCode(codes[i]);
    // The first tile matching drawnCode becomes the drawn one. If none matches, the earlier mark
    // stays.
    if (n % 3 == 2) {
        for (std::int32_t i = 0; i < n; ++i) {
            if (m_pHand[i]->HasCode(drawnCode)) {
                m_pDrawnTile = m_pHand[i];
                break;
            }
        }
    }
    return 1;
}

void CMahJongPlayer::SortHand()
{
    Guard guard(m_Lock);
    // Other seats are left unsorted, since FindHandTile picks their tiles by position.
    if (!m_bOwnSeat)
        return;
    std::stable_sort(m_pHand, m_pHand + m_nHandCount, CompareTilesWildFirst);
    // The mark goes by position after sorting: the last tile takes it in a 3k + 2 hand, whichever
    // tile had it before.
    m_pDrawnTile = (m_nHandCount % 3 == 2) ? m_pHand[m_nHandCount - 1] : nullptr;
}

// Slot 0 is reserved for the drawn tile, and the others start at slot 1. A hand of 14 fills slot 0
// and then 13 more; a hand of 13 leaves slot 0 as the caller set it. The win flags are added to,
// not replaced, so the caller must initialise them.
void CMahJongPlayer::FillHandRecord(HandRecord& record)
{
    Guard guard(m_Lock);
    record.tileCount = m_nHandCount;
    std::int32_t slot = 1;
    CMahJongTile* pFirst = nullptr;
    if (m_nHandCount % 3 == 2) {
        if (m_pDrawnTile) {
            pFirst = m_pDrawnTile;
            record.winFlags |= kWinSelfDrawn;
        } else {
            // After a claim the hand has no drawn tile; its last tile takes
            // slot 0 so the record still holds every tile in range.
            pFirst = m_pHand[m_nHandCount - 1];
        }
        pFirst->GetRecord(record.tiles[0]);
    }
    bool firstSkipped = false;
    for (std::int32_t i = 0; i < m_nHandCount && slot < kHandTiles; ++i) {
        // The tile already in slot 0 is left out once, so it does not appear twice in the record.
        if (m_pHand[i] == pFirst && !firstSkipped) {
            firstSkipped = true;
            continue;
        }
        m_pHand[i]->GetRecord(record.tiles[slot++]);
    }

    record.meldCount = m_nMeldCount;
    record.exposedKongCount = 0;
    record.concealedKongCount = 0;
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        MeldRecord& meld = record.melds[m];
        // Cleared first, so the fourth tile of a chow or pung does not keep an old value.
        meld = MeldRecord{};
        for (std::int32_t i = 0; i < 4 && m_pMelds[m][i]; ++i)
            m_pMelds[m][i]->GetRecord(meld.tiles[i]);
        meld.type = m_nMeldTypes[m];
        record.exposedKongCount += meld.type == kMeldExposedKong ? 1 : 0;
        record.concealedKongCount += meld.type == kMeldConcealedKong ? 1 : 0;
    }
    record.flowerCount = m_nFlowerCount;
    for (std::int32_t i = 0; i < m_nFlowerCount; ++i)
        m_pFlowers[i]->GetRecord(record.flowers[i]);
    record.seatWindCode = (m_nSeatWind >= 0 && m_nSeatWind < 4)
                              ? static_cast<std::int32_t>(TileCode::Make(TileCode::kSuitWinds,
                                                                        static_cast<std::uint32_t>(m_nSeatWind), 0))
                              : 0;
}

// Does not look at the listen state, so it is meaningful only for a listening player. With
// self-draw only at seat 2, kind 16 passes for source 2 and fails for source 1. Kinds other than 4
// and 16 are refused.
bool CMahJongPlayer::CheckListenRule(std::int32_t kind, std::int32_t source) const
{
    switch (kind) {
    case 4:
        return m_bKongAllowed != 0;
    case 16:
        return !m_bSelfDrawOnly || source == m_nSeat;
    default:
        return false;
    }
}

// Bits are added to those already set. If 0x40 and 0x20 come together, 0x20 is handled last and
// its argument becomes the pending operation.
void CMahJongPlayer::SetState(std::uint32_t bits, std::int32_t argument)
{
    m_nState |= bits;
    if (bits & 0x40)
        m_nPendingOp = 4;
    if (bits & 0x20)
        m_nPendingOp = argument;
}

void CMahJongPlayer::ClearState(std::uint32_t bits)
{
    m_nState &= ~bits;
    // Clearing 0x20 also drops the pending operation; clearing 0x40 alone does not.
    if (bits & 0x20)
        m_nPendingOp = 0;
}

bool CMahJongPlayer::TestStateFlags() const
{
    return (m_nState & kBusyStates) != 0;
}

void CMahJongPlayer::SetInfo(const PlayerInfoRecord& info)
{
    CopyGbk(m_szUserName, sizeof(m_szUserName), info.userName, sizeof(info.userName));
    CopyGbk(m_szNickName, sizeof(m_szNickName), info.nickName, sizeof(info.nickName));
    m_nInfo[0] = info.info10;
    m_nInfo[1] = info.info12;
    m_nInfo[2] = info.info13;
    m_nNewValue = info.newValue;
    std::copy(std::begin(info.seatValues), std::end(info.seatValues), m_nMoreInfo);
    m_nMoodId = info.moodId;
    CopyGbk(m_szMoodText, sizeof(m_szMoodText), info.moodText, sizeof(info.moodText));
    // The state is replaced here, not merged as in SetState, and the pending operation is left
    // alone.
    m_nState = static_cast<std::uint32_t>(info.state);
    // An id out of range keeps the old seat, because ApplyScore uses the seat as an index. The
    // table slot is not worked out again.
    if (info.seatId >= 0 && info.seatId < kMaxPlayers)
        m_nSeat = info.seatId;
    m_bInfoSet = 1;
}

void CMahJongPlayer::SetScoreWords(std::int32_t total, std::int32_t newValue, std::int32_t wins, std::int32_t losses)
{
    m_nScoreTotal = total;
    m_nNewValue = newValue;
    m_nWins = wins;
    m_nLosses = losses;
}

void CMahJongPlayer::ApplyScore(const HandResultRecord& result)
{
    const std::int32_t s = m_nSeat;
    // The seat indexes the result arrays, so a player without a proper seat is skipped.
    if (s < 0 || s >= kMaxPlayers)
        return;
    const std::int32_t change = result.scoreChange[s];
    // Saturated: the server's changes are summed over many hands.
    m_nScoreTotal = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{m_nScoreTotal} + change, INT32_MIN, INT32_MAX));
    m_nNewValue = result.newValue[s];
    // A change of 0 counts as a draw only when the record says so; otherwise no counter moves. A
    // player untouched by someone else's win thus gets neither a win nor a loss.
    if (change >= 1)
        m_nWins += 1;
    else if (change < 0)
        m_nLosses += 1;
    else if (result.drawFlag != 0)
        m_nDraws += 1;
    m_nMoreInfo[0] = result.valueA[s];
    m_nMoreInfo[1] = result.valueB[s];
    m_nMoreInfo[2] = result.valueC[s];
}

void CMahJongPlayer::SetMood(std::int32_t id, const char* text)
{
    // A negative id leaves both the old mood and its text.
    if (id < 0)
        return;
    m_nMoodId = id;
    const char* source = (text && *text) ? text : kDefaultMood;
    CopyGbk(m_szMoodText, sizeof(m_szMoodText), source, sizeof(m_szMoodText));
}

void CMahJongPlayer::SetFlora(std::int32_t kind, std::int32_t health, std::int32_t maximum)
{
    m_nFlowerKind = kind;
    m_nFlowerHealth = health;
    m_nFlowerMaximum = maximum;
}

std::string CMahJongPlayer::DumpTiles()
{
    Guard guard(m_Lock);
    std::string text = "hand:";
    for (std::int32_t i = 0; i < m_nHandCount; ++i)
        text += std::string(" ") + m_pHand[i]->GetDebugText();
    text += "\nmelds:";
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        text += " [";
        for (CMahJongTile* pTile : m_pMelds[m]) {
            if (pTile)
                text += std::string(" ") + pTile->GetDebugText();
        }
        text += " ]";
    }
    text += "\ndiscards:";
    for (std::int32_t i = 0; i < m_nDiscardCount; ++i)
        text += std::string(" ") + m_pDiscards[i]->GetDebugText();
    text += "\ndrawn: ";
    text += m_pDrawnTile ? m_pDrawnTile->GetDebugText() : "-";
    return text;
}

// Returns how many codes were written, which is less than the hand when capacity is smaller and 0
// when codes is null.
std::int32_t CMahJongPlayer::GetHandCodes(std::uint32_t* codes, std::int32_t capacity)
{
    Guard guard(m_Lock);
    std::int32_t n = 0;
    for (; codes && n < m_nHandCount && n < capacity; ++n)
        codes[n] = m_pHand[n]->GetCode();
    return n;
}

bool CMahJongPlayer::HasHandTile(std::uint32_t code)
{
    Guard guard(m_Lock);
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        if (m_pHand[i]->HasCode(code))
            return true;
    }
    return false;
}

// The first tile stands for the whole pung. Once AddMeld has turned the pung into a kong this
// gives false, and HasKongOf finds it instead.
bool CMahJongPlayer::HasPengOf(std::uint32_t suit, std::uint32_t rank)
{
    Guard guard(m_Lock);
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        if (m_nMeldTypes[m] == kMeldPung && m_pMelds[m][0]->IsKind(suit, rank))
            return true;
    }
    return false;
}

bool CMahJongPlayer::HasKongOf(std::uint32_t suit, std::uint32_t rank)
{
    Guard guard(m_Lock);
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        if ((m_nMeldTypes[m] == kMeldExposedKong || m_nMeldTypes[m] == kMeldConcealedKong) &&
            m_pMelds[m][0]->IsKind(suit, rank))
            return true;
    }
    return false;
}

bool CMahJongPlayer::HasChiWith(std::uint32_t suit, std::uint32_t rank)
{
    Guard guard(m_Lock);
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        if (m_nMeldTypes[m] != kMeldChow)
            continue;
        // The tiles of a chow differ, so each slot is compared, unlike in a pung or kong where the
        // first is enough.
        for (CMahJongTile* pTile : m_pMelds[m]) {
            if (pTile && pTile->IsKind(suit, rank))
                return true;
        }
    }
    return false;
}

// The mask has one byte for each kind and in it one bit for each slot from 0 to 7. Kind 4 with
// slot 3 reads byte 2, bit 3, which is 0x80000 in the whole mask. Unknown kinds give false.
bool CMahJongPlayer::TestClaimMask(std::int32_t kind, std::int32_t slot) const
{
    std::int32_t byte = 0;
    switch (kind) {
    case 1: byte = 0; break;
    case 2: byte = 1; break;
    case 4: byte = 2; break;
    case 16: byte = 3; break;
    default: return false;
    }
    if (slot < 0 || slot >= 8)
        return false;
    return ((m_nClaimMask >> (byte * 8)) & (1u << slot)) != 0;
}

std::int32_t CMahJongPlayer::GetHandCount()
{
    Guard guard(m_Lock);
    return m_nHandCount;
}

// The lock is released between a count and a later read, so the hand may have shrunk in a caller's
// loop. An index past the end therefore gives null, and the caller has to check for it.
CMahJongTile* CMahJongPlayer::GetHandTile(std::int32_t index)
{
    Guard guard(m_Lock);
    return (index >= 0 && index < m_nHandCount) ? m_pHand[index] : nullptr;
}

CMahJongTile* CMahJongPlayer::GetDrawnTile()
{
    Guard guard(m_Lock);
    return m_pDrawnTile;
}

std::int32_t CMahJongPlayer::GetMeldCount()
{
    Guard guard(m_Lock);
    return m_nMeldCount;
}

// A meld index out of range gives 0, the value ClearHandLists puts in unused entries.
std::int32_t CMahJongPlayer::GetMeldType(std::int32_t meld)
{
    Guard guard(m_Lock);
    return (meld >= 0 && meld < m_nMeldCount) ? m_nMeldTypes[meld] : 0;
}

// Index 3 is valid but gives null for a meld of three tiles.
CMahJongTile* CMahJongPlayer::GetMeldTile(std::int32_t meld, std::int32_t index)
{
    Guard guard(m_Lock);
    return (meld >= 0 && meld < m_nMeldCount && index >= 0 && index < 4) ? m_pMelds[meld][index] : nullptr;
}

std::int32_t CMahJongPlayer::GetDiscardCount()
{
    Guard guard(m_Lock);
    return m_nDiscardCount;
}

CMahJongTile* CMahJongPlayer::GetDiscardTile(std::int32_t index)
{
    Guard guard(m_Lock);
    return (index >= 0 && index < m_nDiscardCount) ? m_pDiscards[index] : nullptr;
}

std::int32_t CMahJongPlayer::GetFlowerCount()
{
    Guard guard(m_Lock);
    return m_nFlowerCount;
}

CMahJongTile* CMahJongPlayer::GetFlowerTile(std::int32_t index)
{
    Guard guard(m_Lock);
    return (index >= 0 && index < m_nFlowerCount) ? m_pFlowers[index] : nullptr;
}
