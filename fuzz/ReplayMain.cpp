// A short, repeatable fuzz pass without libFuzzer, for every compiler and the sanitizer build:
// each file named on the command line (or found in a folder named there) is fed to the target
// as it is, and then in a fixed number of mutations from a seeded generator: bytes flipped, cut
// short, a piece doubled, brackets opened without end, a number beyond a double's range. The
// same seed gives the same inputs on every run, so a failure can be replayed.
//   fuzz_replay_<Target> [--mutations N] FILE_OR_FOLDER...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void Feed(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

Bytes Mutate(const Bytes& seed, std::mt19937& rng) {
    Bytes b = seed;
    auto at = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    switch (rng() % 6) {
        case 0:  // a few bytes flipped
            for (int i = 0; i < 4 && !b.empty(); ++i)
                b[at(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:  // cut short
            b.resize(at(b.size() + 1));
            break;
        case 2: {  // a piece doubled
            const std::size_t from = at(b.size()), len = std::min<std::size_t>(at(512) + 1, b.size() - from);
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(from),
                     seed.begin() + static_cast<std::ptrdiff_t>(from),
                     seed.begin() + static_cast<std::ptrdiff_t>(from + len));
            break;
        }
        case 3:  // brackets opened deep
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(b.size() + 1)), 4000, '[');
            break;
        case 4: {  // a number beyond a double's range where a digit was
            const std::string huge = "1e999";
            for (std::size_t i = at(b.size() + 1); i < b.size(); ++i)
                if (b[i] >= '0' && b[i] <= '9') {
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(i), huge.begin(), huge.end());
                    break;
                }
            break;
        }
        default:  // random bytes in a run
            for (std::size_t i = at(b.size() + 1), n = 0; i < b.size() && n < 16; ++i, ++n)
                b[i] = static_cast<uint8_t>(rng());
            break;
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = 20;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    std::mt19937 rng(20261225);
    int inputs = 0;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 2;
        }
        const Bytes seed((std::istreambuf_iterator<char>(in)), {});
        std::fprintf(stderr, "%s\n", file.c_str());
        Feed(seed);
        for (int m = 0; m < mutations; ++m) Feed(Mutate(seed, rng));
        inputs += 1 + mutations;
    }
    std::printf("%d inputs from %zu files, no fault\n", inputs, files.size());
    return files.empty() ? 2 : 0;
}
