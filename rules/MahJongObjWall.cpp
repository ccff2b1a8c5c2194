// The game object's wall: where each seat's stacks start, the dice that
// open it, and drawing from its front and back.
#include "rules/MahJongObj.h"

#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

// Adds up the stacks of the slots after this one, through to slot 0, and doubles them because a
// stack takes two wall slots. With four players and 17 stacks each, slot 3 starts at 34, slot 2 at
// 68 and slot 1 at 102. Slot 0, or a slot out of range, starts at 0.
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

// Opens the wall dice stacks past the seat's start: a start of 34 and dice 5 put the front at 44,
// the back at 42 and its partner at 43. Wall start and banker have to be set before, since both
// are read here.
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
    // Widened: any dice the server sends past the wall lands at its start.
    const std::int64_t front = std::int64_t{GetWallStart(m_pPlayers[seat])} + 2 * std::int64_t{dice};
    m_nWallFront = front >= m_nWallSlotCount ? 0 : static_cast<std::int32_t>(front);
    // The front is even here, so this is the even slot of the stack just before it. A front of 0
    // gives -2, which wraps to the last stack.
    m_nWallBack = m_nWallFront - 2;
    if (m_nWallBack < 0)
        m_nWallBack = m_nWallSlotCount - 2;
    m_nBackPartner = m_nWallBack + 1;
    m_nCurrentSeat = m_nBanker.load();
}

// The bound is the array size, not the slots in use. A null tile empties the slot.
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

// Stacks are taken from the back one at a time, the even slot before the odd one: 42, 43, 40, 41,
// 38. From slot 1 the walk wraps to the even slot of the last stack.
std::int32_t CMahJongObj::NextBackSlot(std::int32_t slot) const
{
    if (slot % 2 == 0)
        return (slot + 1) % m_nWallSlotCount;
    return slot < 2 ? m_nWallSlotCount - 2 : slot - 3;
}

// Takes the tile that lies skip occupied slots in from the chosen end. A null result leaves the
// wall and its marks unchanged.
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
    // Counting first guarantees that a tile remains after the skipped ones, so a short wall is
    // refused before any walk.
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
    // The slot is emptied before the marks move, so the searches below pass over it.
    m_pWall[pos] = nullptr;

    // Both marks are tested whichever end was drawn from, since the two may meet on one slot. A
    // tile taken from between them moves neither.
    if (pos == m_nWallFront) {
        // The front has reached the partner slot of the back stack. GetWinFlags reads this mark.
        if (pos == m_nBackPartner)
            m_bWallEnd = 1;
        std::int32_t front = NextFrontSlot(pos);
        // On an empty wall the search comes round to pos and stops there.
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
        // The partner is the odd slot of the back's stack. Once 42 is taken the back is 43 and its
        // own partner; once 43 is taken too, the back is 40 and the partner 41, if those slots
        // still hold tiles.
        m_nBackPartner = back % 2 == 0 ? back + 1 : back;
    }
    return pTile;
}
