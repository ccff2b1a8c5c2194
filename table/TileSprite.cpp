/*
 * Moves a table tile from place to place in timed steps. An Animate method picks a timing and
 * target and hands them to StartMove, which records start and target and adds a timeline entry
 * with the sprite as its listener. The timeline then calls OnAnimEvent: an advance goes to
 * StepMotion, which sets the position for that frame, and a removal goes to FinishMove, which
 * lands the tile exactly on its target. A nonzero m_nAnimId means a move is running, and it ties
 * events to the current entry. StopMove ends a move through the same removal path.
 */
#include "table/TileSprite.h"
#include "table/GameSounds.h"

#include "graphics/AnimTimeline.h"
#include "table/TableHost.h"
#include "table/TileRenderer.h"

namespace {

// Integer division drops the fraction: from 10 to 40 at step 2 of 6 gives 10 + 60 / 6 = 20. A den
// of zero or less returns the end point, which covers moves too short to have a flight phase.
std::int32_t Lerp(std::int32_t a, std::int32_t b, std::int64_t num, std::int64_t den)
{
    if (den <= 0)
        return b;
    return a + static_cast<std::int32_t>((static_cast<std::int64_t>(b - a) * num) / den);
}

}  // namespace

std::uint32_t TileMoveSteps(std::uint32_t kind, std::uint32_t loops, std::int32_t dx, std::int32_t dy,
                            bool animationsOn)
{
    // Zero loops stay zero here, and StartMove then lands the tile without a timeline entry.
    if (!animationsOn)
        return loops > 0 ? 1 : 0;
    // Both axes must stay within 149 pixels. A discard of 9 loops going (100, -60) takes (9 + 1) /
    // 2 = 5 steps; at dx = 150 it takes all 9.
    const bool shortMove = dx > -150 && dx < 150 && dy >= -149 && dy < 150;
    if ((kind == kMoveDiscard || kind == kMoveDrawTile) && shortMove)
        return (loops + 1) / 2;
    return loops;
}

// A null layout falls back to the built-in one, so m_pLayout can be used unchecked. The pointer is
// kept, so the layout must outlive the sprite.
CTileSprite::CTileSprite(CMahJongObj* pOwner, ITableHost* pHost, const TableLayout* pLayout)
    : CMahJongTile(pOwner), m_pHost(pHost), m_pLayout(pLayout ? pLayout : &DefaultTableLayout())
{
}

CTileSprite::~CTileSprite()
{
    // A sprite never outlives its entry: the owner removes the entries of
    // its sprites before deleting them (see CMahjongClientObj).
}

// The image index and size survive a reset. With the id at zero, OnAnimEvent ignores events from
// an earlier entry.
void CTileSprite::Reset()
{
    CMahJongTile::Reset();
    m_bSelectable = true;
    m_nX = m_nY = 0;
    m_nStartX = m_nStartY = m_nTargetX = m_nTargetY = 0;
    m_nStartImage = m_nTargetImage = 0;
    m_nAnimId = m_nAnimKind = m_nAnimUser = m_nAnimLoops = m_nAnimState = 0;
    m_bHoldsReading = false;
    m_bRaised = false;
    m_nHint = -1;
    m_pOwnerData = nullptr;
    m_nMark = 0;
}

std::int32_t CTileSprite::SetImageIndex(std::int32_t index)
{
    if (index < 0 || index >= kTileImageCount)
        return -1;
    m_nImage = index;
    m_nWidth = m_pLayout->images[index].width;
    m_nHeight = m_pLayout->images[index].height;
    return index;
}

// Ranges include the first pixel and exclude the last edge: a tile at x 100 with width 40 is hit
// from 100 to 139. A wild tile reports itself through status while the result stays false, so
// callers must read both.
bool CTileSprite::HitTest(std::int32_t x, std::int32_t y, std::int32_t& status) const
{
    status = 0;
    if (x < m_nX || x >= m_nX + m_nWidth)
        return false;
    const bool inY = y >= m_nY && y < m_nY + m_nHeight;
    if (IsHun()) {
        if (inY)
            status = kHitWildTile;
        return false;
    }
    if (m_nAnimId != 0) {
        if (m_nAnimKind == kMoveRaise) {
            // A tile on its way up still counts at its row.
            const std::int32_t top = m_nTargetY < m_nStartY ? m_nTargetY : m_nStartY;
            // The band covers both ends of the raise: moving from y 500 to 488 with height 60, it
            // is hit from 488 to 559.
            const std::int32_t bottom = (m_nTargetY > m_nStartY ? m_nTargetY : m_nStartY) + m_nHeight;
            return y >= top && y < bottom;
        }
        // Other moves leave the tile clickable only until their first step.
        return m_nAnimState == 0 && inY;
    }
    return inY;
}

