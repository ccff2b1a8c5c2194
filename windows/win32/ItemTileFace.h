// A tile shown in an item window: its face text in a small framed cell.
#pragma once

#include <windows.h>

#include <cstdint>

#include "graphics/ThemeIni.h"
#include "platform/base/QVRect.h"
#include "windows/win32/HandEndHost.h"

namespace kel {

void DrawItemTileFace(HDC dc, const HandEndHost& host, std::uint32_t code, const QVPoint& at);

}  // namespace kel
