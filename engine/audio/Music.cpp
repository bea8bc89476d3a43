/*
 * Turns written notes into a stereo loop. AddPattern parses text into MusicNotes on a track;
 * Render checks the definition, asks InstrumentLayers for the synth layers of each note, has Synth
 * add them into a mono buffer, then pans that buffer into the loop, wrapping at its end. Levels
 * are scaled once everything is mixed. One random generator serves the whole render, so the order
 * of tracks and notes affects the noise each one gets.
 */
#include "engine/audio/Music.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ho {
namespace {

constexpr float kMaxBpm = 400.0f;

std::optional<float> ParseBeats(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "1.5x" is refused rather than read as 1.5.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0f)
        return std::nullopt;
    return value;
}

// Returns the first problem found, or an empty string when there is none. Notes that start outside
// the loop pass here, since Render skips them; values that are not finite are refused because they
// would spread through the mix.
std::string CheckDef(const MusicDef& def) {
    if (!std::isfinite(def.bpm) || def.bpm <= 0.0f || def.bpm > kMaxBpm)
        return fmt::format("bpm is {}; it must be above 0 and at most {}", def.bpm, kMaxBpm);
    if (!std::isfinite(def.beats) || def.beats <= 0.0f)
        return fmt::format("beats is {}; it must be above 0", def.beats);
    // 16 beats at 96 bpm last 10 s. The limit also bounds the size of the mix buffer.
    float seconds = def.beats * 60.0f / def.bpm;
    if (seconds > Music::MAX_SECONDS)
        return fmt::format("the loop lasts {} s; music loops are at most {} s", seconds, Music::MAX_SECONDS);
    if (!std::isfinite(def.peak) || def.peak < 0.0f)
        return "peak must be 0 or more";
    for (size_t t = 0; t < def.tracks.size(); ++t) {
        const MusicTrack& track = def.tracks[t];
        if (!std::isfinite(track.volume) || track.volume < 0.0f || !std::isfinite(track.pan))
            return fmt::format("track {} has volume {} and pan {}", t, track.volume, track.pan);
        for (const MusicNote& n : track.notes)
            if (!std::isfinite(n.beat) || !std::isfinite(n.beats) || n.beats < 0.0f || n.pitch < 0 ||
                n.pitch > 127 || !std::isfinite(n.velocity) || n.velocity < 0.0f)
                return fmt::format("track {} has a bad note (beat {}, beats {}, pitch {}, velocity {})", t,
                                   n.beat, n.beats, n.pitch, n.velocity);
    }
    return {};
}

}  // namespace

std::optional<int> Music::Pitch(std::string_view name) {
    // Semitones above C, because octave numbers change at C: A and B sit at the top of their
    // octave, hence 9 and 11.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    // The accidental moves `at` on to the octave digits. "Bb2" gives 11 - 1 = 10, then (2 + 1) *
    // 12 + 10 = 46.
    if (name[at] == '#' || name[at] == 'b')
        semitone += name[at++] == '#' ? 1 : -1;
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (at == name.size() || error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    int pitch = (octave + 1) * 12 + semitone;
    // The octave limits alone are not enough: "Cb-1" comes to -1 and "G#9" to 128, both outside
    // the MIDI range.
    if (octave < -1 || octave > 9 || pitch < 0 || pitch > 127)
        return std::nullopt;
    return pitch;
}

float Music::Frequency(int pitch) {
    // Twelve semitones double the frequency. Pitch 60 is 9 below A4, so it gives 440 * 2^(-9/12),
    // about 261.6 Hz.
    return 440.0f * std::exp2(static_cast<float>(pitch - 69) / 12.0f);
}

std::string Music::AddPattern(MusicTrack& track, float& beat, std::string_view pattern, float velocity) {
    // Notes and position are kept in locals until the whole pattern has parsed, so an early return
    // leaves `track` and `beat` as they were.
    std::vector<MusicNote> added;
    float at = beat;
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == ' ' || pattern[i] == '\t' || pattern[i] == '\n') {
            ++i;
            continue;
        }
        size_t end = pattern.find_first_of(" \t\n", i);
        if (end == std::string_view::npos)
            end = pattern.size();
        std::string_view token = pattern.substr(i, end - i);
        i = end;

        float length = 1.0f;
        std::string_view notes = token;
        // The length belongs to the whole token, so all notes of a chord share it. Starting at
        // beat 0, "C4+E4:2 - G4" puts 60 and 64 at beat 0 for 2 beats, rests for one, and puts 67
        // at beat 3.
        if (size_t colon = token.find(':'); colon != std::string_view::npos) {
            std::optional<float> parsed = ParseBeats(token.substr(colon + 1));
            if (!parsed)
                return fmt::format("'{}': the length after ':' must be a positive number of beats", token);
            length = *parsed;
            notes = token.substr(0, colon);
        }
        if (notes != "-") {
            size_t from = 0;
            for (;;) {
                size_t plus = notes.find('+', from);
                // A stray '+' leaves an empty name, as at the end of "C4+", and Pitch refuses it.
                std::string_view name =
                    notes.substr(from, plus == std::string_view::npos ? notes.npos : plus - from);
                std::optional<int> pitch = Pitch(name);
                if (!pitch)
                    return fmt::format("'{}': '{}' is not a pitch such as C4, F#3 or Bb2", token, name);
                added.push_back({at, length, *pitch, velocity});
                if (plus == std::string_view::npos)
                    break;
                from = plus + 1;
            }
        }
        // Rests come through here too: they add no note but still take up their length.
        at += length;
    }
    track.notes.insert(track.notes.end(), added.begin(), added.end());
    beat = at;
    return {};
}

