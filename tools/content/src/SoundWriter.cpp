/*
 * Synthesises the sounds from code alone and stores them as WAV files. Write goes through Names in
 * parallel, and Render picks the recipe for a name. A recipe fills a Track, either by adding notes
 * or by writing samples directly, and Master turns the sum into floats at a chosen peak. Recipes
 * share no mutable state: Render makes a new random generator on each call, so the sounds can be
 * rendered in any order.
 */
#include "SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "ParallelFor.h"
#include "Random.h"
#include "WavFile.h"

namespace twinspot::content {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double RATE = SAMPLE_RATE;

// Equal temperament with note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880 Hz
// and 60 gives about 261.6 Hz.
double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Bell, Pluck, Bass and Click are sums of sine partials. Pad is built from triangle waves and Hat
// from noise, so those two have no partials in Note.
enum class Voice {
    Bell,
    Pluck,
    Pad,
    Bass,
    Hat,
    Click
};

// A mono buffer; a looping buffer wraps note tails around to its start, so that the loop is seamless.
class Track {
public:
    // The length is cut to whole samples. A looping track must hold at least one before anything
    // is added, because Add divides by the size.
    Track(double seconds, bool loop) : _samples(static_cast<std::size_t>(seconds * RATE), 0.0), _loop(loop) {}

    // Past the end, a plain track drops the value, which lets recipes cut off long tails. A
    // looping one wraps it: with 1000 samples, index 1003 adds to sample 3.
    void Add(std::size_t index, double value) {
        if (index >= _samples.size()) {
            if (!_loop) {
                return;
            }
            index %= _samples.size();
        }
        _samples[index] += value;
    }

