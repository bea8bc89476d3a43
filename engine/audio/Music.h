#pragma once
// Looping background music from code: a few tracks of notes on synthesised instruments,
// rendered once into a stereo clip that loops without a seam (tails of notes that ring past
// the loop's end are folded onto its start).
//
//   MusicDef def{.name = "summer", .bpm = 92, .beats = 16};
//   MusicTrack& pad = def.tracks.emplace_back(MusicTrack{.instrument = Instrument::PAD});
//   float beat = 0;
//   Music::AddPattern(pad, beat, "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4");
//   AudioClipRef clip = Music::Render(def);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace ho {

// The drums (KICK, SNARE, HAT) ignore the note's pitch.
enum class Instrument { PLUCK, BELL, PAD, BASS, FLUTE, KICK, SNARE, HAT };

struct MusicNote {
    float beat = 0.0f;      // start, beats from the loop's start
    float beats = 1.0f;     // how long it is held, beats
    int pitch = 60;         // MIDI note number, 0..127 (60 = C4, 69 = A4 = 440 Hz)
    float velocity = 1.0f;  // 0..1
};

struct MusicTrack {
    Instrument instrument = Instrument::PLUCK;
    float volume = 0.5f;  // 0..1
    float pan = 0.0f;     // -1 left .. 1 right
    std::vector<MusicNote> notes{};
};

struct MusicDef {
    std::string name{};
    float bpm = 96.0f;       // beats a minute
    float beats = 16.0f;     // loop length, beats
    int sampleRate = 48000;  // Hz
    uint32_t seed = 1;       // noise of the drums and the plucked strings
    float peak = 0.8f;       // the loudest sample is scaled to this; 0: levels as made
    std::vector<MusicTrack> tracks{};
};

class Music {
public:
    // Longest loop `Render` makes, seconds.
    static constexpr float MAX_SECONDS = 600.0f;

    // A looping stereo clip, or null (after logging why) when the definition is unusable.
    // Notes that start outside the loop are skipped with a warning.
    static AudioClipRef Render(const MusicDef& def);

    // The MIDI number of a pitch name: a letter A–G, an optional '#' or 'b', an octave
    // -1..9 ("C4" = 60, "F#3" = 54, "Bb2" = 46).
    static std::optional<int> Pitch(std::string_view name);
    // Frequency of a MIDI note, Hz (equal temperament, A4 = 440 Hz).
    static float Frequency(int pitch);

    // Appends notes written as space-separated tokens, each a pitch, a chord of pitches
    // joined by '+', or '-' for a rest, optionally followed by ':' and a length in beats
    // (default 1): "C4 E4:0.5 - G3+B3+D4:2". `beat` is where the first starts and is moved
    // past the last. On a bad token nothing is added and the result says which and why.
    static std::string AddPattern(MusicTrack& track, float& beat, std::string_view pattern,
                                  float velocity = 1.0f);

    // The layers one note of `instrument` is made of.
    static std::vector<SynthLayer> InstrumentLayers(Instrument instrument, float hz, float seconds,
                                                    float velocity);
};

}  // namespace ho
