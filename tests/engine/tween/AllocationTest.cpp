// Per-frame queries must not touch the heap: counts every global allocation while they run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Orientation.h"
#include "engine/tween/Path.h"
#include "engine/tween/Spline.h"

namespace {
// Initialised at compile time, so it is ready for static constructors that allocate before main.
// It is atomic because operator new may be called from other threads.
std::atomic<long> allocations{0};

// Shared by the operators below. malloc(0) may return null, which would look like running out of
// memory, so a request for zero bytes asks for one.
void* CountedAllocation(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every unaligned form is replaced so that each block comes from malloc and goes back to free. GCC cannot
// see that through its inlining and warns about the pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    // The throwing form may not return null, since callers do not check for it.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the scalar form, which does the counting, so an array allocation is counted
    // once.
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow form reports failure by passing on the null from malloc.
    return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may call the sized forms instead of the plain ones, so they must be replaced too.
// The size is not needed, as free finds it by itself.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace engine {
namespace {

TEST(PerFrameQueries, DoNotAllocate) {
    // Whatever allocates during setup (the vectors, six paths, the spline and the curve) must come
    // before the baseline is read, or it would count against the queries.
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 2, 5}, {0, 0, 5}, {1, 1, 1}, {2, 2, 2}, {3, 0, 3}};
    std::vector<Path> paths;
    for (PathType type : {PathType::Linear, PathType::CatmullRom, PathType::CubicBezier}) {
        for (bool closed : {false, true}) {
            paths.emplace_back(Vector3{0, 0, 0}, wayPoints, PathOptions{.type = type, .closed = closed});
        }
    }
    Spline spline(wayPoints);
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});

    // Only the difference from this value matters; gtest and the setup have already raised the
    // counter.
    long before = allocations.load();
    // Collects a part of each result so that the optimiser cannot drop the queries as unused.
    float sink = 0;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        // The sum goes well beyond 1: halfway through, the elastic ease gives 0.5 and the curve 2.
        // PointAtDistanceFraction is therefore also called with fractions past the end of the
        // path.
        float eased = Evaluate(Ease::InOutElastic, t, 1) + Evaluate(curve, t, 1);
        for (const Path& path : paths) {
            float raw = path.RawFromDistanceFraction(t);
            Vector3 position = path.PointAtRaw(raw);
            Quaternion facing = FaceTarget(position, path.LookAheadPoint(raw, 0.001f), Vector3::Up(), {});
            sink += position.x + path.PointAtDistanceFraction(eased).y + facing.w;
        }
        sink += spline.PointAt(t).z + spline.DirectionAt(t).x;
    }
    // Comes straight after the loop, before anything else in the test can allocate.
    EXPECT_EQ(allocations.load() - before, 0);
    // Uses sink, and also catches a query that returned NaN or infinity, since either would carry
    // through the sum.
    EXPECT_TRUE(std::isfinite(sink));
}

}  // namespace
}  // namespace engine