    // Plays one note; length is the held time, the release follows it. Partials are rotating phasors
    // with per-sample decay factors, which keeps the synthesis cheap.
    void Note(double start, double length, int midi, Voice voice, double gain, Random* noise = nullptr) {
        const double f = Frequency(midi);
        const double release = voice == Voice::Pad ? 0.9 : (voice == Voice::Bass ? 0.12 : 0.05);
        // Bells and plucks ring out by their own decay, for at least 1.6 and 0.9 seconds, whatever
        // the held length. A bell of 0.3 seconds still sounds for 1.6.
        const double total = voice == Voice::Bell ? std::max(length, 1.6) : (voice == Voice::Pluck ? std::max(length, 0.9) : length + release);
        const auto first = static_cast<std::size_t>(start * RATE);
        const auto count = static_cast<std::size_t>(total * RATE);
        // Ratio multiplies the note's frequency, level is the starting amplitude, and decay is a
        // rate per second: the level falls to exp(-decay) of itself in one second.
        struct Partial {
            double ratio;
            double level;
            double decay;
        };
        std::vector<Partial> partials;
        switch (voice) {
            // The ratios 2.76 and 5.4 are not whole multiples of the note, which gives the
            // metallic colour.
            case Voice::Bell: partials = {{1.0, 1.0, 3.0}, {2.0, 0.45, 5.0}, {2.76, 0.25, 7.0}, {5.4, 0.08, 12.0}}; break;
            case Voice::Pluck: partials = {{1.0, 1.0, 4.0}, {2.0, 0.5, 7.0}, {3.0, 0.2, 11.0}}; break;
            // Without decay the partials keep their level, so the bass relies on the held envelope
            // below to end.
            case Voice::Bass: partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.0}}; break;
            case Voice::Click: partials = {{1.0, 1.0, 90.0}}; break;
            case Voice::Pad:
            case Voice::Hat: break;
        }
        // Phasors start at angle 0, where the imaginary part, which is the one heard, is zero. The
        // note therefore begins without a jump.
        std::vector<double> re(partials.size(), 1.0);
        std::vector<double> im(partials.size(), 0.0);
        std::vector<double> level(partials.size());
        std::vector<double> stepRe(partials.size());
        std::vector<double> stepIm(partials.size());
        std::vector<double> fade(partials.size());
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const double w = TAU * f * partials[k].ratio / RATE;
            stepRe[k] = std::cos(w);
            stepIm[k] = std::sin(w);
            level[k] = partials[k].level;
            fade[k] = std::exp(-partials[k].decay / RATE);
        }
        double phases[3] = {0.0, 0.0, 0.0};
        const double detunes[3] = {-0.004, 0.0, 0.0045};
        double lowpass = 0.0;
        double previous = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / RATE;
            double v = 0.0;
            for (std::size_t k = 0; k < partials.size(); ++k) {
                v += im[k] * level[k];
                // The new real part waits in r, because the next line still needs the old one.
                // Together they turn the phasor by one step without calling sin or cos per sample.
                const double r = re[k] * stepRe[k] - im[k] * stepIm[k];
                im[k] = re[k] * stepIm[k] + im[k] * stepRe[k];
                re[k] = r;
                level[k] *= fade[k];
            }
            // Stays 1 while the note is held, then falls in a straight line to 0 over the release.
            // A bass note of 0.5 seconds is at one half after 0.56 seconds.
            const double held = t > length ? std::max(0.0, 1.0 - (t - length) / release) : 1.0;
            switch (voice) {
                // Short ramps like this one avoid a click at the start.
                case Voice::Bell: v *= std::min(1.0, t / 0.004); break;
                case Voice::Pluck: v *= std::min(1.0, t / 0.005); break;
                // The last factor accents the attack: it sinks from 1.0 to 0.7 within the first
                // sixth of a second.
                case Voice::Bass: v *= std::min(1.0, t / 0.01) * held * (0.7 + 0.3 * std::max(0.0, 1.0 - t * 6.0)); break;
                case Voice::Click: break;
                case Voice::Pad: {
                    double tri = 0.0;
                    for (int k = 0; k < 3; ++k) {
                        // Phases count in cycles and are wrapped to 0..1. The slight detuning
                        // makes the three waves drift against each other, which thickens the
                        // sound.
                        phases[k] += f * (1.0 + detunes[k]) / RATE;
                        phases[k] -= std::floor(phases[k]);
                        // Triangle wave from the phase: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                        tri += 4.0 * std::abs(phases[k] - 0.5) - 1.0;
                    }
                    // A one-pole low-pass keeps the pad soft.
                    lowpass += 0.08 * (tri / 3.0 - lowpass);
                    v = lowpass * std::min(1.0, t / 0.7) * held;
                    break;
                }
                case Voice::Hat: {
                    const double n = noise != nullptr ? noise->Uniform(-1.0, 1.0) : 0.0;
                    // The difference between neighbouring noise values removes the low frequencies
                    // and leaves a hiss. The note number has no effect here, and without a
                    // generator the hat is silent.
                    v = (n - previous) * std::exp(-t * 60.0);
                    previous = n;
                    break;
                }
            }
            Add(first + i, v * gain);
        }
    }

    // Scales to the given peak after a gentle saturation.
    std::vector<float> Master(double peak) const {
        std::vector<float> out(_samples.size());
        // The tiny floor keeps a silent buffer from dividing by zero; it comes out as zeros.
        double highest = 1e-9;
        for (double s : _samples) {
            highest = std::max(highest, std::abs(std::tanh(s)));
        }
        for (std::size_t i = 0; i < _samples.size(); ++i) {
            // With a loudest sum of 1.0, tanh gives 0.762, which is scaled to the peak. At peak
            // 0.7, a sum of 0.5 becomes about 0.42.
            out[i] = static_cast<float>(std::tanh(_samples[i]) / highest * peak);
        }
        return out;
    }

    // For recipes that compute a waveform themselves. Writing here bypasses the bounds check and
    // wrapping in Add.
    std::vector<double>& Samples() { return _samples; }

private:
    std::vector<double> _samples;
    bool _loop;
};

// Two notes an octave apart. Each would last 0.1 seconds, but the track ends at 0.06, when their
// level is below one percent.
std::vector<float> Click() {
    Track t(0.06, false);
    t.Note(0.0, 0.05, 96, Voice::Click, 0.8);
    t.Note(0.0, 0.05, 84, Voice::Click, 0.5);
    return t.Master(0.7);
}

std::vector<float> Tick() {
    Track t(0.04, false);
    t.Note(0.0, 0.03, 91, Voice::Click, 1.0);
    return t.Master(0.5);
}

std::vector<float> Booster() {
    Track t(0.7, false);
    auto& s = t.Samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double time = static_cast<double>(i) / RATE;
        // The phase is the integral of a rising frequency, 380 * 3.2^(time / 0.45), so the sweep
        // runs smoothly from 380 Hz to 1216 Hz at 0.45 seconds. Multiplying that frequency by time
        // directly would give a different, steeper sweep.
        s[i] += 0.35 * std::sin(TAU * (380.0 * 0.45 / std::log(3.2)) * (std::pow(3.2, time / 0.45) - 1.0)) *
                std::min(1.0, time / 0.02) * std::exp(-time * 3.5);
    }
    for (int k = 0; k < 3; ++k) {
        t.Note(0.22 + k * 0.07, 0.2, 88 + k * 4, Voice::Bell, 0.25);
    }
    return t.Master(0.7);
}

