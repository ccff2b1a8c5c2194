// The parameter list of an InvokeHelper call: a VTS_* string as the bytes
// the call reads.
#pragma once

#include <windows.h>

namespace kel {

inline const BYTE* DispatchParams(const char* vts)
{
    return reinterpret_cast<const BYTE*>(vts);
}

} // namespace kel
