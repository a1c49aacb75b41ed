// Makes the game's sound clips: small synthesised sounds and a calm music loop, written as
// 16-bit mono WAV files. Every run makes the same bytes, so the repository holds no recordings.
// Usage: make_clips OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;  // the mixer's rate: clips load without resampling
constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<double>;

// A fixed-seed generator: the same noise on every machine.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds a tone with an exponential decay starting at a time.
void Tone(Samples& s, double start, double seconds, double freq, double gain, double decay) {
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        s[from + i] += gain * attack * std::exp(-decay * t) * std::sin(2 * kPi * freq * t);
    }
}

// Noise through a one-pole low-pass filter (cutoff 0..1), shaped by an envelope of time.
void Hiss(Samples& s, double start, double seconds, double cutoff, double gain, uint32_t seed,
          const std::function<double(double)>& envelope) {
    Noise noise(seed);
    double low = 0.0;
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
        low += cutoff * (noise.Next() - low);
        s[from + i] += gain * envelope(static_cast<double>(i) / kRate) * low;
    }
}

// Adds a tone gliding from a frequency at a steady slope (Hz a second) from the start, at a level
// of time.
void Sweep(Samples& s, double seconds, double from, double slope,
           const std::function<double(double)>& level) {
    double phase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate) && i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (from + slope * t) / kRate;
        s[i] += level(t) * std::sin(phase);
    }
}

Samples Click() {
    Samples s = Silence(0.05);
    Tone(s, 0, 0.05, 2200, 0.5, 120);
    Hiss(s, 0, 0.02, 0.8, 0.4, 11, [](double t) { return std::exp(-t * 250); });
    return s;
}

Samples Success() {
    Samples s = Silence(0.9);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) Tone(s, i * 0.12, 0.9 - i * 0.12, notes[i], 0.3, 4);
    return s;
}

Samples Goal() {
    Samples s = Silence(1.4);
    for (double f : {392.0, 493.88, 587.33}) Tone(s, 0, 1.4, f, 0.2, 2);
    Hiss(s, 0.1, 1.3, 0.15, 0.6, 21, [](double t) { return std::min(1.0, t * 4) * std::exp(-t * 1.5); });
    return s;
}

Samples Cheer() {
    Samples s = Silence(1.8);
    Hiss(s, 0, 1.8, 0.2, 0.9, 31, [](double t) {
        return std::min(1.0, t * 3) * std::exp(-t * 0.9) * (0.75 + 0.25 * std::sin(2 * kPi * 5.5 * t));
    });
    return s;
}

Samples Applause() {
    Samples s = Silence(2.2);
    Noise when(41);
    for (int clap = 0; clap < 160; ++clap) {
        const double at = (when.Next() * 0.5 + 0.5) * 2.0;
        Hiss(s, at, 0.03, 0.6, 0.35, 100 + clap, [](double t) { return std::exp(-t * 160); });
    }
    return s;
}

Samples AnswerRight() {
    Samples s = Silence(0.5);
    Tone(s, 0, 0.25, 660, 0.4, 6);
    Tone(s, 0.12, 0.38, 880, 0.4, 5);
    return s;
}

Samples AnswerWrong() {
    Samples s = Silence(0.6);
    for (double start : {0.0, 0.28}) {
        const std::size_t from = static_cast<std::size_t>(start * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.22 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[from + i] += 0.3 * (std::fmod(t * 150, 1.0) < 0.5 ? 1 : -1) * std::exp(-t * 3);
        }
    }
    return s;
}

// Loops fade their ends into each other so the seam cannot be heard.
void CrossfadeLoop(Samples& s, double seconds) {
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    if (s.size() < 2 * n) return;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(n);
        s[i] = s[i] * w + s[s.size() - n + i] * (1 - w);
    }
    s.resize(s.size() - n);
}

Samples WaterStream() {
    Samples s = Silence(2.5);
    Hiss(s, 0, 2.5, 0.08, 1.2, 51, [](double t) { return 0.8 + 0.2 * std::sin(2 * kPi * 3.1 * t); });
    CrossfadeLoop(s, 0.3);
    return s;
}

Samples AirHiss() {
    Samples s = Silence(1.5);
    Noise noise(61);
    double previous = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double n = noise.Next();
        const double t = static_cast<double>(i) / kRate;
        s[i] = 0.35 * (n - previous) * std::min(1.0, t * 20) * std::min(1.0, (1.5 - t) * 8);  // high-passed
        previous = n;
    }
    return s;
}

Samples Footstep() {
    Samples s = Silence(0.18);
    Tone(s, 0, 0.18, 85, 0.7, 30);
    Hiss(s, 0, 0.06, 0.3, 0.4, 71, [](double t) { return std::exp(-t * 80); });
    return s;
}

Samples Fall() {
    Samples s = Silence(0.9);
    Sweep(s, 0.7, 1200, -1400, [](double) { return 0.25; });
    Tone(s, 0.7, 0.2, 70, 0.8, 25);
    Hiss(s, 0.7, 0.2, 0.3, 0.5, 81, [](double t) { return std::exp(-t * 30); });
    return s;
}