std::uint32_t CTileSprite::StartMove(std::uint32_t kind, const AnimTiming& timing, std::int32_t x, std::int32_t y,
                                     std::int32_t image, std::uint32_t user, std::uint32_t extraLoops)
{
    // This must come first: it lands any earlier move using that move's own target and kind, and
    // the landing place becomes the new start.
    StopMove();
    m_nStartX = m_nX;
    m_nStartY = m_nY;
    m_nStartImage = m_nImage;
    m_nTargetX = x;
    m_nTargetY = y;
    m_nTargetImage = image;
    m_nAnimKind = kind;
    m_nAnimUser = user;
    m_nAnimLoops = TileMoveSteps(kind, timing.loops + extraLoops, x - m_nX, y - m_nY,
                                 m_pHost == nullptr || m_pHost->Frame().AnimationsOn());
    m_nAnimState = 0;
    // With an interval of 20 ms and 5 steps the move lasts 100 ms.
    const std::uint32_t duration = timing.interval * m_nAnimLoops;
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!timeline || m_nAnimLoops == 0) {
        FinishMove(0);
        return duration;
    }
    AnimEntry e;
    e.order = 100;
    e.interval = timing.interval;
    e.lastFrame = m_nAnimLoops;
    // Removal at the last frame is what raises the event that finishes the move.
    e.endMode = kAnimEndRemove;
    e.group = kind;
    e.user = user;
    e.eventMask = kAnimRemoved | kAnimAdvanced;
    e.listener = this;
    // The id has to be stored before the entry plays, because OnAnimEvent drops events whose id
    // differs. The lock covers Add and Play together.
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    m_nAnimId = timeline->Add(&e);
    if (m_nAnimId == 0) {
        FinishMove(0);
        return duration;
    }
    timeline->Play(m_nAnimId);
    return duration;
}

void CTileSprite::StopMove()
{
    if (m_nAnimId == 0)
        return;
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (timeline) {
        // The removal reaches OnAnimEvent, which finishes the move.
        timeline->Remove(m_nAnimId);
    }
    // A removal that reached OnAnimEvent has already cleared the id. This covers the case where it
    // did not, without finishing a move twice.
    if (m_nAnimId != 0)
        FinishMove(0);
}

// The tile stays at the raise's target; the caller places it afterwards. Other kinds of move carry
// on.
void CTileSprite::DropRaise()
{
    if (m_nAnimId != 0 && m_nAnimKind == kMoveRaise)
        StopMove();
    m_bRaised = false;
}

std::uint32_t CTileSprite::AnimateRaise(bool raise)
{
    if (m_nImage != kCurrentTileImage)
        return 0;
    // Another move that has already begun keeps the tile; one that has not
    // yet taken a step gives way (it lands on its target first).
    if (m_nAnimId != 0 && m_nAnimKind != kMoveRaise && m_nAnimState != 0)
        return 0;
    if (m_bRaised == raise)
        return 0;
    // The row: where the tile is (or is going) less the raise it has.
    const std::int32_t at = m_nAnimId != 0 ? m_nTargetY : m_nY;
    // Working from the target keeps the row exact when a raise is reversed halfway: with the row
    // at 500 and the tile at 496 on its way to 488, 488 + 12 gives 500, whereas the current
    // position would give 508.
    const std::int32_t rowY = m_bRaised ? at + 12 : at;
    m_bRaised = raise;
    const std::int32_t x = m_nX;
    const std::uint32_t ms = StartMove(kMoveRaise, m_pLayout->up, x, raise ? rowY - 12 : rowY, m_nImage, 0, 0);
    return ms;
}

std::uint32_t CTileSprite::AnimateSort(std::int32_t x, std::int32_t y)
{
    return StartMove(kMoveSort, m_pLayout->sort, x, y, m_nImage, 0, 0);
}

// The delay is passed twice: as extra loops, so the travel keeps its full length, and as the user
// value, where StepMotion reads it. With 10 loops and a delay of 4, the move takes 14 frames and
// leaves its start after frame 4.
std::uint32_t CTileSprite::AnimateMove(std::int32_t x, std::int32_t y, std::uint32_t delay)
{
    return StartMove(kMoveMove, m_pLayout->move, x, y, m_nImage, delay, delay);
}

