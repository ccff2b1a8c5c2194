#pragma once
// The listener of a timeline entry, implemented by the game for each kind
// of table animation: told of the entry's events, and asked to draw its
// current frame into the canvas's back buffer.

#include <cstdint>

// The Win32 device-context handle, declared as windows.h declares it, so
// that portable code can pass it through without including windows.h.
struct HDC__;
typedef HDC__* HDC;

struct AnimEntry;

class CAnimListener {
public:
    // Slot 0: an event bit of `entry` (a copy for a removal). The listener
    // may edit the timeline; the timeline lock is held.
    virtual int OnAnimEvent(std::uint32_t event, AnimEntry* entry) = 0;
    // Slot 1: draw the entry's current frame; the timeline lock is held.
    virtual void OnAnimDraw(HDC dc, AnimEntry* entry) = 0;

protected:
    ~CAnimListener() = default;
};

// Event bits.
enum AnimEvent : std::uint32_t {
    kAnimStarted = 1,
    kAnimPaused = 2,
    kAnimStopped = 4,
    kAnimRemoved = 8,
    kAnimLooped = 16,
    kAnimAdvanced = 32,
};

// Entry states and end modes.
enum AnimState : std::uint32_t { kAnimIdle = 0, kAnimRunning = 1, kAnimPausedState = 2, kAnimStoppedState = 3 };
enum AnimEndMode : std::uint32_t { kAnimEndRemove = 0, kAnimEndHold = 1, kAnimEndLoop = 3 };

// One animation of the table: fields 1 to 10 are the caller's, the rest the
// timeline's.
struct AnimEntry {
    std::uint32_t owner0 = 0;
    std::uint32_t owner1 = 0;
    std::uint32_t order = 0;     // larger values are drawn first (underneath)
    std::uint32_t interval = 1;  // milliseconds per frame
    std::uint32_t lastFrame = 0; // frame count minus one
    std::uint32_t endMode = kAnimEndRemove;
    std::uint32_t group = 0;
    std::uint32_t user = 0;
    std::uint32_t eventMask = 0;
    CAnimListener* listener = nullptr;
    std::uint32_t id = 0;
    std::uint32_t frame = 0;
    std::uint32_t elapsed = 0;
    std::uint32_t state = kAnimIdle;
    std::uint32_t lastEvent = 0;
};
