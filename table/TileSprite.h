// The drawable tile of the table: a rules-core tile with a position, an
// image index into the theme's tile images, overlay marks and its own move
// animations on the table view's timeline.
#pragma once

#include <cstdint>

#include "graphics/AnimListener.h"
#include "rules/MahJongTile.h"
#include "table/TableLayout.h"

class ITableHost;

// Kinds of move animation (also the timeline entry's group).
enum TileMoveKind : std::uint32_t {
    kMoveRaise = 1,
    kMoveSort = 2,
    kMoveMove = 3,
    kMoveThrow = 11,
    kMoveDiscard = 12,
    kMoveDrawTile = 13,
    kMoveShowTile = 14,
    kMoveHunTile = 15,
};

// The steps a move of `kind` takes: the theme's `loops`, halved (rounded
// up) for a discard or a drawn tile that goes less than 150 pixels either
// way, and one when the player has switched animations off.
std::uint32_t TileMoveSteps(std::uint32_t kind, std::uint32_t loops, std::int32_t dx, std::int32_t dy,
                            bool animationsOn);

class CTileSprite : public CMahJongTile, public CAnimListener {
public:
    // host may be null: the sprite then draws and hit-tests but does not
    // animate.
    CTileSprite(CMahJongObj* pOwner, ITableHost* pHost, const TableLayout* pLayout);
    ~CTileSprite() override;

    void Reset() override;

    // Takes width and height from the image table; returns the index, or
    // -1 for an index outside 0..19 (which is not taken).
    std::int32_t SetImageIndex(std::int32_t index);
    std::int32_t GetImageIndex() const { return m_nImage; }
    void SetPos(std::int32_t x, std::int32_t y) { m_nX = x; m_nY = y; }
    void GetPos(std::int32_t& x, std::int32_t& y) const { x = m_nX; y = m_nY; }
    std::int32_t X() const { return m_nX; }
    std::int32_t Y() const { return m_nY; }
    std::int32_t Width() const { return m_nWidth; }
    std::int32_t Height() const { return m_nHeight; }
    void MoveBy(std::int32_t dx, std::int32_t dy) { m_nX += dx; m_nY += dy; }

    void SetSelectable(bool on) { m_bSelectable = on; }
    bool IsSelectable() const { return m_bSelectable; }
    void SetHint(std::int32_t hint) { m_nHint = hint; }
    std::int32_t GetHint() const { return m_nHint; }
    void SetMark(std::uint32_t mark) { m_nMark = mark; }
    std::uint32_t GetMark() const { return m_nMark; }
    void SetOwnerData(void* owner) { m_pOwnerData = owner; }
    void* GetOwnerData() const { return m_pOwnerData; }
    bool IsRaised() const { return m_bRaised; }

    bool IsAnimating() const { return m_nAnimId != 0; }
    std::uint32_t GetAnimKind() const { return m_nAnimKind; }

    // Hit test: status kHitWildTile marks a wild tile, which cannot be
    // chosen.
    static constexpr std::int32_t kHitWildTile = 1;
    bool HitTest(std::int32_t x, std::int32_t y, std::int32_t& status) const;

    // Move animations; each returns its duration in ms.
    std::uint32_t AnimateRaise(bool raise);
    std::uint32_t AnimateSort(std::int32_t x, std::int32_t y);
    std::uint32_t AnimateMove(std::int32_t x, std::int32_t y, std::uint32_t delay);
    std::uint32_t AnimateThrow(std::int32_t x, std::int32_t y, std::uint32_t followOn, std::int32_t orientation);
    std::uint32_t AnimateDiscard(std::int32_t x, std::int32_t y, std::int32_t image, std::uint32_t followOn);
    // holdsReading: the draw suspended socket reading, which its end resumes.
    std::uint32_t AnimateDrawTile(std::int32_t x, std::int32_t y, std::int32_t image, std::uint32_t followOn,
                                  bool holdsReading);
    std::uint32_t AnimateShowTile(std::int32_t x, std::int32_t y, std::int32_t image);
    std::uint32_t AnimateHunTile(std::int32_t x, std::int32_t y);
    // Stops a running move at once; the sprite takes its target.
    void StopMove();
    // The tile is put back in its row by a new layout: a raise it has, or
    // is on its way to, no longer counts.
    void DropRaise();

    // One frame of the running move: the position and image at frame
    // (1..loops). Exposed for the timeline and for tests.
    void StepMotion(std::uint32_t frame, std::uint32_t loops);

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

    // Target of the running (or last) move.
    std::int32_t TargetX() const { return m_nTargetX; }
    std::int32_t TargetY() const { return m_nTargetY; }
    std::int32_t TargetImage() const { return m_nTargetImage; }

private:
    std::uint32_t StartMove(std::uint32_t kind, const AnimTiming& timing, std::int32_t x, std::int32_t y,
                            std::int32_t image, std::uint32_t user, std::uint32_t extraLoops);
    void FinishMove(std::uint32_t followOn);
    void LiftAndFly(std::uint32_t frame, std::uint32_t loops, std::int32_t liftPerFrame, std::int32_t flyFromDy);

    ITableHost* m_pHost;
    const TableLayout* m_pLayout;
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nImage = 0;
    std::int32_t m_nStartX = 0;
    std::int32_t m_nStartY = 0;
    std::int32_t m_nStartImage = 0;
    std::int32_t m_nTargetX = 0;
    std::int32_t m_nTargetY = 0;
    std::int32_t m_nTargetImage = 0;
    std::uint32_t m_nAnimId = 0;
    std::uint32_t m_nAnimKind = 0;
    std::uint32_t m_nAnimUser = 0;
    std::uint32_t m_nAnimLoops = 0;
    std::uint32_t m_nAnimState = 0;
    bool m_bHoldsReading = false;
    bool m_bSelectable = true;
    bool m_bRaised = false;
    std::int32_t m_nHint = -1;
    void* m_pOwnerData = nullptr;
    std::uint32_t m_nMark = 0;
};
