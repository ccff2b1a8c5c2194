// Writing a whole buffer to an open file, for the platform's file services:
// WriteFile may write less than asked, so the rest is written again.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kel {

// True when all n bytes were written; false at the first failed or empty
// write.
bool WriteAllBytes(HANDLE file, const void* data, std::uint32_t n);

} // namespace kel
