// The animation player control the table hosts: its class id and the
// dispatch ids of the methods and properties the program calls. The
// installation's control (our own in standins/KelFlash) answers to them.
#pragma once

#include <windows.h>

namespace kel::flash {

// {8F0A2C61-5D3E-4B7A-A1C4-6E2D9B0F7A31}
inline constexpr CLSID kClsid = {0x8f0a2c61, 0x5d3e, 0x4b7a, {0xa1, 0xc4, 0x6e, 0x2d, 0x9b, 0x0f, 0x7a, 0x31}};
inline constexpr const char* kProgId = "Kelmora.FlashPlayer";

enum DispId : DISPID {
    kLoadMovie = 1,  // method (long layer, BSTR url)
    kPlay = 2,       // method ()
    kStopPlay = 3,   // method ()
    kIsPlaying = 4,  // method () -> BOOL
    kLoop = 5,       // property, VT_BOOL
    kBGColor = 6,    // property, VT_BSTR "rrggbb"
    kMovie = 7,      // property, VT_BSTR path
};

} // namespace kel::flash