std::uint32_t CTileSprite::AnimateThrow(std::int32_t x, std::int32_t y, std::uint32_t followOn,
                                        std::int32_t orientation)
{
    // Images 16 to 19 follow the orientation, so StepMotion can get it back from the low two bits
    // of the image index.
    SetImageIndex((orientation & 3) + 16);
    return StartMove(kMoveThrow, m_pLayout->move, x, y, m_nImage, followOn, 0);
}

std::uint32_t CTileSprite::AnimateDiscard(std::int32_t x, std::int32_t y, std::int32_t image, std::uint32_t followOn)
{
    return StartMove(kMoveDiscard, m_pLayout->discard, x, y, image, followOn, 0);
}

std::uint32_t CTileSprite::AnimateDrawTile(std::int32_t x, std::int32_t y, std::int32_t image,
                                           std::uint32_t followOn, bool holdsReading)
{
    const std::uint32_t ms = StartMove(kMoveDrawTile, m_pLayout->drawTile, x, y, image, followOn, 0);
    // Set after the start: a move that finished at once has nothing to hold.
    m_bHoldsReading = holdsReading && m_nAnimId != 0;
    // FinishMove ran before the flag was set, so the release is posted here; otherwise reading
    // would stay suspended.
    if (holdsReading && m_nAnimId == 0 && m_pHost)
        m_pHost->PostReleaseReading();
    return ms;
}

std::uint32_t CTileSprite::AnimateShowTile(std::int32_t x, std::int32_t y, std::int32_t image)
{
    return StartMove(kMoveShowTile, m_pLayout->showTile, x, y, image, 0, 0);
}

std::uint32_t CTileSprite::AnimateHunTile(std::int32_t x, std::int32_t y)
{
    return StartMove(kMoveHunTile, m_pLayout->hunTile, x, y, kHunTileImage, 0, 0);
}

// Three frames of lifting, then a straight flight. From y 100 with a lift of 4 the tile goes to
// 96, 92 and 88; flyFromDy of -12 starts the flight at the same 88, so there is no jump.
void CTileSprite::LiftAndFly(std::uint32_t frame, std::uint32_t loops, std::int32_t liftPerFrame,
                             std::int32_t flyFromDy)
{
    if (frame <= 3) {
        m_nX = m_nStartX;
        m_nY = m_nStartY - liftPerFrame * static_cast<std::int32_t>(frame);
        return;
    }
    const std::int32_t fromY = m_nStartY + flyFromDy;
    const std::int64_t num = static_cast<std::int64_t>(frame) - 3;
    const std::int64_t den = static_cast<std::int64_t>(loops) - 3;
    m_nX = Lerp(m_nStartX, m_nTargetX, num, den);
    m_nY = Lerp(fromY, m_nTargetY, num, den);
}

