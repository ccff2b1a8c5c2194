/*
 * Deletes a file directly, or empties a folder by recursion and then removes it, with the caller's
 * filter deciding which sub-folders are entered.
 */
#include "platform/util/win32/FileTree.h"

#include <windows.h>

#include <string>

#include "base/win32/KernelHandles.h"

namespace kel {

int DeleteFileTree(const char* path, const std::function<bool(const char* name)>& enter)
{
    if (path == nullptr || *path == '\0')
        return 0;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileA(path) ? 1 : 0;
    const std::string folder(path);
    {
        // The search lives in this inner scope because an open search handle can keep the folder
        // from being removed.
        WIN32_FIND_DATAA found;
        FindHandle find(folder + "\\*.*", &found);
        if (find) {
            do {
                const std::string child = folder + "\\" + found.cFileName;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    // The search also reports "." and "..", so the filter must refuse both or the
                    // recursion would leave the tree.
                    if (enter(found.cFileName) && !DeleteFileTree(child.c_str(), enter))
                        return 0;
                } else if (!DeleteFileA(child.c_str())) {
                    return 0;
                }
            } while (find.Next(&found));
        }
    }
    return RemoveDirectoryA(path) ? 1 : 0;
}

} // namespace kel
