// The background loop: 8 bars at 80 bpm over C - Am - Fmaj7 - G, with a soft pad, bass, a plucked
// arpeggio, a sparse bell line and an echo. Rendered round a loop so every tail lands back at the start.
#include <utility>
#include <vector>

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

constexpr double BEAT = 0.75;
constexpr double EIGHTH = BEAT / 2;
constexpr double BAR = 4 * BEAT;
constexpr int CHORD_BARS = 2;
constexpr double LENGTH = 4 * CHORD_BARS * BAR;

struct Chord {
    double bass;
    double pad[4];
    double arpeggio[5];
};

const Chord CHORDS[] = {
    {48, {52, 55, 60, 62}, {72, 74, 76, 79, 84}},  // C add 9
    {45, {52, 55, 57, 60}, {69, 72, 76, 79, 81}},  // A minor 7
    {41, {52, 57, 60, 65}, {69, 72, 76, 77, 81}},  // F major 7
    {43, {50, 55, 59, 62}, {67, 71, 74, 79, 83}},  // G, its first bar suspended (B raised to C)
};

// Indices into the chord's arpeggio notes, one per eighth; -1 rests. Resting on the downbeat leaves it
// to the bass and pad, and the final rest gives the loop point a quiet, steady moment.
const int ARPEGGIO[CHORD_BARS][8] = {{-1, 0, 2, 3, 4, 3, 2, 1}, {-1, 2, 4, 3, 2, 1, 0, -1}};

struct BellNote {
    int bar;
    int eighth;
    double note;
};

const BellNote BELL[] = {{0, 0, 88}, {1, 0, 86}, {1, 4, 84}, {2, 0, 84}, {3, 0, 88}, {3, 4, 91},
                         {4, 0, 81}, {5, 0, 84}, {5, 4, 81}, {6, 0, 86}, {7, 0, 83}, {7, 4, 86}};

bool Suspended(int chord, int barInChord) {
    return chord == 3 && barInChord == 0;
}

double Suspend(double note, bool suspended) {
    const int pitchClass = static_cast<int>(note) % 12;
    return suspended && pitchClass == 11 ? note + 1 : note;
}

void AddPad(Track& track, double start, double note, double hold) {
    for (double detune : {-0.07, 0.07}) {
        AddTone(track,
                {.start = start,
                 .hz = NoteHz(note + detune),
                 .gain = 0.07,
                 .envelope = {0.9, 0, 1.2, hold + 1.2}},
                {{1, 1, 0}, {2, 0.22, 0}, {3, 0.1, 0}, {4, 0.04, 0}});
    }
}

void AddBass(Track& track, double start, double note) {
    AddTone(track,
            {.start = start, .hz = NoteHz(note), .gain = 0.35, .envelope = {0.015, 2.0, 0.15, 4 * EIGHTH}},
            {{1, 1, 0}, {2, 0.5, 0}, {3, 0.2, 0}, {4, 0.08, 0}});
}

void AddPluck(Track& track, double start, double note, double velocity) {
    AddTone(
        track,
        {.start = start, .hz = NoteHz(note), .gain = 0.22 * velocity, .envelope = {0.004, 0.55, 0.08, 1.3}},
        {{1, 1, 0}, {2, 0.45, 0.35}, {3, 0.18, 0.18}, {4, 0.08, 0.1}});
}

void AddBell(Track& track, double start, double note) {
    AddTone(track, {.start = start, .hz = NoteHz(note), .gain = 0.14, .envelope = {0.004, 1.1, 0.3, 2.2}},
            {{1, 1, 0}, {2, 0.25, 0.5}, {3, 0.08, 0.25}, {5.4, 0.03, 0.1}});
}

// Feedback echo that wraps round the loop; the second pass picks up the tails of the first.
std::vector<double> Echo(const std::vector<double>& input, int delay, double feedback, double cutoffHz) {
    const int size = static_cast<int>(input.size());
    std::vector<double> out(input.size(), 0.0);
    OnePoleLowPass tone(cutoffHz);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < size; ++i) {
            const size_t from = static_cast<size_t>((i - delay + size) % size);
            out[static_cast<size_t>(i)] = tone.Process(input[from] + feedback * out[from]);
        }
    }
    return out;
}

}  // namespace

std::vector<double> RenderMusic() {
    Track dry(LENGTH, true);
    Track sent(LENGTH, true);
    Random random(71);
    for (int chord = 0; chord < 4; ++chord) {
        const Chord& c = CHORDS[chord];
        const double chordStart = chord * CHORD_BARS * BAR;
        for (double note : c.pad) {
            if (Suspend(note, true) != note) {
                AddPad(dry, chordStart, Suspend(note, Suspended(chord, 0)), BAR - 0.6);
                AddPad(dry, chordStart + BAR, note, BAR);
            } else {
                AddPad(dry, chordStart, note, CHORD_BARS * BAR);
            }
        }
        for (int bar = 0; bar < CHORD_BARS; ++bar) {
            const double barStart = chordStart + bar * BAR;
            AddBass(dry, barStart, c.bass);
            AddBass(dry, barStart + BAR / 2, bar == 0 ? c.bass : c.bass + 7);
            for (int step = 0; step < 8; ++step) {
                const int index = ARPEGGIO[bar][step];
                if (index < 0) continue;
                const double velocity = (step % 2 == 0 ? 0.9 : 0.72) + random.Range(-0.05, 0.05);
                const double start = barStart + step * EIGHTH + random.Range(-0.006, 0.006);
                AddPluck(sent, start, Suspend(c.arpeggio[index], Suspended(chord, bar)), velocity);
            }
        }
    }
    for (const BellNote& b : BELL)
        AddBell(sent, b.bar * BAR + b.eighth * EIGHTH, b.note);

    const std::vector<double> echo = Echo(sent.Samples(), Frames(3 * EIGHTH / 2), 0.35, 2500);
    std::vector<double> samples = std::move(dry.Samples());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += sent.Samples()[i] + 0.3 * echo[i];
    Normalize(samples, 0.5);
    RotateToZeroCrossing(samples, Frames(LENGTH - 0.3));
    return samples;
}

}  // namespace soundgen