// A rising C major chord, C, E and G, with each bell a little later and softer than the one
// before.
std::vector<float> DiffFound() {
    Track t(1.4, false);
    t.Note(0.0, 0.3, 84, Voice::Bell, 0.5);
    t.Note(0.09, 0.3, 88, Voice::Bell, 0.45);
    t.Note(0.18, 0.5, 91, Voice::Bell, 0.4);
    return t.Master(0.75);
}

std::vector<float> Error() {
    Track t(0.45, false);
    auto& s = t.Samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double pulse = time < 0.15 ? 1.0 : (time > 0.2 && time < 0.38 ? 1.0 : 0.0);
        // The pitch changes at 0.18 seconds, inside the silence between the two pulses, so the
        // jump in phase is not heard.
        const double f = time < 0.18 ? 196.0 : 155.0;
        const double square = std::tanh(3.0 * std::sin(TAU * f * time));
        // The fmod restarts the 10 ms fade-in at 0.2 seconds, so the second pulse begins as softly
        // as the first.
        s[i] += 0.4 * square * pulse * std::min(1.0, std::fmod(time, 0.2) / 0.01);
    }
    return t.Master(0.6);
}

// Four rising notes 0.13 seconds apart, doubled an octave higher by bells, lead to a held C major
// chord at 0.6 seconds.
std::vector<float> Win() {
    Track t(2.6, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        t.Note(i * 0.13, 0.2, notes[i], Voice::Pluck, 0.5);
        t.Note(i * 0.13, 0.2, notes[i] + 12, Voice::Bell, 0.15);
    }
    for (int n : {72, 76, 79, 84, 88}) {
        t.Note(0.6, 1.2, n, Voice::Pad, 0.22);
        t.Note(0.6, 1.4, n, Voice::Bell, 0.12);
    }
    t.Note(0.6, 1.0, 48, Voice::Bass, 0.35);
    return t.Master(0.8);
}

std::vector<float> Curtains(Random& random) {
    Track t(1.0, false);
    auto& s = t.Samples();
    double low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double time = static_cast<double>(i) / RATE;
        // The filter opens from 0.02 to 0.22 at 0.45 seconds and closes again by 0.9, so the noise
        // brightens and dulls like a swish.
        const double cutoff = 0.02 + 0.2 * std::sin(std::numbers::pi * std::min(1.0, time / 0.9));
        low += cutoff * (random.Uniform(-1.0, 1.0) - low);
        s[i] += low * std::sin(std::numbers::pi * std::min(1.0, time / 0.95));
    }
    return t.Master(0.55);
}

// A seamless loop: chords held by a pad, a bass line, an arpeggio and a small melody drawn from the
// chord tones and the pentatonic scale, so that it stays pleasant when it repeats for minutes.
struct ThemeSpec {
    double bpm;
    // The first note is taken as the root, and Theme reads indices 0 to 2, so a chord needs at
    // least three notes.
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per two bars
    int arpeggioSteps;  // notes per beat
    bool hats;
    // The chance, from 0 to 1, that a beat gets a melody note.
    double melodyDensity;
};

