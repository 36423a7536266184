// Trail ribbon rebuild (what Trail::UpdateTrail runs: BuildFlatRibbon) against a plain loop writing the
// same bytes into reused buffers, in one run. Report the ratio of the medians (BM_RibbonRebuild /
// BM_PlainWrite) per trail length. The builders as they were (bench/RibbonReference) run too: first to
// check bit-identical output, then timed; so do the two general builders one after the other
// (BM_RibbonRebuildTwoPass), which the trail ran before.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/RibbonReference.h"
#include "game/trail/FlatRibbon.h"
#include "game/trail/TrailRibbon.h"

// Every allocation in this binary is counted, so a rebuild that allocates shows in its counter.
namespace {
// Atomic because operator new may run on any thread; relaxed order is enough, since only
// differences between two readings of the count are used and no other data depends on it.
std::atomic<long long> g_allocations{0};
}

// Zero bytes become one, because malloc(0) may return null and that would be thrown here as a
// failed allocation.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The array form forwards to the single form and adds nothing to the count itself, so one new[]
// counts once.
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
    // Every form of delete must end in free(), because the replaced operator new takes its memory
    // from malloc.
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

// A fixed wavy trail: 0.3 apart along x, height 0.4, z swinging between -3 and 3. With 301 points
// it ends at x = 90; n of 0 gives an empty trail.
std::vector<Vector3> Drawn(int n) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 0.3f;
        p.push_back({a, 0.4f, std::sin(a * 0.5f) * 3});
    }
    return p;
}

// Rebuilds in separate passes: smooth the points into `curve`, flatten it, build `mesh` from it.
// Both outputs belong to the caller, so their capacity can be kept from call to call. The 10
// subdivisions, width 1 and 8 cap vertices must stay equal to those in FlatRebuild and
// BM_PlainWrite, or the timings no longer compare the same work.
template <class Smooth, class Build>
void Rebuild(const std::vector<Vector3>& drawn, std::vector<Vector3>& curve, engine::MeshData& mesh,
             Smooth smooth, Build build) {
    smooth(drawn, 10, curve);
    // Flattening has to come before the mesh pass, which takes both its vertices and its
    // directions from these points.
    for (auto& p : curve)
        p.y = 0;
    build(curve, 1, 8, mesh);
    // Nothing else reads the results inside the timed loop, so without these calls the compiler
    // could drop work.
    benchmark::DoNotOptimize(mesh.positions.data());
    benchmark::DoNotOptimize(trailtown::RibbonTextureRepeat(static_cast<int>(curve.size()), 1, 1));
}

