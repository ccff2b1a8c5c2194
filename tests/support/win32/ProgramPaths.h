// Where a test program lies, and host paths as the program sees them.
#pragma once

#include <string>

namespace kel::test {

// The folder of the running test program, without a separator at its end.
std::string ProgramFolder();

// A path of the host (CMake's folders, the peers' files) as Wine shows it:
// slashes become backslashes and an absolute path lies under Z:.
std::string HostPathOnWine(const std::string& path);

} // namespace kel::test
