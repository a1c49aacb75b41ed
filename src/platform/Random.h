#pragma once
// The one random number generator of the game. A run started with the same --seed draws the
// same numbers on every platform, so the distributions are written here on top of
// std::mt19937_64 (whose output the standard fixes) rather than taken from std::, whose
// distributions differ between standard libraries.
#include <cstdint>
#include <random>
#include <string>

namespace mf {

class Random {
public:
    explicit Random(std::uint64_t seed);
    void Seed(std::uint64_t seed);

    // Uniform in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform in [a, b], both ends included; returns a when b <= a.
    float Range(float a, float b);

    // The game's shared generator (seed 1 until the command line seeds it).
    static Random& Global();

private:
    // Uniform in [0, n) for n >= 1, by rejection so that no value is favoured.
    std::uint64_t Below(std::uint64_t n);

    std::mt19937_64 engine_;
};

// Draws numbers of a range without repeating any, remembering the ones drawn as "-3-0-2-".
// The record is plain text so it can be kept or shown as it is.
struct DistinctDraw {
    std::string record = "-";

    bool Contains(int n) const;
    // A number of [a, b) not drawn before. Returns -1 (and logs a warning) once every number
    // of the range has been drawn, or when the range is empty.
    int Draw(Random& r, int a, int b);
    void Reset();
};

}  // namespace mf
