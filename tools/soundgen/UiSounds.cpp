// Interface and reward sounds: bright, short and light, so they read clearly over the music.
#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

// Higher partials fade sooner, so a note starts bright and mellows. The 4.2 ratio falls off the
// harmonic series and adds a metallic edge.
constexpr Partial BELL[] = {{1, 1, 0}, {2, 0.35, 0.18}, {3, 0.12, 0.09}, {4.2, 0.06, 0.05}};
constexpr Partial CHIME[] = {{1, 1, 0}, {2, 0.25, 0.04}, {3, 0.2, 0.08}, {5, 0.07, 0.05}};

}  // namespace

std::vector<double> RenderClick() {
    Track track(0.07, false);
    // Starts 8 semitones high, near 2381 Hz, and drops towards 1500; after 6 ms about 2.9
    // semitones remain.
    Tone tick{.hz = 1500, .envelope = {0.0005, 0.009, 0.01, 0.07}, .glideSemitones = 8, .glideTime = 0.006};
    AddTone(track, tick, {{1, 1, 0}});
    Tone body{.hz = 820, .gain = 0.45, .envelope = {0.0005, 0.014, 0.01, 0.07}};
    AddTone(track, body, {{1, 1, 0}, {2.7, 0.2, 0.004}});
    // A noise burst that dies away within milliseconds adds a snap to the attack.
    AddNoise(track, {.gain = 0.3,
                     .envelope = {0.0002, 0.0015, 0.002, 0.01},
                     .mode = FilterMode::BandPass,
                     .q = 1.2,
                     .fromHz = 4000,
                     .toHz = 4000,
                     .seed = 11});
    return FinishOneShot(track, 0.35);
}

std::vector<double> RenderWin() {
    Track track(1.5, false);
    constexpr double ARPEGGIO[] = {72, 76, 79, 84};
    // Notes start 0.1 s apart but last 0.7 s, so they ring over one another.
    for (int i = 0; i < 4; ++i) {
        AddTone(
            track,
            {.start = 0.1 * i, .hz = NoteHz(ARPEGGIO[i]), .gain = 0.7, .envelope = {0.003, 0.28, 0.05, 0.7}},
            BELL);
    }
    // The top note rings on with a quiet octave shimmer and a soft chord underneath.
    AddTone(track, {.start = 0.42, .hz = NoteHz(84), .gain = 0.9, .envelope = {0.003, 0.55, 0.2, 1.05}},
            BELL);
    // Each later start has a shorter length: 0.47 + 1.0 and 0.52 + 0.95 both end at 1.47 s,
    // together with the top note and inside the 1.5 s track. Frames past the end would be cut off.
    AddTone(track, {.start = 0.47, .hz = NoteHz(88), .gain = 0.32, .envelope = {0.003, 0.4, 0.2, 1.0}}, BELL);
    AddTone(track, {.start = 0.52, .hz = NoteHz(91), .gain = 0.26, .envelope = {0.003, 0.35, 0.2, 0.95}},
            BELL);
    // The 80 ms attack lets the chord slip in under the last arpeggio note, which also starts at
    // 0.3 s.
    for (double note : {60.0, 64.0, 67.0}) {
        AddTone(track, {.start = 0.3, .hz = NoteHz(note), .gain = 0.16, .envelope = {0.08, 0.5, 0.3, 1.15}},
                {{1, 1, 0}, {2, 0.2, 0.2}});
    }
    return FinishOneShot(track, 0.5);
}

namespace {

// A soft muted-brass note: the opening and closing filter gives each note its "wah".
void AddWah(Track& out, double start, double midi, double length, double gain, bool last) {
    // The note is built in a track of its own, starting at 0, so the filter shapes it alone and
    // not what `out` already holds; `start` is applied only when mixing.
    Track note(length, false);
    Tone tone{.hz = NoteHz(midi), .envelope = {0.03, last ? 1.0 : 0.6, 0.06, length}};
    if (last) {
        tone.vibratoHz = 5.5;
        tone.vibratoSemitones = 0.3;
        tone.vibratoDelay = 0.15;
        tone.driftSemitones = -1.5;
        tone.driftStart = 0.35;
    }
    AddTone(note, tone,
            {{1, 1, 0}, {2, 0.55, 0}, {3, 0.35, 0}, {4, 0.22, 0}, {5, 0.14, 0}, {6, 0.09, 0}, {7, 0.05, 0}});
    StateVariableFilter filter(FilterMode::LowPass, 0.9);
    const int offset = Frames(start);
    for (int i = 0; i < note.Size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The first factor opens the filter from 350 Hz, the second closes it again. Short notes
        // peak near 1300 Hz about 84 ms in; the last one closes more slowly.
        const double cutoff = 350 + 1700 * (1 - Exp(-t / 0.05)) * Exp(-t / (last ? 0.45 : 0.22));
        out.Add(offset + i, gain * filter.Process(note[i], cutoff));
    }
}

}  // namespace

std::vector<double> RenderFail() {
    Track track(1.85, false);
    // Three notes step down by a semitone with 30 ms gaps, as 0.27 s notes start 0.3 s apart. The
    // long fourth ends at 1.82 s, within the track.
    AddWah(track, 0.0, 67, 0.27, 1.0, false);
    AddWah(track, 0.3, 66, 0.27, 0.95, false);
    AddWah(track, 0.6, 65, 0.27, 0.9, false);
    AddWah(track, 0.9, 64, 0.92, 1.0, true);
    return FinishOneShot(track, 0.38);
}

std::vector<double> RenderCoin() {
    Track track(0.5, false);
    // The zero envelope decay holds the fundamental until the release, while the overtones still
    // fade by their own decays. The note ends at 0.075 s, just after the next begins at 0.07.
    AddTone(track, {.hz = NoteHz(83), .gain = 0.8, .envelope = {0.002, 0, 0.01, 0.075}}, CHIME);
    AddTone(track, {.start = 0.07, .hz = NoteHz(88), .envelope = {0.002, 0.16, 0.06, 0.43}}, CHIME);
    return FinishOneShot(track, 0.38);
}

std::vector<double> RenderPop() {
    Track track(0.15, false);
    // A negative glide rises: the pitch starts 15 semitones low, near 303 Hz, and sweeps up to
    // 720.
    Tone bloop{.hz = 720, .envelope = {0.001, 0.035, 0.02, 0.14}, .glideSemitones = -15, .glideTime = 0.012};
    AddTone(track, bloop, {{1, 1, 0}, {2, 0.18, 0.02}});
    AddNoise(track, {.gain = 0.12,
                     .envelope = {0.0002, 0.0015, 0.002, 0.006},
                     .mode = FilterMode::BandPass,
                     .q = 1.0,
                     .fromHz = 2500,
                     .toHz = 2500,
                     .seed = 23});
    return FinishOneShot(track, 0.4);
}

}  // namespace soundgen
