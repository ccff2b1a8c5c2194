// A Windows-side helper of the whole-hand tests: it scores won hands with
// the client's judge, so a test can hold the judge's verdict against the
// table server's own scoring of the same hands.
//
//   judgetool <fans.dat> <wins file>
//
// The wins file holds one won hand per line, whitespace-separated numbers
// (decimal or 0x hex) after the word "win":
//
//   win <flags> <round wind code> <seat wind code> <winning code>
//       <n> <n concealed codes, the winning tile among them>
//       <m> <m declared melds, each: type c0 c1 c2 c3 (0 for no tile)>
//       <f> <f flower codes>
//
// For each line it prints one line: "total <points> fans <id>:<count> ..."
// with the counted fans in id order, or "nowin <check result>" when the
// judge finds no win. The judge scores the official fans only (no extra
// fans, no wild tiles) and with no minimum points.
//
// Exit code 0 when every line was scored or refused by the judge, 1 when
// the fan lists cannot be loaded, 2 on misuse or a malformed line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/LogFile.h"
#include "rules/MahJongJudge.h"
#include "rules/RuleRecords.h"
#include "rules/TileCode.h"

namespace {

// The judge's diagnostics go to stderr, not into a log file beside the tool.
class CStderrLog : public CLogFile {
public:
    CStderrLog() : CLogFile("judgetool.log") {}
    int WriteLine(const char* text) override
    {
        std::fputs(text, stderr);
        return 1;
    }
};

TileRecord Tile(std::int32_t code)
{
    TileRecord t{};
    t.code = code;
    t.suit = static_cast<std::int32_t>(TileCode::SuitOf(static_cast<std::uint32_t>(code)));
    t.rank = static_cast<std::int32_t>(TileCode::RankOf(static_cast<std::uint32_t>(code)));
    return t;
}

// Reads the numbers of one line; false when one is missing or malformed.
class CNumbers {
public:
    explicit CNumbers(const std::string& text) : m_In(text) {}
    bool Next(std::int32_t& value)
    {
        std::string token;
        if (!(m_In >> token))
            return false;
        char* end = nullptr;
        const long v = std::strtol(token.c_str(), &end, 0);
        if (end == token.c_str() || *end != '\0')
            return false;
        value = static_cast<std::int32_t>(v);
        return true;
    }
    bool Count(std::int32_t& value, std::int32_t most)
    {
        return Next(value) && value >= 0 && value <= most;
    }

private:
    std::istringstream m_In;
};

// Builds the hand record of a won hand; the winning tile goes to slot 0.
bool ParseWin(const std::string& line, HandRecord& hand)
{
    hand = HandRecord{};
    if (line.compare(0, 4, "win ") != 0)
        return false;
    CNumbers in(line.substr(4));
    std::int32_t winCode = 0;
    std::int32_t n = 0;
    if (!in.Next(hand.winFlags) || !in.Next(hand.roundWindCode) || !in.Next(hand.seatWindCode) ||
        !in.Next(winCode) || !in.Count(n, kHandTiles) || n == 0)
        return false;
    std::vector<std::int32_t> concealed(static_cast<std::size_t>(n));
    for (std::int32_t& code : concealed)
        if (!in.Next(code))
            return false;
    bool placed = false;
    std::int32_t slot = 1;
    hand.tiles[0] = Tile(winCode);
    for (std::int32_t code : concealed) {
        if (!placed && code == winCode) {
            placed = true;
            continue;
        }
        if (slot >= kHandTiles)
            return false;
        hand.tiles[slot++] = Tile(code);
    }
    if (!placed)
        return false;
    hand.tileCount = n;
    if (!in.Count(hand.meldCount, kHandMelds))
        return false;
    for (std::int32_t i = 0; i < hand.meldCount; ++i) {
        MeldRecord& meld = hand.melds[i];
        if (!in.Next(meld.type))
            return false;
        for (TileRecord& t : meld.tiles) {
            std::int32_t code = 0;
            if (!in.Next(code))
                return false;
            if (code != 0)
                t = Tile(code);
        }
        hand.exposedKongCount += meld.type == kMeldExposedKong;
        hand.concealedKongCount += meld.type == kMeldConcealedKong;
    }
    if (!in.Count(hand.flowerCount, kHandFlowers))
        return false;
    for (std::int32_t i = 0; i < hand.flowerCount; ++i) {
        std::int32_t code = 0;
        if (!in.Next(code))
            return false;
        hand.flowers[i] = Tile(code);
    }
    std::int32_t extra = 0;
    return !in.Next(extra);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: judgetool <fans.dat> <wins file>\n");
        return 2;
    }
    CStderrLog log;
    CMahJongJudge judge(0);
    judge.SetLog(&log);
    judge.SetFansPath(argv[1]);
    if (judge.Init() != 1) {
        std::fprintf(stderr, "judgetool: cannot load the fan lists %s\n", argv[1]);
        return 1;
    }
    std::ifstream wins(argv[2]);
    if (!wins) {
        std::fprintf(stderr, "judgetool: cannot read %s\n", argv[2]);
        return 2;
    }
    std::string line;
    int number = 0;
    while (std::getline(wins, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        HandRecord hand;
        if (!ParseWin(line, hand)) {
            std::fprintf(stderr, "judgetool: line %d is not a won hand: %s\n", number, line.c_str());
            return 2;
        }
        FanResult result{};
        const std::int32_t check = judge.CheckWin(hand, result);
        if (check != 0) {
            std::printf("nowin %d\n", static_cast<int>(check));
            continue;
        }
        std::printf("total %d fans", static_cast<int>(result.total));
        for (std::int32_t id = 0; id < kFanCount; ++id)
            if (result.counts[id] > 0)
                std::printf(" %d:%d", static_cast<int>(id), static_cast<int>(result.counts[id]));
        std::printf("\n");
    }
    return 0;
}
