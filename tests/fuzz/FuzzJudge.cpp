// The judge: fans.dat from any text (read, then a hand scored with it), and
// any hand record with the table server's fan lists: the win check with its
// scoring, the listen analysis and the claim options, under both wild-tile
// modes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/MahJongJudge.h"
#include "rules/RuleRecords.h"
#include "tests/rules/wincheck/WinTestSupport.h"

namespace {
bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    return ok;
}

const std::string& FansPath()
{
    static const std::string path = [] {
        const std::string p = "/tmp/kel_fuzz_fans_" + std::to_string(getpid()) + ".dat";
        WriteFile(p, wintest::FansDat(), std::strlen(wintest::FansDat()));
        return p;
    }();
    return path;
}

void Judge(CMahJongJudge& judge, const HandRecord& hand)
{
    FanResult result;
    judge.CheckWin(hand, result);
    std::vector<ListenRec> listen;
    judge.AnalyzeListen(hand, listen);
    std::vector<MeldRecord> options;
    judge.GetClaimOptions(hand, 7, options);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::int32_t wildMode = data[0] % 3;
    const std::int32_t wildValue = wildMode == 1 ? data[1] % 5 : (data[1] % 5) * 0x100 + (data[2] % 10) * 0x10;
    CMahJongJudge judge;
    if (data[0] & 0x80) {
        // A fans.dat of any text, then a hand of the sample's tiles.
        const std::string path = FansPath() + ".any";
        if (!WriteFile(path, data + 3, size - 3))
            return 0;
        judge.SetFansPath(path);
        const int ok = judge.Init();
        std::remove(path.c_str());
        if (!ok)
            return 0;
        judge.SetRuleFlags(data[1] & 1, wildMode);
        HandRecord hand{};
        const std::int32_t codes[14] = {0x110, 0x110, 0x120, 0x130, 0x140, 0x150, 0x160,
                                        0x170, 0x180, 0x190, 0x210, 0x210, 0x210, 0x110};
        for (int i = 0; i < 14; ++i)
            hand.tiles[i] = TileRecord{codes[i] + i % 4, codes[i] >> 8, (codes[i] >> 4) & 0xF};
        hand.tileCount = 14;
        Judge(judge, hand);
        return 0;
    }
    judge.SetFansPath(FansPath());
    if (!judge.Init())
        return 0;
    judge.SetRuleFlags(data[1] & 1, wildMode);
    if (wildMode != 0)
        judge.SetHunTile(wildValue);
    HandRecord hand{};
    std::memcpy(&hand, data + 3, std::min(size - 3, sizeof hand));
    Judge(judge, hand);
    return 0;
}
