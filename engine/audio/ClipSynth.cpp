/*
 * Renders named sounds into mono float buffers using arithmetic alone, with no sound files. A
 * lookup by name finds a row of the recipe table and runs its function, which starts from a silent
 * buffer, adds notes or writes samples directly, and scales the result to a chosen peak as its
 * last step. Noise starts from a fixed seed and no state is kept between renders, so the same name
 * gives the same samples each time.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace furrow {
namespace {

constexpr double kRate = AudioClip::kFrequency;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

// Rounds to the nearest sample, so a product that lands just under a whole number does not lose
// one. Seconds must not be negative, since the count becomes unsigned.
Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

// Note 69 is 440 Hz and each 12 steps double it: 81 gives 880 Hz, 60 about 261.6 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Deterministic, so every run sounds (and tests) the same.
class Noise {
public:
    // A 32-bit xorshift, scaled from the integer range to -1..1. The state must never be zero,
    // because zero would shift and xor to zero forever; a nonzero seed cannot reach it.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_ = 0x9E3779B9u;
};

// One tone for Add. Amplitudes only matter relative to the other sounds in the same buffer, since
// each recipe normalizes at the end.
struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds, the release included
    double freq = 440;
    double amp = 1;
    double attack = 0.005;
    double decay = 0;  // time constant in seconds; 0 holds
    double release = 0.05;
    // Entry h is the strength of the frequency (h + 1) * freq, so {1, 0, 0.33, 0} is the base tone
    // plus a third of its triple.
    std::array<double, 4> harmonics{1, 0, 0, 0};
    double detune = 0;  // Hz: a second copy this far above thickens a pad
};

// A sine by rotation, one multiply per sample instead of a call to sin.
class Oscillator {
public:
    // Keeps a point on the unit circle, starting at the given phase, and the fixed turn (cr_, ci_)
    // that moves it on by one sample.
    Oscillator(double freq, double phase = 0)
        : re_(std::cos(phase)),
          im_(std::sin(phase)),
          cr_(std::cos(kTwoPi * freq / kRate)),
          ci_(std::sin(kTwoPi * freq / kRate)) {}
    // Returns the value from before the turn, so the first sample is sin(phase). The new re_ waits
    // in a local because the im_ update still needs the old one.
    double Next() {
        const double v = im_;
        const double re = re_ * cr_ - im_ * ci_;
        im_ = re_ * ci_ + im_ * cr_;
        re_ = re;
        return v;
    }

private:
    double re_, im_, cr_, ci_;
};

// Adds a note; wrap folds what runs past the end back to the start (for loops).
void Add(Buffer& b, const Note& n, bool wrap) {
    // Signed 64-bit positions let a note's index run past the buffer's end before it is cut off or
    // wrapped.
    const auto size = static_cast<int64_t>(b.size());
    const auto first = static_cast<int64_t>(std::lround(n.start * kRate));
    const auto count = static_cast<int64_t>(std::lround(n.length * kRate));
    struct Partial {
        Oscillator osc;
        double amp;
    };
    std::vector<Partial> partials;
    for (size_t h = 0; h < n.harmonics.size(); ++h) {
        // A harmonic of zero strength gets no oscillator, so a pure tone costs one per sample
        // instead of four.
        if (n.harmonics[h] == 0) continue;
        const double k = static_cast<double>(h + 1);
        partials.push_back({Oscillator(n.freq * k), n.harmonics[h]});
        // The offset is multiplied along with the harmonic. At the base tone, a detune of 0.7 Hz
        // makes the two copies drift in and out of step about every 1.4 seconds.
        if (n.detune != 0)
            partials.push_back({Oscillator((n.freq + n.detune) * k), n.harmonics[h]});
    }
    // The factor per sample that brings the level to 1/e, about 0.37, after decay seconds. Without
    // a decay it is 1 and the note holds.
    const double fall = n.decay > 0 ? std::exp(-1.0 / (n.decay * kRate)) : 1.0;
    double decay = 1.0;
    for (int64_t i = 0; i < count; ++i, decay *= fall) {
        int64_t at = first + i;
        // Positions only grow, so a note that may not wrap is finished here. The remainder also
        // handles a note that starts beyond the end or is longer than the whole buffer.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        // Time counts from the note's own start, not from the buffer position, so a wrapped tail
        // continues its envelope without a jump.
        const double t = static_cast<double>(i) / kRate;
        // Linear rise over the attack, times the decay. The zero test avoids 0 / 0 on the first
        // sample.
        double env = (n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0) * decay;
        const double left = n.length - t;
        // The release is the last part of the length, not an addition to it: a 0.3 s note with a
        // 0.06 s release starts to fade at 0.24 s.
        if (n.release > 0 && left < n.release) env *= std::max(0.0, left / n.release);
        double v = 0;
        for (Partial& p : partials) v += p.amp * p.osc.Next();
        // Added rather than assigned, so overlapping notes and folded tails mix.
        b[static_cast<size_t>(at)] += static_cast<float>(n.amp * env * v);
    }
}

// Scales the buffer so that its largest absolute sample equals peak: with a maximum of 1.4 and a
// peak of 0.7, everything is halved. A quiet buffer is raised the same way. An empty or silent one
// is left alone, as there is nothing to divide by.
void Normalize(Buffer& b, float peak) {
    float max = 0.0f;
    for (float s : b) max = std::max(max, std::fabs(s));
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : b) s *= k;
}

Buffer Pop() {
    Buffer b = Silence(0.09);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = 350.0 * std::pow(1100.0 / 350.0, t / 0.07);  // rises, then holds
        // The phase is summed step by step because the frequency changes. Multiplying the current
        // frequency by the elapsed time would make the sweep run too far.
        phase += kTwoPi * std::min(freq, 1100.0) / kRate;
        // A 3 ms rise, an exponential fall, and a linear fade over the last 10 ms that brings the
        // end close to zero, so it does not click.
        const double env =
            std::min(1.0, t / 0.003) * std::exp(-t / 0.03) * std::min(1.0, (0.09 - t) / 0.01);
        b[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    Normalize(b, 0.7f);
    return b;
}

Buffer Coin() {
    Buffer b = Silence(0.4);
    // A third harmonic at a third of the strength is the start of a square wave's series, which
    // gives a brighter tone than a sine.
    const std::array<double, 4> squareish{1, 0, 0.33, 0};
    Add(b,
        {.start = 0,
         .length = 0.075,
         .freq = Midi(83),
         .amp = 0.8,
         .attack = 0.002,
         .release = 0.005,
         .harmonics = squareish},
        false);
    // Starts 5 ms before the first note ends, exactly that note's release, so one fades out under
    // the other. 0.07 + 0.33 fills the 0.4 s buffer.
    Add(b,
        {.start = 0.07,
         .length = 0.33,
         .freq = Midi(88),
         .amp = 0.8,
         .attack = 0.002,
         .decay = 0.1,
         .release = 0.05,
         .harmonics = squareish},
        false);
    Normalize(b, 0.6f);
    return b;
}

Buffer Click() {
    Buffer b = Silence(0.03);
    Noise noise;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise dies twice as fast as the 1800 Hz tone. By 30 ms the tone is down to e^-5,
        // under 1 percent, so no closing fade is used.
        b[i] = static_cast<float>(0.5 * noise.Next() * std::exp(-t / 0.003) +
                                  std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.006));
    }
    Normalize(b, 0.6f);
    return b;
}

Buffer CashRegister() {
    Buffer b = Silence(0.9);
    Noise noise;
    // The clack of the drawer: a noise burst over a low thunk.
    for (size_t i = 0; i < static_cast<size_t>(0.04 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] += static_cast<float>(0.6 * noise.Next() * std::exp(-t / 0.008) +
                                   0.8 * std::sin(kTwoPi * 180.0 * t) * std::exp(-t / 0.02));
    }
    // The bell: inharmonic partials, the higher ones dying first, struck twice.
    struct Partial {
        double ratio, amp, decay;
    };
    // Ratios multiply the strike's base note: with note 91, about 1568 Hz, the 2.76 partial sounds
    // near 4328 Hz.
    constexpr Partial kBell[] = {
        {1.0, 1.0, 0.35}, {2.0, 0.5, 0.25}, {2.76, 0.35, 0.16}, {5.4, 0.15, 0.08}};
    // Each row is start, base frequency and level. The length 0.9 - start makes both strikes end
    // with the buffer, where their 0.1 s release fades them out.
    for (const auto& [start, base, level] :
         {std::array<double, 3>{0.05, Midi(91), 1.0}, std::array<double, 3>{0.12, Midi(96), 0.5}})
        for (const Partial& p : kBell)
            Add(b,
                {.start = start,
                 .length = 0.9 - start,
                 .freq = base * p.ratio,
                 .amp = level * p.amp,
                 .attack = 0.001,
                 .decay = p.decay,
                 .release = 0.1},
                false);
    Normalize(b, 0.7f);
    return b;
}

// A pad opening: a quick rising whoosh, then a bright two-note sparkle.
Buffer Unlock() {
    Buffer b = Silence(0.7);
    Noise noise;
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.22 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The frequency climbs from 300 Hz to 828 Hz at 0.22 s, and is summed into the phase
        // because it changes with each sample.
        phase += kTwoPi * (300.0 + 2400.0 * t) / kRate;
        // Half a sine period, zero at both ends of the 0.22 s, so the whoosh swells and fades
        // without a click.
        const double envelope = std::sin(3.14159265 * t / 0.22);
        b[i] += static_cast<float>(envelope * (0.35 * std::sin(phase) + 0.12 * noise.Next()));
    }
    const std::array<double, 4> bright{1, 0.3, 0.15, 0};
    // The first note enters at 0.18 s, while the whoosh is still fading, and both notes last to
    // the end of the buffer.
    for (const auto& [start, note] : {std::array<double, 2>{0.18, 84}, std::array<double, 2>{0.26, 91}})
        Add(b,
            {.start = start,
             .length = 0.7 - start,
             .freq = Midi(note),
             .amp = 0.6,
             .attack = 0.002,
             .decay = 0.18,
             .release = 0.08,
             .harmonics = bright},
            false);
    Normalize(b, 0.6f);
    return b;
}

// Grazing a fence: a soft low thud under a short woody tick.
Buffer Bump() {
    Buffer b = Silence(0.16);
    Noise noise;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise has a time constant of 4 ms against 35 ms for the 95 Hz thud, so only the thud
        // is left after the first moments.
        b[i] += static_cast<float>(0.7 * std::sin(kTwoPi * 95.0 * t) * std::exp(-t / 0.035) +
                                   0.35 * noise.Next() * std::exp(-t / 0.004));
    }
    Normalize(b, 0.5f);
    return b;
}

Buffer LevelUp() {
    Buffer b = Silence(1.05);
    const std::array<double, 4> soft{1, 0, 0.11, 0};
    // The notes start 0.09 s apart but last 0.3 s, so they ring over each other.
    const double arpeggio[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        Add(b,
            {.start = 0.09 * i,
             .length = 0.3,
             .freq = Midi(arpeggio[i]),
             .amp = 0.7,
             .decay = 0.25,
             .release = 0.06,
             .harmonics = soft},
            false);
    // Starts at 0.27 s, the arpeggio's next step after 0, 0.09 and 0.18, and 0.27 + 0.78 reaches
    // the end of the buffer.
    for (double note : {76.0, 79.0, 84.0})  // E5 G5 C6, held
        Add(b,
            {.start = 0.27,
             .length = 0.78,
             .freq = Midi(note),
             .amp = 0.45,
             .attack = 0.01,
             .decay = 0.45,
             .release = 0.2,
             .harmonics = soft},
            false);
    Normalize(b, 0.6f);
    return b;
}

// Every component repeats a whole number of times in the one second, so the last sample
// leads straight back into the first.
Buffer EngineHum() {
    Buffer b = Silence(1.0);
    // Supplies only starting phases for the rumble tones; noise written into the samples would not
    // meet itself at the seam.
    Noise noise;
    struct Partial {
        Oscillator osc;
        double amp;
    };
    // Frequencies must be whole numbers of Hz. A 50.5 Hz tone would end half a cycle off and click
    // at each repeat; the phases are free.
    std::vector<Partial> partials{{Oscillator(50), 1.0},
                                  {Oscillator(100, 0.5), 0.6},
                                  {Oscillator(150, 1.1), 0.3},
                                  {Oscillator(200, 2.0), 0.15},
                                  {Oscillator(300, 0.3), 0.08}};
    // A faint rumble of many random-phased tones stands in for noise, and repeats with the rest.
    for (int f = 400; f < 1200; f += 37)
        partials.push_back({Oscillator(f, kTwoPi * (noise.Next() * 0.5 + 0.5)), 0.02});
    // Swings the loudness between 0.75 and 1.25 ten times a second, again a whole number of cycles
    // in the loop.
    Oscillator throb(10);
    for (float& sample : b) {
        double v = 0;
        for (Partial& p : partials) v += p.amp * p.osc.Next();
        sample = static_cast<float>((1.0 + 0.25 * throb.Next()) * v);
    }
    Normalize(b, 0.4f);
    return b;
}

// C, Am, F, G at 100 beats a minute, two beats each: a plucked eighth-note arpeggio over a
// soft bass and a slow pad. Tails that run past the end fold back to the start.
Buffer Music() {
    // 60 / 100 = 0.6 s a beat, so a chord lasts 1.2 s and the loop 4.8 s.
    constexpr double kBeat = 0.6;
    constexpr double kChord = 2 * kBeat;
    Buffer b = Silence(4 * kChord);
    const std::array<std::array<double, 3>, 4> chords{
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<double, 4> pluck{1, 0.3, 0.1, 0};
    const std::array<double, 4> pure{1, 0, 0, 0};
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& chord = chords[c];
        const double start = static_cast<double>(c) * kChord;
        // The chord's three notes, then its root an octave higher.
        const double pattern[] = {chord[0], chord[1], chord[2], chord[0] + 12};
        // Notes come every 0.3 s, so four fill the chord. The last one of the loop starts at 4.5 s
        // and lasts 1.4 s, so its final 1.1 s wraps into the opening.
        for (int i = 0; i < 4; ++i)
            Add(b,
                {.start = start + i * kBeat / 2,
                 .length = 1.4,
                 .freq = Midi(pattern[i] + 12),
                 .amp = 0.22,
                 .attack = 0.008,
                 .decay = 0.45,
                 .release = 0.3,
                 .harmonics = pluck},
                true);
        // The root an octave down. It outlasts the chord by 0.3 s, its release time, so it fades
        // while the next bass note enters.
        Add(b,
            {.start = start,
             .length = kChord + 0.3,
             .freq = Midi(chord[0] - 12),
             .amp = 0.35,
             .attack = 0.02,
             .decay = 0.9,
             .release = 0.3,
             .harmonics = pure},
            true);
        // The slow attack and the release overlap between neighbouring chords, so the pad
        // crossfades instead of restarting.
        for (double note : chord)
            Add(b,
                {.start = start,
                 .length = kChord + 0.4,
                 .freq = Midi(note),
                 .amp = 0.06,
                 .attack = 0.35,
                 .release = 0.45,
                 .harmonics = pure,
                 .detune = 0.7},
                true);
    }
    // Scaled only after all chords are in, because the wrapped tails add to samples written
    // earlier.
    Normalize(b, 0.45f);
    return b;
}

struct Recipe {
    std::string_view name;
    Buffer (*render)();
    bool loop;
};

// The one list behind rendering, the name list and the loop flag, so a new sound needs its
// function and one row here. The order is the order in which Recipes returns the names.
constexpr Recipe kRecipes[] = {
    {"pop", &Pop, false},          {"coin", &Coin, false},
    {"click", &Click, false},      {"cash_register", &CashRegister, false},
    {"level_up", &LevelUp, false}, {"engine_hum", &EngineHum, true},
    {"music", &Music, true},       {"unlock", &Unlock, false},
    {"bump", &Bump, false},
};

}  // namespace

// Needs an exact, case-sensitive match and renders afresh on each call; nothing is cached. An
// unknown name gives nullopt.
std::optional<std::vector<float>> ClipSynth::Render(std::string_view recipe) {
    for (const Recipe& r : kRecipes)
        if (r.name == recipe) return r.render();
    return std::nullopt;
}

const std::vector<std::string_view>& ClipSynth::Recipes() {
    // Built on the first call. The views point at string literals, so they stay valid for the
    // whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Recipe& r : kRecipes) n.push_back(r.name);
        return n;
    }();
    return names;
}

// An unknown name also gives false, so false alone does not prove that the recipe exists.
bool ClipSynth::IsLoop(std::string_view recipe) {
    for (const Recipe& r : kRecipes)
        if (r.name == recipe) return r.loop;
    return false;
}

}  // namespace furrow
