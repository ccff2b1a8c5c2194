// An ini file read whole, once, and answered as the profile functions
// answer (each of their calls opens and reads the file again). A missing
// or unreadable file answers every key with its default.
#pragma once

#include <string>

#include "graphics/ProfileIniText.h"

namespace kel {

ProfileIniText ReadProfileIniFile(const std::string& path);

} // namespace kel
