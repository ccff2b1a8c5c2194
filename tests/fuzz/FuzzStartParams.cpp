// The start parameters: the command-line form (the input split at NUL
// bytes into arguments) and the 496-byte block of the room client.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVStartParams.h"

namespace {
void Check(bool condition)
{
    // Trapping ends the process at once, so the fuzzer records the input that broke the condition.
    if (!condition)
        __builtin_trap();
}

void CheckRecord(const QVStartParams& p)
{
    Check(p.m_nSeat >= 0);
    // Looks for a terminator within the array's own size; without one, reading the field as a
    // string would run past it.
    Check(std::memchr(p.m_szUserName, 0, sizeof p.m_szUserName) != nullptr);
    Check(std::memchr(p.m_szServerAddr, 0, sizeof p.m_szServerAddr) != nullptr);
    Check(std::memchr(p.m_szKeptText, 0, sizeof p.m_szKeptText) != nullptr);
    Check(std::memchr(p.m_szChatText, 0, sizeof p.m_szChatText) != nullptr);
    p.TableSeat();
    p.IsSpectator();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Shorter inputs skip the block form, but every input goes on to the argument form below.
    if (size >= QVStartParams::kBlockSize) {
        QVStartParams p{};
        if (p.LoadBlock(data, size))
            CheckRecord(p);
    }
    std::vector<std::string> args(1, "Kelmora.exe");
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    // Adds the piece after the last NUL, even when empty: "a\0b" gives three arguments with the
    // program name, empty input two.
    args.push_back(current);
    std::vector<const char*> argv;
    // Pointers are taken only once args is complete, since its growth could move the strings.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    QVStartParams p{};
    if (p.ParseArguments(int(argv.size()), argv.data())) {
        CheckRecord(p);
        p.m_nSeat += 1;  // what ParseOneBased gives back
    }
    return 0;
}
