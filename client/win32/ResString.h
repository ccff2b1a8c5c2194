// A string of the program's resources, empty when the resources have none
// under the id.
#pragma once

#include <afxwin.h>

#include <string>

namespace kel {

inline std::string ResString(UINT id)
{
    char text[512] = {};
    if (::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text) <= 0)
        return std::string();
    return text;
}

} // namespace kel
