// animator_test.cpp — easing, lookup by key, clean-up of finished records and
// the saturating conversion of animated values into int pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "widgets/animator.h"

using orvalume::widgets::Animator;
using orvalume::widgets::saturate_to_int;
using orvalume::widgets::smoothstep;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
}  // namespace

// Each case uses a fresh Animator, so no elapsed time carries between cases. The 3.0 s cases show
// that progress stops at the end value instead of running past 100.
TEST(Animator, EasingAtStartMiddleEndAndPastTheEnd) {
    struct Case {
        bool smooth;
        double elapsed;
        double expected;
    };
    // From 0 to 100 over 1 s; smoothstep(0.25) = 0.15625, smoothstep(0.5) = 0.5.
    const Case cases[] = {
        {false, 0.0, 0.0},  {false, 0.25, 25.0},   {false, 0.5, 50.0}, {false, 1.0, 100.0},
        {false, 3.0, 100.0}, {true, 0.0, 0.0},     {true, 0.25, 15.625}, {true, 0.5, 50.0},
        {true, 1.0, 100.0},  {true, 3.0, 100.0},
    };
    for (const Case& c : cases) {
        Animator animator;
        animator.add("w:x", 0.0, 100.0, 1.0, c.smooth);
        animator.advance(c.elapsed);
        EXPECT_DOUBLE_EQ(animator.value("w:x", -1.0), c.expected)
            << "smooth=" << c.smooth << " elapsed=" << c.elapsed;
    }
    // 3·0.75² − 2·0.75³ = 1.6875 − 0.84375 = 0.84375, which is 1 − smoothstep(0.25), so the curve
    // is symmetric about its midpoint.
    EXPECT_DOUBLE_EQ(smoothstep(0.75), 0.84375);
}

TEST(Animator, DescendingAnimationInterpolatesDownward) {
    Animator animator;
    // 0.5 s of 2 s is t = 0.25, so the value is 200 + (100 − 200)·0.25 = 175; a falling range
    // needs no special handling.
    animator.add("w:width", 200.0, 100.0, 2.0, false);
    animator.advance(0.5);
    EXPECT_DOUBLE_EQ(animator.value("w:width", 0.0), 175.0);
}

TEST(Animator, UnknownKeyGivesFallbackAndIsNotRunning) {
    Animator animator;
    animator.add("w:x", 0.0, 100.0, 1.0, false);
    // A key with no record returns the caller's fallback as given, not a default of the
    // Animator's.
    EXPECT_DOUBLE_EQ(animator.value("w:y", 42.5), 42.5);
    EXPECT_DOUBLE_EQ(animator.value("W:x", 7.0), 7.0);  // exact byte comparison
    EXPECT_FALSE(animator.is_running("w:y"));
}

TEST(Animator, ZeroDurationJumpsToTargetAndIsRemoved) {
    Animator animator;
    // Zero and negative durations both count as finished at once. value reports the target with no
    // advance, is_running is false, and remove_finished drops both records.
    animator.add("w:x", 10.0, 40.0, 0.0, false);
    animator.add("w:y", 10.0, 40.0, -1.0, true);
    EXPECT_DOUBLE_EQ(animator.value("w:x", 0.0), 40.0);
    EXPECT_DOUBLE_EQ(animator.value("w:y", 0.0), 40.0);
    EXPECT_FALSE(animator.is_running("w:x"));
    animator.remove_finished();
    EXPECT_TRUE(animator.animations().empty());
}

TEST(Animator, NegativeAdvanceChangesNothing) {
    Animator animator;
    animator.add("w:x", 0.0, 100.0, 1.0, false);
    animator.advance(0.5);
    // Negative and NaN steps both leave elapsed at 0.5, so the value stays 100·0.5 = 50.
    animator.advance(-0.25);
    animator.advance(kNaN);  // counts as 0 as well, instead of poisoning the clock
    EXPECT_DOUBLE_EQ(animator.animations()[0].elapsed, 0.5);
    EXPECT_DOUBLE_EQ(animator.value("w:x", 0.0), 50.0);
}

TEST(Animator, RemoveFinishedKeepsRunningRecordsInOrder) {
    Animator animator;
    animator.add("a", 0.0, 1.0, 2.0, false);
    animator.add("b", 0.0, 1.0, 1.0, false);  // ends exactly at 1 s: elapsed >= duration
    animator.add("c", 0.0, 1.0, 3.0, false);
    animator.add("d", 0.0, 1.0, 0.5, false);
    // After 1.0 s, a (2 s) and c (3 s) are still running, while b (1 s) and d (0.5 s) are
    // finished. remove_finished keeps a and c in the order they were added.
    animator.advance(1.0);
    EXPECT_TRUE(animator.is_running("a"));
    EXPECT_FALSE(animator.is_running("b"));
    animator.remove_finished();
    ASSERT_EQ(animator.animations().size(), 2u);
    EXPECT_EQ(animator.animations()[0].key, "a");
    EXPECT_EQ(animator.animations()[1].key, "c");
}

TEST(Animator, SecondRecordOfAKeyTakesOverOnceTheFirstIsRemoved) {
    Animator animator;
    animator.add("w:x", 0.0, 100.0, 1.0, false);
    // Both records live side by side and both advance on every step, but lookups by the key use
    // only the first one.
    animator.add("w:x", 1000.0, 2000.0, 4.0, false);  // not a replacement
    ASSERT_EQ(animator.animations().size(), 2u);
    animator.advance(0.5);
    EXPECT_DOUBLE_EQ(animator.value("w:x", 0.0), 50.0);
    animator.advance(0.5);
    EXPECT_FALSE(animator.is_running("w:x"));  // the first record decides
    animator.remove_finished();
    // The second has been advancing since it was added: 1 s of 4.
    EXPECT_TRUE(animator.is_running("w:x"));
    // The second record has 1 s of its 4, so t = 0.25 and its value is 1000 + 1000·0.25 = 1250.
    EXPECT_DOUBLE_EQ(animator.value("w:x", 0.0), 1250.0);
}

TEST(Animator, SaturatingIntConversion) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {12.9, 12},         {-0.5, 0},           {-12.9, -12},        {kInf, kIntMax},
        {-kInf, kIntMin},   {3e9, kIntMax},      {-3e9, kIntMin},     {2147483647.5, kIntMax},
        {-2147483648.9, kIntMin}, {kNaN, 77},
    };
    // Values are truncated toward zero (12.9 → 12, −0.5 → 0, −12.9 → −12). Values beyond the int
    // range clamp to its ends, 2147483647.5 truncates onto INT_MAX, and NaN returns the given
    // fallback 77.
    for (const Case& c : cases) EXPECT_EQ(saturate_to_int(c.value, 77), c.expected) << c.value;
}

TEST(Animator, NaNDurationIsFinishedAndRemoved) {
    Animator animator;
    // A NaN duration counts as finished, like a zero duration, so the record is removed at once.
    animator.add("w:x", 0.0, 5.0, kNaN, false);
    EXPECT_FALSE(animator.is_running("w:x"));
    animator.remove_finished();
    EXPECT_TRUE(animator.animations().empty());
}