// Call it after the timed loop, when state.iterations() is final. The counter is read first,
// because filling in state.counters may itself allocate.
void CountAllocations(benchmark::State& state, long long before, const engine::MeshData& mesh) {
    long long allocations = g_allocations.load() - before;
    state.counters["vertices"] = static_cast<double>(mesh.positions.size());
    state.counters["allocsPerRebuild"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["bytesOut"] = static_cast<double>(mesh.positions.size() * sizeof(Vector3) +
                                                     mesh.uvs.size() * sizeof(engine::Vector2) +
                                                     mesh.indices.size() * sizeof(uint32_t));
}

template <class Smooth, class Build>
void RunRebuild(benchmark::State& state, Smooth smooth, Build build) {
    auto drawn = Drawn(static_cast<int>(state.range(0)));
    std::vector<Vector3> curve;
    engine::MeshData mesh;
    Rebuild(drawn, curve, mesh, smooth, build);  // grows the buffers
    // Read after the warm-up call, so that first growth of the buffers is not charged to
    // allocsPerRebuild.
    long long before = g_allocations.load();
    for (auto _ : state)
        Rebuild(drawn, curve, mesh, smooth, build);
    CountAllocations(state, before, mesh);
}

// The ground height 0 goes in as an argument instead of a flattening pass between two builders.
// The returned point count takes the place of curve.size() for the texture repeat.
void FlatRebuild(const std::vector<Vector3>& drawn, trailtown::FlatRibbonScratch& scratch,
                 engine::MeshData& mesh) {
    size_t curvePoints = trailtown::BuildFlatRibbon(drawn, 10, 0, 1, 8, scratch, mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
    benchmark::DoNotOptimize(trailtown::RibbonTextureRepeat(static_cast<int>(curvePoints), 1, 1));
}

void BM_RibbonRebuild(benchmark::State& state) {
    auto drawn = Drawn(static_cast<int>(state.range(0)));
    trailtown::FlatRibbonScratch scratch;
    engine::MeshData mesh;
    FlatRebuild(drawn, scratch, mesh);  // grows the buffers
    long long before = g_allocations.load();
    for (auto _ : state)
        FlatRebuild(drawn, scratch, mesh);
    CountAllocations(state, before, mesh);
}

// Shares RunRebuild with BM_RibbonRebuildBefore, so the two differ only in the builders they call.
void BM_RibbonRebuildTwoPass(benchmark::State& state) {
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
    // Sizes follow the reference builder's formulas. For 50 drawn points: 49 * 10 + 1 = 491 curve
    // points, 2 * (8 + 491) + 2 = 1000 vertices and 6 * 499 = 2994 indices. At least one point is
    // needed, as 0 would wrap the unsigned arithmetic.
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

// All four benchmarks take the same lengths, so that ratios can be formed per length; 2 is the
// shortest trail with a segment to smooth.
BENCHMARK(BM_RibbonRebuild)->Arg(2)->Arg(50)->Arg(150)->Arg(301);
BENCHMARK(BM_RibbonRebuildTwoPass)->Arg(2)->Arg(50)->Arg(150)->Arg(301);
BENCHMARK(BM_RibbonRebuildBefore)->Arg(2)->Arg(50)->Arg(150)->Arg(301);
BENCHMARK(BM_PlainWrite)->Arg(2)->Arg(50)->Arg(150)->Arg(301);

// Compares bytes, not values: 0.0 and -0.0 count as different, and a NaN matches a NaN of the same
// bits, which == would refuse. Empty vectors skip memcmp, since their data() may be null.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The reference builder writes no normals or colours, so any that a faster builder leaves behind
// show up as a difference.
bool SameMesh(const engine::MeshData& a, const engine::MeshData& b) {
    return SameBits(a.positions, b.positions) && SameBits(a.uvs, b.uvs) && SameBits(a.indices, b.indices) &&
           SameBits(a.normals, b.normals) && SameBits(a.colors, b.colors);
}

// Timing a builder that gives other bits would be meaningless: compare with the reference first, over
// the benchmark's trails, random ones (raised, flat, with repeated points), ground heights (signed
// zero, not finite) and buffers reused across lengths in both directions.
bool OutputMatchesReference() {
    // The fixed seed makes a round reported as failing come up again with the same input on the
    // next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20, 20);
    // These outlive the rounds on purpose: leftovers from a longer or shorter earlier trail must
    // not reach the next result.
    std::vector<Vector3> curve;
    engine::MeshData mesh, flatMesh;
    trailtown::FlatRibbonScratch scratch;
    const float heights[] = {0.0f, -0.0f, 0.4f, -3.25f, std::nanf(""), INFINITY};
    int cases = 0;
    for (int round = 0; round < 400; ++round) {
        // Rounds 0 to 7 use listed lengths, including the empty trail, one point and a drop from
        // 301 to 2; later rounds draw 0 to 319 points.
        int n =
            round < 8 ? std::vector<int>{0, 1, 2, 3, 50, 150, 301, 2}[round] : static_cast<int>(rng() % 320);
        std::vector<Vector3> drawn = round < 8 ? Drawn(n) : std::vector<Vector3>{};
        if (round >= 8) {
            // Kind 0 gives random heights, kind 2 repeats the previous point about one time in
            // three, and 1 and 3 are plain level trails.
            int kind = round % 4;
            for (int i = 0; i < n; ++i) {
                Vector3 p{coord(rng), kind == 0 ? coord(rng) : 0.4f, coord(rng)};
                if (kind == 2 && i > 0 && rng() % 3 == 0) p = drawn.back();
                drawn.push_back(p);
            }
        }
        int subdivisions = round % 7 == 3 ? 1 + static_cast<int>(rng() % 40) : 10;  // past 32: no table
        // Every fifth round draws R from -2 to 9: the reference treats negatives as 0, and R = 1
        // takes its special case for a single cap vertex.
        int R = round % 5 == 4 ? static_cast<int>(rng() % 12) - 2 : 8;
        // A drawn width may be negative, which swaps the two edges of the ribbon.
        float width = round % 3 == 2 ? coord(rng) : 1.0f;
        bool flatten = round % 6 != 5;

        std::vector<Vector3> refCurve;
        ribbonref::GenerateSmoothCurve(drawn, subdivisions, refCurve);
        trailtown::GenerateSmoothCurve(drawn, subdivisions, curve);  // reused across rounds
        // Checked before flattening, which would hide a difference in y.
        if (!SameBits(refCurve, curve)) {
            std::fprintf(stderr, "curve differs: round %d, %d points\n", round, n);
            return false;
        }
        if (flatten)
            for (auto& p : refCurve)
                p.y = 0;
        // Both mesh builders read the reference curve, so a mismatch here comes from the mesh pass
        // and not from smoothing.
        engine::MeshData refMesh, fresh;
        ribbonref::BuildRibbonMesh(refCurve, width, R, refMesh);
        trailtown::BuildRibbonMesh(refCurve, width, R, fresh);
        trailtown::BuildRibbonMesh(refCurve, width, R, mesh);  // reused across rounds
        if (!SameMesh(refMesh, fresh) || !SameMesh(refMesh, mesh)) {
            std::fprintf(stderr, "mesh differs: round %d, %d points, R %d\n", round, n, R);
            return false;
        }
        // The trail's own rebuild: the curve laid at the ground's height, then the same builder.
        float y = round < 8 ? 0.0f : round % 8 == 7 ? coord(rng) : heights[round % 6];
        std::vector<Vector3> groundCurve;
        ribbonref::GenerateSmoothCurve(drawn, subdivisions, groundCurve);
        // Round 16 lays the curve at NaN and round 11 at infinity; height differences between
        // neighbours are then NaN, and the flat builder must still give the reference's bits.
        for (auto& p : groundCurve)
            p.y = y;
        engine::MeshData groundMesh, flatFresh;
        trailtown::FlatRibbonScratch freshScratch;
        ribbonref::BuildRibbonMesh(groundCurve, width, R, groundMesh);
        // The returned count is checked too, because FlatRebuild derives the texture repeat from
        // it.
        size_t made = trailtown::BuildFlatRibbon(drawn, subdivisions, y, width, R, freshScratch, flatFresh);
        trailtown::BuildFlatRibbon(drawn, subdivisions, y, width, R, scratch, flatMesh);  // reused
        if (made != groundCurve.size() || !SameMesh(groundMesh, flatFresh) ||
            !SameMesh(groundMesh, flatMesh)) {
            std::fprintf(stderr, "flat ribbon differs: round %d, %d points, R %d, y %g\n", round, n, R, y);
            return false;
        }
        ++cases;
    }
    std::fprintf(stderr, "ribbon output bit-identical to the reference in %d cases\n", cases);
    return true;
}

// `ribbon_bench profile [before|twopass] [points]`: only rebuilds, 1000 times, for callgrind or perf,
// with no check and no timing around them.
int Profile(int argc, char** argv) {
    // An argument starting with a digit is the point count, not a mode: `profile 150` leaves mode
    // empty and reads 150 from argv[2], while `profile before 150` reads it from argv[3]. The cast
    // is needed because isdigit is undefined for negative char values.
    std::string mode = argc > 2 && !std::isdigit(static_cast<unsigned char>(argv[2][0])) ? argv[2] : "";
    int next = mode.empty() ? 2 : 3;
    // Defaults to 301 points; atoi turns text that is not a number into 0, an empty trail.
    int points = argc > next ? std::atoi(argv[next]) : 301;
    auto drawn = Drawn(points);
    std::vector<Vector3> curve;
    engine::MeshData mesh;
    trailtown::FlatRibbonScratch scratch;
    // The buffers live outside the loop, so only early passes grow them. A mode other than the two
    // named ones runs the flat builder.
    for (int i = 0; i < 1000; ++i) {
        if (mode == "before")
            Rebuild(
                drawn, curve, mesh,
                [](auto& in, int s, auto& out) { ribbonref::GenerateSmoothCurve(in, s, out); },
                [](auto& p, float w, int r, auto& m) { ribbonref::BuildRibbonMesh(p, w, r, m); });
        else if (mode == "twopass")
            Rebuild(
                drawn, curve, mesh,
                [](auto& in, int s, auto& out) { trailtown::GenerateSmoothCurve(in, s, out); },
                [](auto& p, float w, int r, auto& m) { trailtown::BuildRibbonMesh(p, w, r, m); });
        else
            FlatRebuild(drawn, scratch, mesh);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before benchmark::Initialize and the argument check, which would reject the word
    // `profile`.
    if (argc > 1 && std::strcmp(argv[1], "profile") == 0) return Profile(argc, argv);
    // A mismatch ends the program with status 1 before anything is timed.
    if (!OutputMatchesReference()) return 1;
    // Initialize removes the flags it knows from argv, so whatever remains is reported as
    // unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
