// Deleting a file or a folder with everything in it, for the two tree
// deletions of the platform's services, which differ only in which
// sub-folders they go into.
#pragma once

#include <functional>

namespace kel {

// Deletes the file at `path`, or the folder there after deleting its files
// and, depth first, each sub-folder whose name `enter` takes. A folder that
// keeps an entry it did not enter cannot be removed. 1 on success; 0 when
// the path does not exist or at the first failure, leaving what was done.
int DeleteFileTree(const char* path, const std::function<bool(const char* name)>& enter);

} // namespace kel
