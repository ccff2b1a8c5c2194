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

// A picture of the library's resource module by id (its low 16 bits), of the
// type named, or, without a name, of the library's type of that index; any
// image format the decoder knows. Null when missing or unreadable. The
// caller owns the bitmap.
HBITMAP ODLoadResourceBitmap(UINT id, const char* typeName, int typeIndex, WORD language);
// A bitmap resource of the library's resource module by id (its low 16
// bits); null when missing. The caller owns the bitmap.
HBITMAP ODLoadBitmapId(UINT id);
// A picture file in any format the decoder knows; null for a null path or
// a file it cannot read. The caller owns the bitmap.
HBITMAP ODLoadBitmapFile(const char* path);
