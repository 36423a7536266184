// Trail ribbon rebuild against a plain loop writing the same bytes into reused buffers, in one run.
// Report the ratio of the medians (BM_RibbonRebuild / BM_PlainWrite) per trail length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/trail/TrailRibbon.h"

namespace {

std::vector<engine::Vector3> Drawn(int n) {
    std::vector<engine::Vector3> p;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 0.3f;
        p.push_back({a, 0.4f, std::sin(a * 0.5f) * 3});
    }
    return p;
}

void BM_RibbonRebuild(benchmark::State& state) {
    auto drawn = Drawn(static_cast<int>(state.range(0)));
    std::vector<engine::Vector3> curve;
    engine::MeshData mesh;
    for (auto _ : state) {
        trailtown::GenerateSmoothCurve(drawn, 10, curve);
        for (auto& p : curve)
            p.y = 0;
        trailtown::BuildRibbonMesh(curve, 1, 8, mesh);
        benchmark::DoNotOptimize(mesh.positions.data());
        benchmark::DoNotOptimize(trailtown::RibbonTextureRepeat(static_cast<int>(curve.size()), 1, 1));
    }
    state.counters["vertices"] = static_cast<double>(mesh.positions.size());
}

// The baseline: the same output sizes written by a plain loop into buffers kept across calls.
void BM_PlainWrite(benchmark::State& state) {
    size_t n = static_cast<size_t>(state.range(0) - 1) * 10 + 1;
    size_t vertices = 2 * (8 + n) + 2;
    std::vector<engine::Vector3> pos(vertices);
    std::vector<engine::Vector2> uv(vertices);
    std::vector<uint32_t> idx(6 * (8 + n));
    for (auto _ : state) {
        for (size_t i = 0; i < vertices; ++i) {
            float f = static_cast<float>(i);
            pos[i] = {f, 0, f};
            uv[i] = {0, f};
        }
        for (size_t i = 0; i < idx.size(); ++i)
            idx[i] = static_cast<uint32_t>(i);
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(uv.data());
        benchmark::DoNotOptimize(idx.data());
    }
}

BENCHMARK(BM_RibbonRebuild)->Arg(2)->Arg(50)->Arg(150)->Arg(301);
BENCHMARK(BM_PlainWrite)->Arg(2)->Arg(50)->Arg(150)->Arg(301);

}  // namespace

BENCHMARK_MAIN();
