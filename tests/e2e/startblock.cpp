// Starts a program the way the room client does when it hands the start
// parameters over in shared memory: it fills a 496-byte start block in a
// named file mapping, runs the program with the mapping's name as its only
// argument, and returns the program's exit code once it ends.
//
//   startblock <program.exe> <seat, one-based> <user> <host> <port> [start flag]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/util/QVStartParams.h"

namespace {

template <std::size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: startblock <program.exe> <seat> <user> <host> <port> [start flag]\n");
        return 2;
    }
    char name[64];
    std::snprintf(name, sizeof name, "KelStartBlock%lu", GetCurrentProcessId());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        QVStartParams::kBlockSize, name);
    if (mapping == nullptr)
        return 3;
    auto* block = static_cast<QVStartParams*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (block == nullptr)
        return 3;
    std::memset(block, 0, sizeof *block);
    block->m_nSeat = std::atoi(argv[2]);
    Put(block->m_szUserName, argv[3]);
    Put(block->m_szNickName, argv[3]);
    Put(block->m_szServerAddr, argv[4]);
    block->m_wServerPort = static_cast<std::uint16_t>(std::atoi(argv[5]));
    Put(block->m_szChatAddr, "127.0.0.1");
    block->m_dwStartFlag = argc > 6 ? static_cast<std::uint32_t>(std::atoi(argv[6])) : 0;

    std::string command = std::string("\"") + argv[1] + "\" " + name;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 4;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    UnmapViewOfFile(block);
    CloseHandle(mapping);
    return static_cast<int>(code);
}
