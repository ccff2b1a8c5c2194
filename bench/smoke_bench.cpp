// Keeps the benchmark wiring honest: the cost of formatting a tile code.
#include <benchmark/benchmark.h>

#include <cstdio>

static void BM_FormatTileCode(benchmark::State& state)
{
    char text[8];
    unsigned code = 0x111;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "0x%03X", code);
        benchmark::DoNotOptimize(text);
        code = (code + 1) & 0xFFF;
    }
}
BENCHMARK(BM_FormatTileCode);
