// A DirectSound device without a sound card: buffers keep their samples and
// sound from Play until the test ends them, and every play is counted.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

namespace kel::test {

struct FakeSoundStats
{
    int devices = 0;      // devices made
    int plays = 0;        // Play calls on any buffer
    int sounding = 0;     // buffers sounding now
    int liveBuffers = 0;  // buffers not yet released
    bool failDuplicates = false;
};

// Installs the fake as the device of every new wave sound for its life.
class CFakeDirectSoundScope
{
public:
    CFakeDirectSoundScope();
    ~CFakeDirectSoundScope();
    CFakeDirectSoundScope(const CFakeDirectSoundScope&) = delete;
    CFakeDirectSoundScope& operator=(const CFakeDirectSoundScope&) = delete;

    FakeSoundStats& Stats();
    // Every sounding buffer comes to its end.
    void FinishAll();
};

} // namespace kel::test
