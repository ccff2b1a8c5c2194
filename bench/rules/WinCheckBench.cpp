// How fast the judge checks wins and lists waits. The listen hints run on
// the UI thread every turn, so these are the figures that keep it smooth:
// ordinary hands >= 650,000 checks/s, two wild tiles >= 20,000 checks/s,
// a listen analysis of 13 ready tiles under 4 us, of 14 tiles under 2 ms,
// or 16 ms with four wild tiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "rules/MahJongJudge.h"

namespace {

const char kFansPath[] = "bench_win_fans.dat";

// The table server's fan lists, written out for the judge to load.
const char kFansDat[] =
    "[mode0]\ncolor0=2 3 12 13 15 21 22 24 25 26 27 29 30 35 36 39 51 54 55 61 62 63 67 68 70 71 75 76 77 78 90 93 94\n"
    "color1=39 51 54 55 61 63 76 77 78 93\n"
    "color2=2 13 15 22 27 29 39 48 51 54 55 61 63 68 70 71 76 77 78 90 93 94\n"
    "color3=38 39 40 49 51 54 55 61 63 68 69 70 71 74 76 77 78 93\n"
    "color4=24 25 26 28 30 35 36 38 39 40 49 51 54 55 61 62 63 67 68 69 70 71 74 75 76 77 78 93\n"
    "color5=38 39 40 49 50 51 54 55 61 62 63 68 69 70 71 76 77 78 93\n"
    "[mode1]\ncolor0=2 3 21 22 24 25 26 27 29 30 35 36 39 51 54 55 61 63 66 67 68 70 71 72 73 75 76 77 78 93 94\n"
    "color1=39 51 54 55 58 59 60 61 63 66 72 73 76 77 78 93\n"
    "color2=2 22 27 29 39 48 51 54 55 58 59 60 61 63 66 68 70 71 72 73 76 77 78 93 94\n"
    "color3=38 39 40 49 51 54 55 58 59 60 61 63 66 68 69 70 71 72 73 74 76 77 78 93\n"
    "color4=24 25 26 30 35 36 38 39 40 49 51 54 55 61 63 66 67 68 69 70 71 72 73 74 75 76 77 78 93\n"
    "color5=38 39 40 49 50 51 54 55 58 59 60 61 63 66 68 69 70 71 72 73 76 77 78 93\n"
    "[mode2]\ncolor0=2 3 21 24 25 26 30 35 36 39 51 52 54 55 56 61 63 65 66 67 68 70 71 72 73 75 76 77 78\n"
    "color1=9 39 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78\n"
    "color2=2 9 39 48 51 52 53 54 55 56 58 59 60 61 63 65 66 68 70 71 72 73 76 77 78\n"
    "color3=9 39 51 52 53 54 55 56 58 59 60 61 63 64 65 66 68 69 70 71 72 73 74 76 77 78\n"
    "color4=24 25 26 30 35 36 39 51 52 54 55 56 61 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78\n"
    "color5=9 39 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 68 69 70 71 72 73 76 77 78\n"
    "[mode3]\ncolor0=2 3 16 21 23 24 25 26 30 32 35 36 39 51 52 54 55 56 61 63 65 66 67 72 73 75 76 77 78 91\n"
    "color1=1 8 9 16 32 37 39 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81\n"
    "color2=1 2 8 9 16 23 32 37 39 48 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81 91\n"
    "color3=1 8 9 16 31 32 37 39 41 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 74 76 77 78 81\n"
    "color4=16 24 25 26 30 31 32 35 36 39 41 51 52 54 55 56 61 63 64 65 66 67 72 73 74 75 76 77 78\n"
    "color5=1 8 9 16 31 32 37 39 41 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 76 77 78 81\n"
    "[mode4]\ncolor0=2 3 4 7 11 14 16 20 21 23 24 25 26 30 32 35 36 39 47 51 52 54 55 56 61 63 65 66 67 72 73 75 76 77 78 89 91\n"
    "color1=0 1 4 8 9 10 11 16 17 32 37 39 47 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81\n"
    "color2=0 1 2 4 8 9 11 14 16 17 23 32 37 39 47 48 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81 89 91\n"
    "color3=0 1 4 8 9 11 16 17 31 32 37 39 41 47 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 74 76 77 78 81\n"
    "color4=4 7 11 16 20 24 25 26 30 31 32 35 36 39 41 47 51 52 54 55 56 61 63 64 65 66 67 72 73 74 75 76 77 78\n"
    "color5=0 1 4 8 9 11 16 17 31 32 37 39 41 47 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 76 77 78 81\n"
    "[mode5]\ncolor0=2 5 7 18 20 21 24 25 26 35 36 39 63 67 75\ncolor1=10 17 18 39 63\ncolor2=2 17 18 39 48 63\n"
    "color3=17 18 39 63 74\ncolor4=7 18 20 24 25 26 35 36 39 63 67 74 75\ncolor5=17 18 39 50 63\n"
    "[mode6]\ncolor5=6\n"
    "[mode7]\ncolor0=19 33 34\ncolor1=19 33 34\ncolor2=19 33 34\ncolor3=19 33 34\ncolor4=19 33 34\ncolor5=19 33 34\n"
    "[mode8]\ncolor0=34 39 55 61 62 66 72 73 75 76 77 78\ncolor1=34 39 55 58 59 60 61 66 72 73 76 77 78\n"
    "color2=34 39 55 58 59 60 61 66 72 73 76 77 78\ncolor3=34 39 55 58 59 60 61 66 72 73 76 77 78\n"
    "color4=34 39 55 61 62 66 72 73 75 76 77 78\ncolor5=34 39 50 55 58 59 60 61 62 66 72 73 76 77 78\n";

// A judge with the fan lists loaded; wild mode 2 with 红中 as the wild kind.
class BenchJudge {
public:
    explicit BenchJudge(std::int32_t wildMode)
    {
        if (std::FILE* f = std::fopen(kFansPath, "wb")) {
            std::fputs(kFansDat, f);
            std::fclose(f);
        }
        judge.SetFansPath(kFansPath);
        judge.Init();
        judge.SetRuleFlags(1, wildMode);
        if (wildMode == 2)
            judge.SetHunTile(kWildCode);
    }
    static constexpr std::int32_t kWildCode = 0x401;  // 红中
    CMahJongJudge judge;
};

TileRecord KindTile(int kind, int copy)
{
    const int suit = kind < 27 ? kind / 9 : (kind < 31 ? 3 : 4);
    const int rank = kind < 27 ? kind % 9 : (kind < 31 ? kind - 27 : kind - 31);
    return TileRecord{suit * 0x100 + rank * 0x10 + copy, suit, rank};
}

// Seeded winning hands: four random chows or pungs and a pair, at most four
// copies of a kind, 红中 left out so that it can serve as the wild kind.
// `wild` tiles are then replaced by wild ones.
std::vector<HandRecord> MakeHands(unsigned seed, int count, int wild)
{
    std::mt19937 rng(seed);
    std::vector<HandRecord> hands;
    while (static_cast<int>(hands.size()) < count) {
        int used[34] = {};
        used[31] = 4;
        std::vector<int> kinds;
        bool ok = true;
        for (int g = 0; g < 4 && ok; ++g) {
            if (rng() % 3 != 0) {
                const int suit = static_cast<int>(rng() % 3);
                const int start = suit * 9 + static_cast<int>(rng() % 7);
                for (int k = start; k < start + 3; ++k) {
                    ok = ok && used[k] < 4;
                    ++used[k];
                    kinds.push_back(k);
                }
            } else {
                const int k = static_cast<int>(rng() % 34);
                ok = used[k] + 3 <= 4;
                used[k] += 3;
                kinds.insert(kinds.end(), 3, k);
            }
        }
        const int pair = static_cast<int>(rng() % 34);
        ok = ok && used[pair] + 2 <= 4;
        used[pair] += 2;
        kinds.insert(kinds.end(), 2, pair);
        if (!ok)
            continue;
        std::shuffle(kinds.begin(), kinds.end(), rng);
        HandRecord hand;
        std::memset(&hand, 0, sizeof(hand));
        int copies[34] = {};
        for (int i = 0; i < 14; ++i)
            hand.tiles[i] = KindTile(kinds[static_cast<size_t>(i)], ++copies[kinds[static_cast<size_t>(i)]]);
        for (int w = 0; w < wild; ++w)
            hand.tiles[13 - w] = TileRecord{BenchJudge::kWildCode + w, 4, 0};
        hand.tileCount = 14;
        hand.roundWindCode = 0x300;
        hand.seatWindCode = 0x310;
        hand.minPoints = 8;
        hands.push_back(hand);
    }
    return hands;
}

// Hands of one dense suit beside four wild tiles: the most readings per
// check, so the slowest listen analyses there are.
std::vector<HandRecord> DenseHands()
{
    static const int kRuns[][10] = {
        {0, 1, 1, 2, 2, 3, 3, 4, 4, 5}, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8},
        {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6}, {10, 11, 11, 12, 12, 13, 13, 14, 14, 15},
    };
    std::vector<HandRecord> hands;
    for (const auto& run : kRuns) {
        HandRecord hand;
        std::memset(&hand, 0, sizeof(hand));
        int copies[34] = {};
        for (int i = 0; i < 10; ++i)
            hand.tiles[i] = KindTile(run[i], ++copies[run[i]]);
        for (int w = 0; w < 4; ++w)
            hand.tiles[10 + w] = TileRecord{BenchJudge::kWildCode + w, 4, 0};
        hand.tileCount = 14;
        hand.roundWindCode = 0x300;
        hand.seatWindCode = 0x310;
        hand.minPoints = 8;
        hands.push_back(hand);
    }
    return hands;
}

