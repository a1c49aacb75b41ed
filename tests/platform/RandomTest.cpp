/*
 * Tests a seeded generator and a draw without repeats built on it. Integer ranges leave out their
 * upper bound, float ranges include it, and an empty range gives the lower bound. Seeds are fixed,
 * so the statistical checks give the same result from run to run, and two tests pin the sequence
 * itself. DistinctDraw keeps its history as text, numbers set between dashes, and much of the
 * second half checks that this text is read by whole numbers. It answers -1 with a warning when
 * nothing is left.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace mf {
namespace {

// Collects warnings for as long as it lives and drops messages of other levels. The sink holds
// this object's address, so the destructor puts the previous sink back before the list goes away.
class WarningCapture {
public:
    WarningCapture() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    ~WarningCapture() { SetLogSink(std::move(previous_)); }
    std::vector<std::string> warnings;

private:
    LogSink previous_;
};

TEST(RandomTest, IntRangeIsHalfOpenAndReachesBothEnds) {
    struct Case {
        int a, b;
    };
    // The last two ranges sit against the limits of int, where careless arithmetic on the bounds
    // would overflow. {0, 1} can give only 0.
    const Case cases[] = {
        {0, 1}, {0, 2}, {-3, 4}, {5, 6}, {10, 17}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random r(99);
    for (const Case& c : cases) {
        int lo = INT_MAX, hi = INT_MIN;
        // The widest range here has seven values, so 2000 draws make missing either end
        // practically impossible.
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a) << "[" << c.a << ", " << c.b << ")";
            ASSERT_LT(v, c.b) << "[" << c.a << ", " << c.b << ")";
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.a) << "[" << c.a << ", " << c.b << ")";
        EXPECT_EQ(hi, c.b - 1) << "[" << c.a << ", " << c.b << ")";
    }
}

TEST(RandomTest, IntRangeCoversTheWholeIntRange) {
    Random r(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for a signed 32-bit int, so it has to be worked out in a
        // wider or unsigned type.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        // Each outer band beyond 2^30 is about a quarter of the range, so 1000 draws should land
        // in both.
        negative = negative || v < -(1 << 30);
        positive = positive || v > (1 << 30);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyRangesReturnTheLowerBound) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(3.0f, 1.0f), 3.0f);
    // Comparisons with NaN are false, so a test written as b <= a would let this range through; it
    // must count as empty.
    EXPECT_EQ(r.Range(3.0f, std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    Random r(2024);
    std::map<int, int> counts;
    for (int i = 0; i < 100000; ++i) ++counts[r.Range(0, 10)];
    ASSERT_EQ(counts.size(), 10u);
    // Ten values share 100000 draws, 10000 each. The standard deviation is about 95, so 500 allows
    // more than five of them.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;
}

TEST(RandomTest, FloatRangeStaysInsideTheClosedRange) {
    struct Case {
        float a, b;
    };
    // In the last case b - a overflows a float to infinity, so the result must be reached without
    // that subtraction in float. The tiny range checks that small spans are not lost.
    const Case cases[] = {{0.0f, 1.0f},
                          {-2.5f, 2.5f},
                          {1e-30f, 1e-29f},
                          {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
    Random r(7);
    for (const Case& c : cases) {
        double sum = 0;
        for (int i = 0; i < 10000; ++i) {
            const float v = r.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            sum += v;
        }
        const double mid = (static_cast<double>(c.a) + c.b) / 2;
        // The mean of 10000 even draws strays by about 0.3 percent of the width, so 2 percent is
        // generous. The sums use double because the widest case would overflow float.
        EXPECT_NEAR(sum / 10000, mid, (static_cast<double>(c.b) - c.a) * 0.02) << c.a << ".." << c.b;
    }
}

TEST(RandomTest, FloatRangeIncludesTheUpperEnd) {
    // Between two neighbouring floats only the ends can come out, so a half-open range would
    // never give b.
    const float a = 1.0f;
    const float b = std::nextafter(a, 2.0f);
    Random r(3);
    int atA = 0, atB = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(a, b);
        ASSERT_TRUE(v == a || v == b) << v;
        (v == a ? atA : atB) += 1;
    }
    // About 500 of each are expected; 300 leaves room for chance but catches a lopsided rounding.
    EXPECT_GT(atA, 300);
    EXPECT_GT(atB, 300);
}

// Mixes integer and float draws, so equal lists also mean that both kinds advance the generator
// alike. Double holds the ints and floats exactly.
std::vector<double> Draws(Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
        out.push_back(r.Range(-50, 50));
        out.push_back(r.Range(0.0f, 10.0f));
        out.push_back(r.Range(0, 3));
    }
    return out;
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    Random first(42), second(42), other(43);
    const std::vector<double> expected = Draws(first);
    EXPECT_EQ(Draws(second), expected);
    EXPECT_NE(Draws(other), expected);
    // other has already drawn 600 numbers; seeding must discard that state completely, matching a
    // fresh generator.
    other.Seed(42);
    EXPECT_EQ(Draws(other), expected);
}

TEST(RandomTest, DrawsComeStraightFromMersenneTwister) {
    // std::mt19937_64's output is fixed by the standard; with a power-of-two span nothing is
    // rejected, so each draw must be the engine's low bits on every standard library.
    Random r(1234);
    std::mt19937_64 engine(1234);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(r.Range(0, 1 << 30), static_cast<int>(engine() & ((1u << 30) - 1)));
}

TEST(RandomTest, SeedOneDrawsTheRecordedSequence) {
    // Runs replayed with --seed depend on these exact numbers; if this changes, old recordings break.
    Random r(1);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
    // Drawn after the eight integers, so it also depends on how many engine outputs those used up.
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.0469605401f);
}

// ---- Distinct draws.

TEST(DistinctDrawTest, ContainsMatchesWholeNumbersOnly) {
    struct Case {
        const char* record;
        int n;
        bool contains;
    };
    // A number counts only with a separator on both sides. In "--5-" the first dash separates and
    // the second is the minus sign, so it holds -5 and not 5; "-3--2-" holds 3 and -2.
    const Case cases[] = {
        {"-", 0, false},      {"-3-0-2-1-", 0, true}, {"-3-0-2-1-", 3, true}, {"-3-0-2-1-", 4, false},
        {"-1-", 11, false},   {"-11-", 1, false},     {"-11-", 11, true},     {"-21-", 1, false},
        {"-21-", 2, false},   {"-12-", 12, true},     {"--5-", 5, false},     {"--5-", -5, true},
        {"-3--2-", 2, false}, {"-3--2-", -2, true},   {"-3--2-", 3, true},
    };
    for (const Case& c : cases) {
        DistinctDraw d;
        d.record = c.record;
        EXPECT_EQ(d.Contains(c.n), c.contains) << c.record << " contains " << c.n;
    }
}

TEST(DistinctDrawTest, ExhaustsARangeWithoutRepeatsThenReturnsMinusOne) {
    Random r(11);
    DistinctDraw d;
    EXPECT_EQ(d.record, "-");
    std::vector<int> drawn;
    std::string expectedRecord = "-";
    for (int i = 0; i < 4; ++i) {
        const int n = d.Draw(r, 0, 4);
        drawn.push_back(n);
        expectedRecord += std::to_string(n) + "-";
        EXPECT_TRUE(d.Contains(n));
    }
    EXPECT_EQ(d.record, expectedRecord);  // e.g. "-3-0-2-1-"
    std::vector<int> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));

    WarningCapture log;
    // The range is used up: the draw gives -1, warns once and leaves the record unchanged.
    EXPECT_EQ(d.Draw(r, 0, 4), -1);
    EXPECT_EQ(d.record, expectedRecord);
    EXPECT_EQ(log.warnings.size(), 1u);

    d.Reset();
    EXPECT_EQ(d.record, "-");
    const int again = d.Draw(r, 0, 4);
    EXPECT_TRUE(again >= 0 && again < 4);
}

TEST(DistinctDrawTest, ANumberIsNotTakenForALongerOneWithTheSameDigits) {
    struct Case {
        const char* record;
        int a, b;
        int only;  // the one number the range has left
    };
    // Each range holds one number whose digits also appear inside the recorded one. For "-11-" and
    // [1, 2), a plain search for the digit 1 would call the range exhausted.
    const Case cases[] = {{"-11-", 1, 2, 1}, {"-1-", 11, 12, 11}, {"-21-", 1, 2, 1}, {"-12-", 2, 3, 2}};
    for (const Case& c : cases) {
        Random r(5);
        DistinctDraw d;
        d.record = c.record;
        EXPECT_EQ(d.Draw(r, c.a, c.b), c.only) << c.record;
        WarningCapture log;
        EXPECT_EQ(d.Draw(r, c.a, c.b), -1) << c.record;
        EXPECT_EQ(log.warnings.size(), 1u) << c.record;
    }
}

TEST(DistinctDrawTest, NumbersOutsideTheRangeDoNotUseItUp) {
    Random r(5);
    DistinctDraw d;
    d.record = "-7-11-";
    std::set<int> seen;
    // 7 and 11 lie outside [0, 3). Subtracting the count of recorded entries from the three free
    // numbers would wrongly leave one draw.
    for (int i = 0; i < 3; ++i) seen.insert(d.Draw(r, 0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(d.record.substr(0, 6), "-7-11-");
}

TEST(DistinctDrawTest, NegativeNumbersStayDistinct) {
    Random r(8);
    DistinctDraw d;
    std::set<int> seen;
    for (int i = 0; i < 3; ++i) seen.insert(d.Draw(r, -5, -2));
    EXPECT_EQ(seen, (std::set<int>{-5, -4, -3}));
    // The record now contains "-5-" as part of "--5-", which must not read as a positive 5.
    EXPECT_FALSE(d.Contains(5));
    EXPECT_FALSE(d.Contains(4));
    WarningCapture log;
    // Since -1 could also be a drawn number in a range that spans it, the warning is what marks
    // exhaustion.
    EXPECT_EQ(d.Draw(r, -5, -2), -1);
    EXPECT_EQ(log.warnings.size(), 1u);
    const int positive = d.Draw(r, 3, 6);  // 3, 4 and 5 are still free
    EXPECT_TRUE(positive >= 3 && positive < 6) << positive;
}

TEST(DistinctDrawTest, AnEmptyRangeGivesMinusOne) {
    Random r(1);
    DistinctDraw d;
    WarningCapture log;
    EXPECT_EQ(d.Draw(r, 4, 4), -1);
    EXPECT_EQ(d.Draw(r, 4, 1), -1);
    // Equal and reversed bounds both warn, and the -1 they return is not entered as a drawn
    // number.
    EXPECT_EQ(d.record, "-");
    EXPECT_EQ(log.warnings.size(), 2u);
}

}  // namespace
}  // namespace mf
