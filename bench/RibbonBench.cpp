// Trail ribbon rebuild against a plain loop writing the same bytes into reused buffers, in one run.
// Report the ratio of the medians (BM_RibbonRebuild / BM_PlainWrite) per trail length. The builders as
// they were (bench/RibbonReference) run too: first to check bit-identical output, then timed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "bench/RibbonReference.h"
#include "game/trail/TrailRibbon.h"

// Every allocation in this binary is counted, so a rebuild that allocates shows in its counter.
namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
// GCC pairs free() with the library's operator new here, not with the replacement above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::Vector3;

std::vector<Vector3> Drawn(int n) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 0.3f;
        p.push_back({a, 0.4f, std::sin(a * 0.5f) * 3});
    }
    return p;
}

template <class Smooth, class Build>
void Rebuild(const std::vector<Vector3>& drawn, std::vector<Vector3>& curve, engine::MeshData& mesh,
             Smooth smooth, Build build) {
    smooth(drawn, 10, curve);
    for (auto& p : curve)
        p.y = 0;
    build(curve, 1, 8, mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
    benchmark::DoNotOptimize(trailtown::RibbonTextureRepeat(static_cast<int>(curve.size()), 1, 1));
}

template <class Smooth, class Build>
void RunRebuild(benchmark::State& state, Smooth smooth, Build build) {
    auto drawn = Drawn(static_cast<int>(state.range(0)));
    std::vector<Vector3> curve;
    engine::MeshData mesh;
    Rebuild(drawn, curve, mesh, smooth, build);  // grows the buffers
    long long before = g_allocations.load();
    for (auto _ : state)
        Rebuild(drawn, curve, mesh, smooth, build);
    long long allocations = g_allocations.load() - before;
    state.counters["vertices"] = static_cast<double>(mesh.positions.size());
    state.counters["allocsPerRebuild"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["bytesOut"] = static_cast<double>(mesh.positions.size() * sizeof(Vector3) +
                                                     mesh.uvs.size() * sizeof(engine::Vector2) +
                                                     mesh.indices.size() * sizeof(uint32_t));
}

void BM_RibbonRebuild(benchmark::State& state) {
    RunRebuild(
        state, [](auto& in, int s, auto& out) { trailtown::GenerateSmoothCurve(in, s, out); },
        [](auto& p, float w, int r, auto& m) { trailtown::BuildRibbonMesh(p, w, r, m); });
}

void BM_RibbonRebuildBefore(benchmark::State& state) {
    RunRebuild(
        state, [](auto& in, int s, auto& out) { ribbonref::GenerateSmoothCurve(in, s, out); },
        [](auto& p, float w, int r, auto& m) { ribbonref::BuildRibbonMesh(p, w, r, m); });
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
BENCHMARK(BM_RibbonRebuildBefore)->Arg(2)->Arg(50)->Arg(150)->Arg(301);
BENCHMARK(BM_PlainWrite)->Arg(2)->Arg(50)->Arg(150)->Arg(301);

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameMesh(const engine::MeshData& a, const engine::MeshData& b) {
    return SameBits(a.positions, b.positions) && SameBits(a.uvs, b.uvs) && SameBits(a.indices, b.indices) &&
           SameBits(a.normals, b.normals) && SameBits(a.colors, b.colors);
}

// Timing a builder that gives other bits would be meaningless: compare with the reference first, over
// the benchmark's trails, random ones (raised, flat, with repeated points) and buffers reused across
// lengths in both directions.
bool OutputMatchesReference() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20, 20);
    std::vector<Vector3> curve;
    engine::MeshData mesh;
    int cases = 0;
    for (int round = 0; round < 400; ++round) {
        int n =
            round < 8 ? std::vector<int>{0, 1, 2, 3, 50, 150, 301, 2}[round] : static_cast<int>(rng() % 320);
        std::vector<Vector3> drawn = round < 8 ? Drawn(n) : std::vector<Vector3>{};
        if (round >= 8) {
            int kind = round % 4;
            for (int i = 0; i < n; ++i) {
                Vector3 p{coord(rng), kind == 0 ? coord(rng) : 0.4f, coord(rng)};
                if (kind == 2 && i > 0 && rng() % 3 == 0) p = drawn.back();
                drawn.push_back(p);
            }
        }
        int subdivisions = round % 7 == 3 ? 1 + static_cast<int>(rng() % 20) : 10;
        int R = round % 5 == 4 ? static_cast<int>(rng() % 12) - 2 : 8;
        float width = round % 3 == 2 ? coord(rng) : 1.0f;
        bool flatten = round % 6 != 5;

        std::vector<Vector3> refCurve;
        ribbonref::GenerateSmoothCurve(drawn, subdivisions, refCurve);
        trailtown::GenerateSmoothCurve(drawn, subdivisions, curve);  // reused across rounds
        if (!SameBits(refCurve, curve)) {
            std::fprintf(stderr, "curve differs: round %d, %d points\n", round, n);
            return false;
        }
        if (flatten)
            for (auto& p : refCurve)
                p.y = 0;
        engine::MeshData refMesh, fresh;
        ribbonref::BuildRibbonMesh(refCurve, width, R, refMesh);
        trailtown::BuildRibbonMesh(refCurve, width, R, fresh);
        trailtown::BuildRibbonMesh(refCurve, width, R, mesh);  // reused across rounds
        if (!SameMesh(refMesh, fresh) || !SameMesh(refMesh, mesh)) {
            std::fprintf(stderr, "mesh differs: round %d, %d points, R %d\n", round, n, R);
            return false;
        }
        ++cases;
    }
    std::fprintf(stderr, "ribbon output bit-identical to the reference in %d cases\n", cases);
    return true;
}

// `ribbon_bench profile [before] [points]`: only rebuilds, 1000 times, for callgrind or perf, with no
// check and no timing around them.
int Profile(int argc, char** argv) {
    bool before = argc > 2 && std::strcmp(argv[2], "before") == 0;
    int points = argc > 2 + before ? std::atoi(argv[2 + before]) : 301;
    auto drawn = Drawn(points);
    std::vector<Vector3> curve;
    engine::MeshData mesh;
    for (int i = 0; i < 1000; ++i) {
        if (before)
            Rebuild(
                drawn, curve, mesh,
                [](auto& in, int s, auto& out) { ribbonref::GenerateSmoothCurve(in, s, out); },
                [](auto& p, float w, int r, auto& m) { ribbonref::BuildRibbonMesh(p, w, r, m); });
        else
            Rebuild(
                drawn, curve, mesh,
                [](auto& in, int s, auto& out) { trailtown::GenerateSmoothCurve(in, s, out); },
                [](auto& p, float w, int r, auto& m) { trailtown::BuildRibbonMesh(p, w, r, m); });
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "profile") == 0) return Profile(argc, argv);
    if (!OutputMatchesReference()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