void CheckWins(benchmark::State& state, int wild)
{
    BenchJudge bench(wild > 0 ? 2 : 0);
    const std::vector<HandRecord> hands = MakeHands(7, 256, wild);
    FanResult result;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.judge.CheckWin(hands[i], result));
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void AnalyzeListens(benchmark::State& state, int wild, bool dense = false)
{
    BenchJudge bench(wild > 0 ? 2 : 0);
    const std::vector<HandRecord> hands = dense ? DenseHands() : MakeHands(11, 64, wild);
    std::vector<ListenRec> list;
    list.reserve(14);
    // Each hand's fastest run, so that the worst hand is found through the
    // noise of a busy machine.
    std::vector<double> best(hands.size(), 1e9);
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.judge.AnalyzeListen(hands[i], list));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best[i] = std::min(best[i], took.count());
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
    // The slowest hand: what a player would feel on a bad turn.
    double worst = 0;
    for (double ms : best)
        worst = std::max(worst, ms < 1e9 ? ms : 0.0);
    state.counters["worst_ms"] = worst;
}

// Ready hands of 13 tiles without wild tiles, as the listen hints see them
// on every draw: a winning hand less its slot-0 tile, the rest in slots 1-13.
void AnalyzeReadyHands(benchmark::State& state)
{
    BenchJudge bench(0);
    std::vector<HandRecord> hands = MakeHands(13, 256, 0);
    for (HandRecord& hand : hands)
        hand.tileCount = 13;
    std::vector<ListenRec> list;
    list.reserve(14);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.judge.AnalyzeListen(hands[i], list));
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same ready hands answered the plain way, for comparison in the same
// run: every kind put in slot 0 and the whole win check asked of each.
void CheckEveryKindOfReadyHands(benchmark::State& state)
{
    BenchJudge bench(0);
    std::vector<HandRecord> hands = MakeHands(13, 256, 0);
    FanResult result;
    size_t i = 0;
    for (auto _ : state) {
        HandRecord hand = hands[i];
        int waits = 0;
        for (std::int32_t k = 0; k < 34; ++k) {
            hand.tiles[0] = bench.judge.GetKindCode(k);
            waits += bench.judge.CheckWin(hand, result) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(waits);
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CheckWinNoWild(benchmark::State& state) { CheckWins(state, 0); }
void BM_CheckWinTwoWild(benchmark::State& state) { CheckWins(state, 2); }
void BM_AnalyzeListenNoWild(benchmark::State& state) { AnalyzeListens(state, 0); }
void BM_AnalyzeListenReady13(benchmark::State& state) { AnalyzeReadyHands(state); }
void BM_ReadyByEveryKind13(benchmark::State& state) { CheckEveryKindOfReadyHands(state); }
void BM_AnalyzeListenFourWild(benchmark::State& state) { AnalyzeListens(state, 4); }
void BM_AnalyzeListenFourWildDense(benchmark::State& state) { AnalyzeListens(state, 4, true); }

}  // namespace

BENCHMARK(BM_CheckWinNoWild);
BENCHMARK(BM_CheckWinTwoWild);
BENCHMARK(BM_AnalyzeListenNoWild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AnalyzeListenReady13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadyByEveryKind13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyzeListenFourWild)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_AnalyzeListenFourWildDense)->Unit(benchmark::kMillisecond)->MinTime(3.0);