void CTileSprite::StepMotion(std::uint32_t frame, std::uint32_t loops)
{
    if (frame == 0)
        return;
    // From here on HitTest and AnimateRaise treat the move as begun.
    m_nAnimState = 1;
    switch (m_nAnimKind) {
    // The step is 4 pixels whatever the loop count, so the 12-pixel raise needs three frames.
    // FinishMove covers any distance left over.
    case kMoveRaise: {
        if (m_nY > m_nTargetY)
            m_nY = m_nY - 4 < m_nTargetY ? m_nTargetY : m_nY - 4;
        else if (m_nY < m_nTargetY)
            m_nY = m_nY + 4 > m_nTargetY ? m_nTargetY : m_nY + 4;
        break;
    }
    case kMoveMove: {
        const std::uint32_t delay = m_nAnimUser;
        if (frame >= delay) {
            const std::int64_t den = static_cast<std::int64_t>(loops) - delay;
            m_nX = Lerp(m_nStartX, m_nTargetX, frame - delay, den);
            m_nY = Lerp(m_nStartY, m_nTargetY, frame - delay, den);
        }
        break;
    }
    // The tile first slides a third of its size per frame along its orientation's axis, then flies
    // from where that slide ended. A width of 50 gives 16 per frame and a flight starting 48
    // pixels away.
    case kMoveThrow: {
        const TileImageEntry& e = m_pLayout->images[m_nImage];
        const std::int32_t o = m_nImage & 3;
        const std::int32_t dx = o == 0 ? e.width / 3 : o == 2 ? -e.width / 3 : 0;
        const std::int32_t dy = o == 1 ? e.height / 3 : o == 3 ? -e.height / 3 : 0;
        if (frame <= 3) {
            m_nX = m_nStartX + dx * static_cast<std::int32_t>(frame);
            m_nY = m_nStartY + dy * static_cast<std::int32_t>(frame);
        } else {
            const std::int64_t den = static_cast<std::int64_t>(loops) - 3;
            m_nX = Lerp(m_nStartX + 3 * dx, m_nTargetX, frame - 3, den);
            m_nY = Lerp(m_nStartY + 3 * dy, m_nTargetY, frame - 3, den);
        }
        break;
    }
    // Up, across and down. With height 60 and 12 loops, frames 1 to 3 rise 22 each, frames 4 to 9
    // cross 66 pixels above the row, and frames 10 to 12 drop 22 each. The drop adds to the
    // previous position, so it depends on frames arriving in order.
    case kMoveSort: {
        const std::int32_t lift = 2 + m_nHeight / 3;
        if (frame <= 3) {
            m_nX = m_nStartX;
            m_nY = m_nStartY - lift * static_cast<std::int32_t>(frame);
            if (m_nY < m_nStartY - m_nHeight - 6)
                m_nY = m_nStartY - m_nHeight - 6;
        } else if (frame + 3 <= loops) {
            m_nX = Lerp(m_nStartX, m_nTargetX, frame - 3, static_cast<std::int64_t>(loops) - 6);
            m_nY = m_nStartY - m_nHeight - 6;
        } else {
            m_nX = m_nTargetX;
            m_nY += lift;
            if (m_nY > m_nTargetY)
                m_nY = m_nTargetY;
        }
        break;
    }
    case kMoveDiscard:
        // The image changes once the lift is over. Its size changes with it, so the flight below
        // uses the new image's height.
        if (frame >= 4)
            SetImageIndex(m_nTargetImage);
        LiftAndFly(frame, loops, m_nHeight / 3 > 0 ? m_nHeight / 3 : 1, -m_nHeight);
        break;
    case kMoveDrawTile:
        if (frame >= 4)
            SetImageIndex(m_nTargetImage);
        LiftAndFly(frame, loops, 4, -12);
        break;
    case kMoveHunTile:
        if (frame >= 4)
            SetImageIndex(m_nTargetImage);
        LiftAndFly(frame, loops, 4, -12);
        break;
    case kMoveShowTile:
        if (frame >= 4)
            SetImageIndex(m_nTargetImage);
        LiftAndFly(frame, loops, 4, -12);
        break;
    default:
        break;
    }
}

void CTileSprite::FinishMove(std::uint32_t followOn)
{
    const std::uint32_t kind = m_nAnimKind;
    SetImageIndex(m_nTargetImage);
    m_nX = m_nTargetX;
    m_nY = m_nTargetY;
    // The move is marked as over before the host or timeline is called, so they find the sprite at
    // rest on its target.
    m_nAnimId = 0;
    m_nAnimState = 0;
    if (!m_pHost)
        return;
    m_pHost->InvalidateTable(kind == kMoveHunTile ? kRedrawAll : kRedrawHands);
    // The kind check matters because the same value holds a delay for kMoveMove and must not be
    // played as an entry id.
    if ((kind == kMoveThrow || kind == kMoveDiscard) && followOn != 0) {
        if (CAnimTimeline* timeline = m_pHost->GetTimeline())
            timeline->Play(followOn);
    }
    if (kind == kMoveDrawTile) {
        m_pHost->PostGameSound(kel::GameSound::kTypeTable, kel::GameSound::kTileTaken);
        if (m_bHoldsReading) {
            m_bHoldsReading = false;
            m_pHost->PostReleaseReading();
        }
    } else if (kind == kMoveDiscard) {
        m_pHost->PostGameSound(kel::GameSound::kTypeTable, kel::GameSound::kDiscardLanded);
    }
}

int CTileSprite::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    // Events of an entry that is no longer the current one must not move the tile.
    if (!entry || entry->id != m_nAnimId || m_nAnimId == 0)
        return 0;
    if (event == kAnimAdvanced) {
        // The redraw of the hands is requested on the first frame only.
        if (entry->frame == 1 && m_pHost)
            m_pHost->InvalidateTable(kRedrawHands);
        StepMotion(entry->frame, m_nAnimLoops);
        return 1;
    }
    if (event == kAnimRemoved)
        FinishMove(entry->user);
    return 1;
}

void CTileSprite::OnAnimDraw(HDC dc, AnimEntry* /*entry*/)
{
    if (m_pHost) {
        if (ITileRenderer* renderer = m_pHost->GetRenderer())
            renderer->DrawTile(dc, *this);
    }
}
