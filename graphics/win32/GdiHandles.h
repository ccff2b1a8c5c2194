#pragma once
// The owners of system handles moved to the base library.
#include "platform/base/win32/GdiHandles.h"
#include "platform/base/win32/KernelHandles.h"
