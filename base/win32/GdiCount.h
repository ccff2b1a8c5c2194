#pragma once
// The number of GDI objects and memory DCs this module's owners hold right
// now: the owning handles of base/win32/GdiHandles.h and the MFC
// layer's CGdiObject and memory CDC note each handle they take and each
// they give up. The system's own count is no help under Wine, whose
// GetGuiResources always answers 0; this one shows a leak in a long
// session as a number that keeps growing.

#include <atomic>

namespace kel {

// Constant-initialised, so owners in static objects count from the start
// to the end of the program.
inline std::atomic<long> g_liveGdiObjects{0};

inline void NoteGdiAcquired() { g_liveGdiObjects.fetch_add(1, std::memory_order_relaxed); }
inline void NoteGdiReleased() { g_liveGdiObjects.fetch_sub(1, std::memory_order_relaxed); }
inline long LiveGdiObjects() { return g_liveGdiObjects.load(std::memory_order_relaxed); }

} // namespace kel
