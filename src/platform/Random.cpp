/*
 * Turns the raw 64-bit outputs of the engine into even draws, and builds draws without repeats on
 * top of them. Both Range overloads go through Below, so the order and number of calls decide what
 * a seeded run draws next. DistinctDraw keeps its memory only as text and parses it again on each
 * query.
 */
#include "platform/Random.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace mf {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

Random& Random::Global() {
    static Random global(1);
    return global;
}

std::uint64_t Random::Below(std::uint64_t n) {
    // 2^64 mod n: the first `skip` outputs would map onto the low values once too often.
    const std::uint64_t skip = (0 - n) % n;
    std::uint64_t x;
    do x = engine_();
    while (x < skip);
    return x % n;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first because the span may not fit an int. For [-2, 3) it is 5, and Below's 0 to 4
    // become -2 to 2.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
    if (!(b > a)) return a;  // also catches NaN
    // 2^53 + 1 equally likely steps from 0 to 1 inclusive, each exact in a double.
    constexpr std::uint64_t kSteps = std::uint64_t{1} << 53;
    const std::uint64_t k = Below(kSteps + 1);
    if (k == 0) return a;
    if (k == kSteps) return b;
    const double u = static_cast<double>(k) / static_cast<double>(kSteps);
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
    return std::clamp(static_cast<float>(v), a, b);
}

namespace {

// The numbers in a record, sorted. Each entry is a number followed by '-', so a negative
// number shows as "--2-" and stays distinct from 2. Malformed pieces are skipped.
std::vector<int> ParseRecord(std::string_view record) {
    std::vector<int> numbers;
    // Skips only the opening '-', so "--2-" goes on at "-2" and yields -2.
    std::size_t pos = record.empty() || record[0] != '-' ? 0 : 1;
    while (pos < record.size()) {
        int n = 0;
        const char* first = record.data() + pos;
        const char* last = record.data() + record.size();
        const auto [end, ec] = std::from_chars(first, last, n);
        if (ec == std::errc() && (end == last || *end == '-')) {
            numbers.push_back(n);
            pos = static_cast<std::size_t>(end - record.data()) + 1;
            continue;
        }
        // Searching from pos + 1 keeps a minus sign at pos from being taken for the separator.
        const std::size_t next = record.find('-', pos + 1);
        if (next == std::string_view::npos) break;
        pos = next + 1;
    }
    std::sort(numbers.begin(), numbers.end());
    // Draw counts entries by position, so a duplicate would make the range look fuller than it is.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace

bool DistinctDraw::Contains(int n) const {
    const std::vector<int> numbers = ParseRecord(record);
    return std::binary_search(numbers.begin(), numbers.end(), n);
}

int DistinctDraw::Draw(Random& r, int a, int b) {
    const std::vector<int> drawn = ParseRecord(record);
    const auto size = b > a ? static_cast<std::int64_t>(b) - a : 0;
    // Counts only the drawn numbers inside the range: with "-3-0-7-" and [0, 4) that is 2 of 4. A
    // free number must remain or the loop below would not end.
    const auto taken =
        std::lower_bound(drawn.begin(), drawn.end(), b) - std::lower_bound(drawn.begin(), drawn.end(), a);
    if (taken >= size) {
        LogWarning("DistinctDraw: every number in [" + std::to_string(a) + ", " + std::to_string(b) +
                   ") has been drawn already");
        return -1;
    }
    int n;
    do n = r.Range(a, b);
    while (std::binary_search(drawn.begin(), drawn.end(), n));
    // Without the opening '-', a first draw of -2 would be stored as "-2-" and read back as 2.
    if (record.empty()) record = "-";
    record += std::to_string(n);
    record += '-';
    return n;
}

void DistinctDraw::Reset() { record = "-"; }

}  // namespace mf