// Lays out the bars in order on a looping track whose length is a whole number of bars. The hats
// take their noise from the same generator as the melody, so changing the hats also changes the
// melody notes drawn after them.
std::vector<float> Theme(const ThemeSpec& spec, Random& random) {
    const double beat = 60.0 / spec.bpm;
    const int bars = static_cast<int>(spec.chords.size()) * 2;
    Track t(bars * 4 * beat, true);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = spec.chords[static_cast<std::size_t>(bar / 2)];
        const double barStart = bar * 4 * beat;
        if (bar % 2 == 0) {
            for (int n : chord) {
                // Held for 0.3 seconds less than two bars, but the 0.9 second release runs 0.6
                // seconds into the next chord and blends the two. The last chord wraps into the
                // first.
                t.Note(barStart, 8 * beat - 0.3, n, Voice::Pad, 0.12);
            }
        }
        const int root = chord[0] - 24;
        t.Note(barStart, beat * 1.5, root, Voice::Bass, 0.3);
        // On the third beat, even bars step up a fifth (7 semitones) and odd bars repeat the root.
        t.Note(barStart + 2 * beat, beat * 1.5, root + (bar % 2 == 0 ? 7 : 0), Voice::Bass, 0.26);
        const int steps = 4 * spec.arpeggioSteps;
        for (int k = 0; k < steps; ++k) {
            // The pattern over the first eight steps is 0, 1, 2, 1, 1, 2, 0, 1, one octave above
            // the chord.
            const int tone = chord[static_cast<std::size_t>((k % 4 == 3) ? 1 : k % 3)] + 12;
            t.Note(barStart + k * beat / spec.arpeggioSteps, 0.1, tone, Voice::Pluck, k % spec.arpeggioSteps == 0 ? 0.13 : 0.08);
            // Puts the hat halfway between beats: with 4 steps per beat, at k = 2, 6, 10 and 14.
            if (spec.hats && k % spec.arpeggioSteps == spec.arpeggioSteps / 2) {
                t.Note(barStart + k * beat / spec.arpeggioSteps, 0.03, 0, Voice::Hat, 0.05, &random);
            }
        }
        // Melody: on the beats, sometimes, a chord tone or a neighbouring pentatonic note an octave up.
        const int pentatonic[] = {0, 2, 4, 7, 9};
        for (int b = 0; b < 4; ++b) {
            if (!random.Chance(spec.melodyDensity)) {
                continue;
            }
            int note = chord[static_cast<std::size_t>(random.Int(0, 2))] + 12;
            if (b % 2 == 1 && random.Chance(0.4)) {
                // Integer division finds the C at or below the root, so the scale is C pentatonic
                // over any chord. Root 57 gives 48 + 12 = 60, and the notes range from 60 to 69.
                note = (chord[0] / 12) * 12 + 12 + pentatonic[random.Int(0, 4)];
            }
            t.Note(barStart + b * beat, beat * 0.9, note, Voice::Bell, 0.16);
        }
    }
    return t.Master(0.7);
}

}  // namespace

SoundWriter::SoundWriter(std::filesystem::path root, std::uint64_t seed) : _root(std::move(root)), _seed(seed) {}

// A name is both the key for Render and the file name, so a new sound needs an entry here and a
// branch there. Without the branch its samples would be empty.
const std::vector<std::string>& SoundWriter::Names() {
    static const std::vector<std::string> NAMES = {"OpenClick", "tick", "booster", "diff-found", "error",
                                                   "win", "curtains", "menu-theme", "gameplay-theme"};
    return NAMES;
}

std::vector<float> SoundWriter::Render(const std::string& name) const {
    // Mixing the name into the generator gives a sound its own random stream, independent of which
    // others are rendered.
    Random random(_seed, std::hash<std::string>{}(name));
    if (name == "OpenClick")
        return Click();
    if (name == "tick")
        return Tick();
    if (name == "booster")
        return Booster();
    if (name == "diff-found")
        return DiffFound();
    if (name == "error")
        return Error();
    if (name == "win")
        return Win();
    if (name == "curtains")
        return Curtains(random);
    // 16 bars at 84 beats per minute make a loop of about 45.7 seconds.
    if (name == "menu-theme") {
        // C major, slow: C - Am - F - G, then Em - Am - Dm - G.
        return Theme({84.0,
                      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}},
                      2,
                      false,
                      0.45},
                     random);
    }
    // 16 bars at 104 beats per minute last about 36.9 seconds. The closing E major chord pulls
    // back to the A minor at the start of the loop.
    if (name == "gameplay-theme") {
        // A minor, a little livelier but calm enough to concentrate: Am - F - C - G, twice with a turn.
        return Theme({104.0,
                      {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}},
                      4,
                      true,
                      0.25},
                     random);
    }
    return {};
}

bool SoundWriter::Write(std::ostream& err) const {
    // One char per sound, so that workers write to separate elements; vector<bool> would pack
    // several flags into shared bytes.
    std::vector<char> written(Names().size(), 0);
    ParallelFor(Names().size(), 0, [&](std::size_t i) {
        written[i] = WriteWav(_root / "Sounds" / (Names()[i] + ".wav"), Render(Names()[i])) ? 1 : 0;
    });
    bool ok = true;
    // Reports after the parallel part, so messages come in the order of Names and the stream is
    // not used by several threads. One failure does not stop the other sounds.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == 0) {
            err << "cannot write Sounds/" << Names()[i] << ".wav\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace twinspot::content
