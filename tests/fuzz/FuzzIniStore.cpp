// The ini store: any text, plain or behind the cipher mark, loaded, changed,
// saved and loaded again. What comes back must be what was saved.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/util/QVIniFile.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const std::string& ScratchFile()
{
    static const std::string path = "/tmp/kel_fuzz_ini_" + std::to_string(getpid()) + ".ini";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int encipher = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string saved;
    {
        CQVIniFile ini;
        if (!ini.LoadBuffer(text.data(), std::int32_t(text.size()), encipher, nullptr))
            return 0;
        char names[512];
        ini.GetSectionNames(names, sizeof names);
        ini.GetKeyNames(nullptr, names, sizeof names);
        ini.GetInt("Skin", "Version", 0);
        ini.SetString("Fuzz", "Touched", "1");
        saved = ini.BuildText();
        Check(ini.SaveFile(ScratchFile().c_str()) == 1);
        Check(!ini.IsDirty());
    }
    CQVIniFile again;
    Check(again.LoadFile(ScratchFile().c_str(), encipher, nullptr, 0) == 1);
    Check(again.BuildText() == saved);
    std::remove(ScratchFile().c_str());
    return 0;
}
