// The listener of the frame's own entries on the table's timeline: the win
// show, a seat's tip, the level-up marks and the result's final picture are
// drawn with the theme's animated images; the start sign lays the own hand
// down while it runs and stands it up sorted at its end, when the own hand
// takes discards again.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>

#include "graphics/AnimListener.h"

class CMainFrame;

namespace kel {

class FrameAnimations final : public CAnimListener {
public:
    explicit FrameAnimations(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    // Takes its entries off the table: none may outlive it.
    ~FrameAnimations();
    FrameAnimations(const FrameAnimations&) = delete;
    FrameAnimations& operator=(const FrameAnimations&) = delete;

    // The events an entry of `group` asks of this listener.
    static std::uint32_t EventMask(std::uint32_t group);
    // The frame count of a seat tip of `kind` shown once (the theme's
    // image's own; `fallback` without one).
    std::uint32_t SeatTipFrames(std::uint32_t kind, std::uint32_t fallback) const;
    // The frame count of the result's final picture for the pairing note
    // (0 or 1), likewise.
    std::uint32_t ResultFrames(std::uint32_t note, std::uint32_t fallback) const;
    // The delay of the level-up image's first frame in ms (`fallback`
    // without the image).
    std::uint32_t LevelUpDelay(std::uint32_t fallback) const;

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

private:
    // The frame count of the theme's animated image, `fallback` without it.
    std::uint32_t ImageFrames(const char* image, std::uint32_t fallback) const;
    void OnStartSign(std::uint32_t event, const AnimEntry& entry);
    // The log tells when an entry is first drawn and when it goes (true
    // when it was drawn): each shows for a moment only, and a busy machine
    // may draw it late.
    void NoteDrawn(const AnimEntry& entry);
    bool NoteGone(const AnimEntry& entry);
    // An entry that ran to its end undrawn went by in one late tick: the
    // tick thread waits for the frame's paint, and on a busy machine the
    // clock ran past the whole animation meanwhile. It is shown once more,
    // from its first frame to `lastFrame`, drawn as it is added; the new
    // entry's id, or 0.
    std::uint32_t ShowLate(const AnimEntry& gone, std::uint32_t lastFrame);
    // The owner word of an entry shown late.
    static constexpr std::uint32_t kLateShowing = 1;

    CMainFrame* m_pFrame;
    std::mutex m_NoteLock;
    std::set<std::uint32_t> m_Drawn;
};

}  // namespace kel