// A clock's tick and a softer tock, one second a pair, to loop under a countdown.
Samples Tick() {
    Samples s = Silence(1.0);
    Tone(s, 0, 0.03, 1800, 0.35, 160);
    Tone(s, 0.5, 0.03, 1400, 0.25, 160);
    return s;
}

Samples Page() {
    Samples s = Silence(0.35);
    Hiss(s, 0, 0.35, 0.35, 0.6, 91, [](double t) { return std::sin(kPi * t / 0.35) * (1 - t); });
    return s;
}

// A soft knock of something lifted: a short rising tone over a brush of noise.
Samples Pick() {
    Samples s = Silence(0.22);
    Sweep(s, 0.12, 420, 900, [](double t) { return 0.35 * std::min(1.0, t / 0.004) * std::exp(-t * 28); });
    Hiss(s, 0, 0.08, 0.5, 0.25, 101, [](double t) { return std::exp(-t * 60); });
    return s;
}

// Something set down on a table: a low thud and a tap.
Samples PutDown() {
    Samples s = Silence(0.25);
    Tone(s, 0, 0.25, 140, 0.55, 26);
    Tone(s, 0.005, 0.08, 900, 0.15, 70);
    Hiss(s, 0, 0.05, 0.4, 0.3, 111, [](double t) { return std::exp(-t * 90); });
    return s;
}

// A short pour: filtered noise that swells and trails off, with a few bubbles.
Samples Pour() {
    Samples s = Silence(1.2);
    Hiss(s, 0, 1.2, 0.12, 1.0, 121, [](double t) { return std::min(1.0, t * 6) * std::exp(-t * 1.6); });
    for (int b = 0; b < 7; ++b) Tone(s, 0.1 + b * 0.13, 0.06, 500 + 70 * b, 0.12, 60);
    return s;
}

// A door swinging: a creak that bends down, then the latch.
Samples Door() {
    Samples s = Silence(0.7);
    Sweep(s, 0.5, 320, -160, [](double t) {
        const double rasp = std::fmod(t * 38, 1.0) < 0.3 ? 1.0 : 0.55;
        return 0.18 * rasp * std::min(1.0, t * 20) * std::exp(-t * 2);
    });
    Tone(s, 0.52, 0.15, 180, 0.5, 40);
    Hiss(s, 0.52, 0.06, 0.6, 0.3, 131, [](double t) { return std::exp(-t * 120); });
    return s;
}

// Clothes rustling as the player crouches.
Samples Crouch() {
    Samples s = Silence(0.4);
    Hiss(s, 0, 0.4, 0.45, 0.5, 141, [](double t) { return std::sin(kPi * t / 0.4) * std::exp(-t * 3); });
    return s;
}

// The action button: a round two-note blip, softer than the interface click.
Samples Action() {
    Samples s = Silence(0.25);
    Tone(s, 0, 0.12, 740, 0.3, 30);
    Tone(s, 0.06, 0.19, 988, 0.3, 22);
    return s;
}

// Sixteen seconds in C: four bars of soft chords with a slow melody over them.
Samples MusicCalm() {
    const double bar = 4.0;
    Samples s = Silence(bar * 4);
    const double chords[4][3] = {
        {261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
    for (int b = 0; b < 4; ++b) {
        for (double f : chords[b]) Tone(s, b * bar, bar, f, 0.09, 0.35);
        Tone(s, b * bar, bar, chords[b][0] / 2, 0.12, 0.5);
    }
    const double melody[] = {659.25, 587.33, 523.25, 587.33, 523.25, 440.0, 523.25, 493.88};
    for (int i = 0; i < 8; ++i) Tone(s, i * 2.0, 2.0, melody[i], 0.08, 1.2);
    // Let the last notes ring into the start of the loop.
    const std::size_t n = s.size();
    Samples tail = Silence(2.0);
    for (double f : chords[3]) Tone(tail, 0, 2.0, f, 0.09, 0.35);
    for (std::size_t i = 0; i < tail.size(); ++i)
        s[i] += tail[i] * std::exp(-static_cast<double>(i) / kRate * 2);
    s.resize(n);
    return s;
}

void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool Write(const std::filesystem::path& file, const Samples& s) {
    std::ofstream out(file, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (double v : s) {
        const double c = std::clamp(v, -1.0, 1.0);
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::pair<const char*, Samples (*)()> clips[] = {{"click", Click},
                                                           {"success", Success},
                                                           {"goal", Goal},
                                                           {"cheer", Cheer},
                                                           {"applause", Applause},
                                                           {"answer_right", AnswerRight},
                                                           {"answer_wrong", AnswerWrong},
                                                           {"water_stream", WaterStream},
                                                           {"air_hiss", AirHiss},
                                                           {"footstep", Footstep},
                                                           {"fall", Fall},
                                                           {"page", Page},
                                                           {"music_calm", MusicCalm},
                                                           {"pick", Pick},
                                                           {"put_down", PutDown},
                                                           {"pour", Pour},
                                                           {"door", Door},
                                                           {"crouch", Crouch},
                                                           {"action", Action},
                                                           {"tick", Tick}};
    for (const auto& [name, make] : clips) {
        const std::filesystem::path file = dir / (std::string(name) + ".wav");
        if (!Write(file, make())) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