// `seconds` becomes the gate of the pitched instruments, and their release rings on after it. The
// drums set their own gate, so holding a drum note longer changes nothing. Velocity scales the
// volume of each layer alike, which keeps the balance between layers.
std::vector<SynthLayer> Music::InstrumentLayers(Instrument instrument, float hz, float seconds,
                                                float velocity) {
    std::vector<SynthLayer> layers;
    auto add = [&](SynthLayer l) {
        l.volume *= velocity;
        layers.push_back(l);
    };
    switch (instrument) {
        case Instrument::PLUCK:
            add({.wave = Waveform::PLUCK,
                 .startHz = hz,
                 .gate = seconds,
                 .envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.08f},
                 .pluckSustain = 1.5f,
                 .pluckBrightness = 0.6f});
            break;
        case Instrument::BELL:
            // A non-integer ratio gives the inharmonic partials of struck metal.
            add({.startHz = hz,
                 .gate = seconds,
                 .envelope = {.attack = 0.002f, .decay = 1.6f, .sustain = 0.0f, .release = 0.4f},
                 .fmRatio = 3.5f,
                 .fmIndex = 2.5f});
            break;
        case Instrument::PAD:
            // Two saws 16 cents apart drift in and out of phase, which thickens the sound: at 440
            // Hz they run at about 438 and 442 Hz and beat some 4 times a second. Below about 233
            // Hz the cutoff follows the pitch at six times its frequency; above that it stays at
            // 1400 Hz.
            for (float cents : {-8.0f, 8.0f})
                add({.wave = Waveform::SAW,
                     .startHz = hz * std::exp2(cents / 1200.0f),
                     .gate = seconds,
                     .envelope = {.attack = 0.35f, .decay = 0.5f, .sustain = 0.7f, .release = 0.8f},
                     .volume = 0.5f,
                     .filter = FilterMode::LOW_PASS,
                     .cutoffStartHz = std::min(1400.0f, 6.0f * hz),
                     .resonance = 0.9f});
            break;
        case Instrument::BASS:
            add({.wave = Waveform::TRIANGLE,
                 .startHz = hz,
                 .gate = seconds,
                 .envelope = {.attack = 0.004f, .decay = 0.25f, .sustain = 0.6f, .release = 0.08f}});
            // A quieter pulse over the triangle adds bite at the start: its cutoff falls from 900
            // to 300 Hz while the gate is open, so a held note grows duller.
            add({.wave = Waveform::SQUARE,
                 .startHz = hz,
                 .gate = seconds,
                 .envelope = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.3f, .release = 0.06f},
                 .volume = 0.3f,
                 .pulseWidth = 0.3f,
                 .filter = FilterMode::LOW_PASS,
                 .cutoffStartHz = 900.0f,
                 .cutoffEndHz = 300.0f});
            break;
        case Instrument::FLUTE:
            add({.startHz = hz,
                 .gate = seconds,
                 .envelope = {.attack = 0.06f, .decay = 0.1f, .sustain = 0.85f, .release = 0.12f},
                 .vibratoHz = 5.0f,
                 .vibratoCents = 10.0f});
            // Breath: faint noise in a band centred an octave above the note, so it follows the
            // pitch although noise has none of its own.
            add({.wave = Waveform::NOISE,
                 .gate = seconds,
                 .envelope = {.attack = 0.03f, .decay = 0.1f, .sustain = 0.4f, .release = 0.1f},
                 .volume = 0.06f,
                 .filter = FilterMode::BAND_PASS,
                 .cutoffStartHz = 2.0f * hz,
                 .resonance = 2.0f});
            break;
        case Instrument::KICK:
            // The drop from 150 to 45 Hz is spread over the gate, 0.1 s. The decay is longer than
            // that, so the gate closes at a level of about 0.3 and the release takes it to silence
            // from there.
            add({.startHz = 150.0f,
                 .endHz = 45.0f,
                 .gate = 0.1f,
                 .envelope = {.attack = 0.001f, .decay = 0.3f, .sustain = 0.0f, .release = 0.05f},
                 .drive = 1.5f});
            break;
        case Instrument::SNARE:
            add({.wave = Waveform::NOISE,
                 .gate = 0.05f,
                 .envelope = {.attack = 0.001f, .decay = 0.15f, .sustain = 0.0f, .release = 0.08f},
                 .filter = FilterMode::BAND_PASS,
                 .cutoffStartHz = 1800.0f,
                 .resonance = 0.7f});
            add({.startHz = 190.0f,
                 .endHz = 160.0f,
                 .gate = 0.05f,
                 .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.0f, .release = 0.03f},
                 .volume = 0.4f});
            break;
        case Instrument::HAT:
            add({.wave = Waveform::NOISE,
                 .gate = 0.02f,
                 .envelope = {.attack = 0.0005f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f},
                 .volume = 0.5f,
                 .filter = FilterMode::HIGH_PASS,
                 .cutoffStartHz = 7000.0f});
            break;
    }
    return layers;
}

