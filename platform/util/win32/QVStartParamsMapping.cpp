// The start parameters from the process's own arguments, and the room
// client's file mapping for the one-argument form.
#include <windows.h>

#include <cstdlib>

#include "platform/util/QVStartParams.h"

namespace {

// A read-only view of a named file mapping, released on every path.
class CMappedView
{
public:
    CMappedView(const char* name, SIZE_T size)
    {
        m_mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
        if (m_mapping != nullptr)
            m_view = MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, size);
    }
    ~CMappedView()
    {
        if (m_view != nullptr)
            UnmapViewOfFile(m_view);
        if (m_mapping != nullptr)
            CloseHandle(m_mapping);
    }
    CMappedView(const CMappedView&) = delete;
    CMappedView& operator=(const CMappedView&) = delete;

    const void* View() const { return m_view; }

private:
    HANDLE m_mapping = nullptr;
    void* m_view = nullptr;
};

} // namespace

int QVStartParams::Parse()
{
    const int argc = __argc;
    char** argv = __argv;
    if (argv == nullptr)
        return 0;
    if (argc == 2) {
        if (argv[1] == nullptr)
            return 0;
        CMappedView view(argv[1], kBlockSize);
        if (view.View() == nullptr)
            return 0;
        return LoadBlock(view.View(), kBlockSize);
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
