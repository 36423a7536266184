/*
 * Holds the ease functions to hand-computed values, to the symmetries between in, out and in-out
 * forms, and to fixed results for bad input. Most checks call Evaluate with a time and a duration
 * in seconds, plus an amplitude and a period that only some eases use. Tables feed the
 * parameterised tests, while loops over the whole enum check the end points and the names. A
 * second form of Evaluate takes an AnimationCurve instead of an ease and is tested on how it maps
 * tween time to curve time.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tween/EaseName.h"

namespace engine {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float A = DEFAULT_OVERSHOOT_OR_AMPLITUDE;

// Walks the enum by number from Unset to INTERNAL_Custom, so it relies on the values in between
// having no gaps. An ease added within that range is covered by the end-point and name tests
// without further changes, while one added after INTERNAL_Custom would be missed.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::INTERNAL_Custom); ++i) {
        eases.push_back(static_cast<Ease>(i));
    }
    return eases;
}

// Values worked out from the normalised equations at a quarter, half and three quarters of the way.
// Every case runs over a 2-second tween, so an elastic period that ignores the duration shows up.
struct ValueCase {
    Ease ease;
    std::array<float, 3> expected;
    // The same argument is the overshoot for back eases and the amplitude for elastic ones.
    float amplitude = A;
    // Zero asks for the default period. The elastic values in the table fit 0.3 of the duration,
    // which is 0.6 s here.
    float period = 0;
};

class EaseValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EaseValues, MatchTheClassicEquations) {
    const ValueCase& c = GetParam();
    constexpr float DURATION = 2.0f;
    // A quarter, half and three quarters of 2 seconds, in the order of the expected array.
    const std::array<float, 3> times{0.5f, 1.0f, 1.5f};
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(Evaluate(c.ease, times[i], DURATION, c.amplitude, c.period), c.expected[i], 5e-6f)
            << "at t = " << times[i];
    }
}

// Two rows traced. Out elastic with amplitude raised to 1 has period 0.6 s and phase 0.15 s; at
// 0.5 s the sine is taken at 210 degrees, -0.5, so the result is 1 - 0.1767767 / 2 = 0.9116117.
// In-out back with overshoot 1 uses 1.525; at a quarter of the way u is 0.5, and 0.5 * 0.25 *
// (2.525 * 0.5 - 1.525) = -0.0328125.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseValues,
    ::testing::Values(ValueCase{Ease::Linear, {0.25f, 0.5f, 0.75f}},
                      ValueCase{Ease::InSine, {0.07612047f, 0.2928932f, 0.6173166f}},
                      ValueCase{Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
                      ValueCase{Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
                      ValueCase{Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
                      ValueCase{Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
                      ValueCase{Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
                      ValueCase{Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
                      ValueCase{Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
                      ValueCase{Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
                      ValueCase{Ease::InQuart, {0.00390625f, 0.0625f, 0.3164062f}},
                      ValueCase{Ease::OutQuart, {0.6835938f, 0.9375f, 0.9960938f}},
                      ValueCase{Ease::InOutQuart, {0.03125f, 0.5f, 0.96875f}},
                      ValueCase{Ease::InQuint, {0.0009765625f, 0.03125f, 0.2373047f}},
                      ValueCase{Ease::OutQuint, {0.7626953f, 0.96875f, 0.9990234f}},
                      ValueCase{Ease::InOutQuint, {0.015625f, 0.5f, 0.984375f}},
                      ValueCase{Ease::InExpo, {0.005524272f, 0.03125f, 0.1767767f}},
                      ValueCase{Ease::OutExpo, {0.8232233f, 0.96875f, 0.9944757f}},
                      ValueCase{Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
                      ValueCase{Ease::InCirc, {0.03175416f, 0.1339746f, 0.3385622f}},
                      ValueCase{Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
                      ValueCase{Ease::InOutCirc, {0.0669873f, 0.5f, 0.9330127f}},
                      // Default amplitude: the asin phase.
                      ValueCase{Ease::InElastic, {-0.005524272f, -0.05288374f, -0.1223789f}},
                      ValueCase{Ease::OutElastic, {0.7008444f, 0.9783663f, 1.005524f}},
                      ValueCase{Ease::InOutElastic, {0.02579667f, 0.5f, 1.001858f}},
                      // Amplitude below 1 becomes 1 with a quarter-period phase.
                      ValueCase{Ease::OutElastic, {0.9116117f, 1.015625f, 1.005524f}, 0.5f},
                      ValueCase{Ease::InElastic, {-0.005524272f, -0.015625f, 0.08838835f}, 1.0f},
                      // An explicit period in seconds: 0.5 s of a 2 s tween.
                      ValueCase{Ease::OutElastic, {0.8232233f, 0.96875f, 0.9944757f}, A, 0.5f},
                      ValueCase{Ease::InBack, {-0.06413656f, -0.0876975f, 0.1825903f}},
                      ValueCase{Ease::OutBack, {0.8174097f, 1.087697f, 1.064137f}},
                      // In-out back scales the overshoot by 1.525.
                      ValueCase{Ease::InOutBack, {-0.09968184f, 0.5f, 1.099682f}},
                      ValueCase{Ease::InOutBack, {-0.0328125f, 0.5f, 1.032812f}, 1.0f},
                      ValueCase{Ease::InBounce, {0.02734375f, 0.234375f, 0.5273438f}},
                      ValueCase{Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
                      ValueCase{Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}}));

TEST(EaseEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
    // A duration other than 1 shows an ease that forgets to divide time by it.
    for (float duration : {1.0f, 2.5f}) {
        // The list includes Unset and INTERNAL_Custom, which must also run from 0 to 1 even though
        // no curve is passed.
        for (Ease ease : AllEases()) {
            SCOPED_TRACE(EaseName(ease));
            SCOPED_TRACE(duration);
            float start = Evaluate(ease, 0, duration);
            float end = Evaluate(ease, duration, duration);
            EXPECT_NEAR(start, 0.0f, 1e-6f);
            EXPECT_NEAR(end, 1.0f, 1e-6f);
            // The plain formula 2^(10(t - 1)) gives about 0.001 at the start, not 0, so the
            // exponential eases need their ends set explicitly. They are therefore held to exact
            // equality, not just to the tolerance.
            if (ease == Ease::InExpo || ease == Ease::OutExpo || ease == Ease::InOutExpo) {
                EXPECT_EQ(start, 0.0f);
                EXPECT_EQ(end, 1.0f);
            }
        }
    }
}

// Groups the three forms of one equation, so that a single test can compare them with each other
// instead of with numbers.
struct Family {
    Ease in, out, inOut;
    float amplitude = A;  // Elastic mirrors only with the quarter-period phase of amplitude 1.
};

class EaseFamilies : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamilies, OutMirrorsInAndInOutIsPointSymmetric) {
    const Family& f = GetParam();
    // The step is 1/16, which a float holds exactly, so the sum reaches 1 without drift and the
    // end point is tested.
    for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
        SCOPED_TRACE(t);
        // An out ease is the in ease turned by half a circle: for quad at 0.25, out is 0.4375 and
        // in at 0.75 is 0.5625, which add up to 1.
        EXPECT_NEAR(Evaluate(f.out, t, 1, f.amplitude), 1 - Evaluate(f.in, 1 - t, 1, f.amplitude), 2e-6f);
        // The in-out form must have the same symmetry around its own middle: for quad, 0.125 at a
        // quarter and 0.875 at three quarters.
        EXPECT_NEAR(Evaluate(f.inOut, t, 1, f.amplitude) + Evaluate(f.inOut, 1 - t, 1, f.amplitude), 1.0f,
                    2e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseFamilies,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                                           Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                                                  1.0f},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}));

// From the table above, out elastic is 0.7008 at a quarter and in elastic is -0.1224 at three
// quarters. A mirror would need 1.1224, so the gap is about 0.42, far above the limit.
TEST(EaseElastic, DefaultAmplitudeBreaksTheMirror) {
    // Guards the asin phase: with p/4 at the default amplitude, out would mirror in exactly.
    EXPECT_GT(std::fabs(Evaluate(Ease::OutElastic, 0.25f, 1) - (1 - Evaluate(Ease::InElastic, 0.75f, 1))),
              0.01f);
}

// Holds the full argument list, because these cases put bad values in different places.
struct SafeCase {
    const char* label;
    Ease ease;
    float time, duration, amplitude, period;
    float expected;
};

class EaseSafeResults : public ::testing::TestWithParam<SafeCase> {};

TEST_P(EaseSafeResults, GiveTheDocumentedValue) {
    const SafeCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.time, c.duration, c.amplitude, c.period), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseSafeResults,
    ::testing::Values(
        SafeCase{"unset is out-quad", Ease::Unset, 0.5f, 2, A, 0, 0.4375f},
        SafeCase{"custom without a curve is linear", Ease::INTERNAL_Custom, 0.5f, 2, A, 0, 0.25f},
        SafeCase{"unknown value is linear", static_cast<Ease>(999), 0.5f, 2, A, 0, 0.25f},
        SafeCase{"zero duration ends", Ease::InQuad, 0, 0, A, 0, 1},
        SafeCase{"negative duration ends", Ease::InQuad, 0.5f, -1, A, 0, 1},
        SafeCase{"NaN duration ends", Ease::InQuad, 0.5f, NaN, A, 0, 1},
        SafeCase{"NaN time starts", Ease::OutQuad, NaN, 1, A, 0, 0},
        SafeCase{"time past the end clamps", Ease::OutBack, 3, 2, A, 0, 1},
        SafeCase{"negative time clamps", Ease::InBack, -1, 2, A, 0, 0},
        SafeCase{"NaN overshoot is the default", Ease::InBack, 0.5f, 2, NaN, 0, -0.06413656f},
        SafeCase{"NaN period is the default", Ease::OutElastic, 0.5f, 2, A, NaN, 0.7008444f},
        SafeCase{"negative period is the default", Ease::OutElastic, 0.5f, 2, A, -1, 0.7008444f}),
    [](const auto& info) {
        // gtest does not accept spaces or punctuation in test names, so the label is turned into
        // one with underscores. Labels must stay distinct after this change, because duplicate
        // names are refused.
        std::string name = info.param.label;
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// Unlike the ease cases, a row needs no amplitude or period, since the curve alone gives the
// shape.
struct CurveCase {
    float time, duration, expected;
};

class EaseCustomCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCustomCurve, ReadsTheCurveAtTheFractionOfItsLastKeyTime) {
    // Straight from value 0 at time 1 to value 1 at time 3: a reading over [first, last] key times
    // instead of [0, last] would give other values.
    AnimationCurve curve({{1, 0, 0.5f, 0.5f}, {3, 1, 0.5f, 0.5f}});
    // The curve is read at time / duration * 3, the last key time. For 2 s of 4 s that is 1.5, a
    // quarter of the way from key 1 to key 3, so the value is 0.25; for 3 s it is 2.25, giving
    // 0.625. At 0.8 s it is 0.6, before the first key, so its value 0 is held.
    const CurveCase& c = GetParam();
    EXPECT_NEAR(Evaluate(curve, c.time, c.duration), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseCustomCurve,
                         ::testing::Values(CurveCase{0, 4, 0},
                                           CurveCase{0.8f, 4, 0},  // Before the first key.
                                           CurveCase{2, 4, 0.25f}, CurveCase{3, 4, 0.625f},
                                           CurveCase{4, 4, 1}, CurveCase{9, 4, 1},  // Past the end clamps.
                                           CurveCase{1, 0, 1}));                    // Zero duration ends.

TEST(EaseCustomCurve, EmptyCurveGivesZero) {
    // A curve without keys has a last key time of 0 and gives 0 at mid-tween; it does not fall
    // back to linear as the custom ease without a curve does.
    EXPECT_EQ(Evaluate(AnimationCurve{}, 0.5f, 1), 0.0f);
}

TEST(EaseNames, EveryEaseRoundTripsThroughItsName) {
    for (Ease ease : AllEases()) {
        std::string_view name = EaseName(ease);
        // ASSERT ends the test at the first ease without a name, and the number is printed because
        // there is no name to show. This catches an enum value that was added without an entry in
        // the name table.
        ASSERT_FALSE(name.empty()) << static_cast<int>(ease);
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    // The round trip would also pass with misspelt or swapped names, so two spellings are fixed
    // here as literals.
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
}

TEST(EaseNames, UnknownNamesAndValuesGiveNothing) {
    // The match is exact: case counts, a trailing space is not trimmed, and "OutQuadX" must not
    // match by its prefix.
    for (std::string_view name : {"", "outquad", "OutQuad ", "Flash", "OutQuadX"}) {
        EXPECT_EQ(EaseFromName(name), std::nullopt) << "'" << name << "'";
    }
    // An unknown value gives an empty name, and since the empty name is also unknown, it cannot be
    // turned back into an ease.
    EXPECT_EQ(EaseName(static_cast<Ease>(999)), "");
}

}  // namespace
}  // namespace engine
