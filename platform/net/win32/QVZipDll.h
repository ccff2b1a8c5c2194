// The process-wide binding of "QVZip.dll": loaded on first use, "compress"
// and "uncompress" bound by name. A failed load is tried again next time.
#pragma once

#include "platform/net/QVFrameZip.h"

// 1 when the library and both entries are there, else 0.
int QVZipDll();
// The bound entries, or null when the library is not loaded.
QVZipFunc QVZipCompressEntry();
QVZipFunc QVZipUncompressEntry();