// Returns null if the definition or a single note's layers cannot be rendered; no partial loop is
// handed out.
AudioClipRef Music::Render(const MusicDef& def) {
    if (std::string problem = CheckDef(def); !problem.empty()) {
        Log::Error("Music '{}': {}", def.name, problem);
        return nullptr;
    }
    const float fs = static_cast<float>(def.sampleRate);
    const float secondsPerBeat = 60.0f / def.bpm;
    // At least one frame, because the start position below is taken modulo `frames`. 16 beats at
    // 96 bpm and 48000 Hz make 480000.
    const size_t frames =
        std::max<size_t>(1, static_cast<size_t>(std::lround(def.beats * secondsPerBeat * fs)));
    std::vector<float> mix(2 * frames);
    RandomGenerator random(def.seed);
    std::vector<float> note;
    size_t skipped = 0;

    for (const MusicTrack& track : def.tracks) {
        // Equal-power pan: the middle is as loud as either side.
        float angle = (std::clamp(track.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        // In the middle the angle is a quarter of pi and both gains equal the track's volume.
        // Fully left gives 1.41 times the volume on the left and 0 on the right: the same total
        // power.
        float left = std::cos(angle) * std::sqrt(2.0f) * track.volume;
        float right = std::sin(angle) * std::sqrt(2.0f) * track.volume;
        for (const MusicNote& n : track.notes) {
            if (n.beat < 0.0f || n.beat >= def.beats) {
                ++skipped;
                continue;
            }
            std::vector<SynthLayer> layers =
                InstrumentLayers(track.instrument, Frequency(n.pitch), n.beats * secondsPerBeat, n.velocity);
            // All layers are checked before one is rendered, as AddLayer does no checking. A
            // pitched note can fail on the sample rate alone: pitch 127 is about 12544 Hz, too
            // high for 22050 Hz audio, whose limit is 11025.
            for (const SynthLayer& layer : layers)
                if (std::string problem = Synth::Check(layer, def.sampleRate); !problem.empty()) {
                    Log::Error("Music '{}': a note of pitch {}: {}", def.name, n.pitch, problem);
                    return nullptr;
                }
            float seconds = 0.0f;
            for (const SynthLayer& layer : layers)
                seconds = std::max(seconds, layer.length());
            // The buffer is reused from note to note and AddLayer adds to what it finds, so it is
            // cleared here. It fits the longest layer; shorter ones fill just its front.
            note.assign(static_cast<size_t>(std::ceil(seconds * fs)), 0.0f);
            for (const SynthLayer& layer : layers)
                Synth::AddLayer(layer, def.sampleRate, random, note.data(),
                                std::min(note.size(), static_cast<size_t>(std::ceil(layer.length() * fs))));
            // A note a hair before the loop's end can round up to `frames` itself; the modulo puts
            // it at 0.
            size_t at = static_cast<size_t>(std::lround(n.beat * secondsPerBeat * fs)) % frames;
            for (float s : note) {
                mix[2 * at] += s * left;
                mix[2 * at + 1] += s * right;
                // Wrapping here folds the tail onto the loop's start, more than once if the note
                // outlasts the loop: in a 2 s loop, a 5 s note passes the start twice.
                if (++at == frames)
                    at = 0;
            }
        }
    }
    if (skipped)
        Log::Warn("Music '{}': {} notes start outside its {} beats and were left out", def.name, skipped,
                  def.beats);
    // Scaled after mixing, since overlapping notes and folded tails can add up to more than full
    // level.
    if (def.peak > 0.0f)
        Synth::Normalize(mix, def.peak);
    return AudioClip::Create(def.name, 2, def.sampleRate, std::move(mix));
}

}  // namespace ho
