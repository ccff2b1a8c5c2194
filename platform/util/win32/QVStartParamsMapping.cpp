// The start parameters from the process's own arguments, and the room
// client's file mapping for the one-argument form.
#include <windows.h>

#include <cstdlib>

#include "base/win32/KernelHandles.h"
#include "platform/util/QVStartParams.h"

int QVStartParams::Parse()
{
    const int argc = __argc;
    char** argv = __argv;
    if (argv == nullptr)
        return 0;
    if (argc == 2) {
        if (argv[1] == nullptr)
            return 0;
        kel::MappedView view;
        if (!view.Open(argv[1], FILE_MAP_READ, kBlockSize))
            return 0;
        return LoadBlock(view.Get(), kBlockSize);
    }
    return ParseArguments(argc, argv);
}

int QVStartParams::ParseOneBased()
{
    const int ok = Parse();
    if (ok)
        m_nSeat += 1;
    return ok;
}
