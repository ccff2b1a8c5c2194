// The module whose resources hold the library's pictures, and the resource
// type names the pictures are stored under.
#pragma once

#include <afxwin.h>

// Cached on first use from the current module state's instance.
HINSTANCE GetODResourceHandle();
// Replaces the cached handle; returns the previous one.
HINSTANCE SetODResourceHandle(HINSTANCE handle);

enum ODResType : int { kODResBitmap = 0, kODResGif = 1, kODResJpeg = 2, kODResPng = 3 };
// "ODRES_BITMAP", "ODRES_GIF", "ODRES_JPEG", "ODRES_PNG" for 0..3; any
// other index gives null.
const char* GetODResType(int index);
