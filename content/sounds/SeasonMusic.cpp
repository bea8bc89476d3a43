#include "content/sounds/SeasonMusic.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <string>

#include "engine/core/Log.h"

namespace ho {
namespace {

// The music is soft and mostly low: 24 kHz holds all of it (the brightest partials, of
// the bells and the shaker, stay under 12 kHz) at half the start-up work of 48 kHz; the
// mixer resamples.
constexpr int kMusicRate = 24000;

MusicTrack& AddTrack(MusicDef& def, Instrument instrument, float volume, float pan) {
    return def.tracks.emplace_back(MusicTrack{.instrument = instrument, .volume = volume, .pan = pan});
}

// The patterns are fixed text written here: a bad one is a programming error, logged loudly.
void Play(const MusicDef& def, MusicTrack& track, std::string_view pattern, float velocity = 1.0f) {
    float beat = 0.0f;
    std::string problem = Music::AddPattern(track, beat, pattern, velocity);
    if (!problem.empty())
        Log::Error("Music '{}': {}", def.name, problem);
    if (beat != def.beats)
        Log::Error("Music '{}': a track lasts {} beats, not {}", def.name, beat, def.beats);
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        (out += text) += ' ';
    return out;
}

// Instruments with nothing above a few kHz (the pad and the bass are low-passed, the kick
// is a falling sine): they render at half the loop's rate, for half the work.
bool IsLow(Instrument instrument) {
    return instrument == Instrument::PAD || instrument == Instrument::BASS || instrument == Instrument::KICK;
}

// Adds a loop rendered at a lower rate into `mix` (interleaved stereo, `frames` long),
// interpolating linearly and wrapping at the end, so the seam stays seamless.
void AddResampled(std::vector<float>& mix, size_t frames, const AudioClip& clip) {
    size_t from = clip.frames();
    const std::vector<float>& s = clip.samples();
    double step = static_cast<double>(from) / static_cast<double>(frames);
    for (size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * step;
        size_t j = static_cast<size_t>(at);
        size_t k = j + 1 == from ? 0 : j + 1;
        float t = static_cast<float>(at - static_cast<double>(j));
        for (size_t c = 0; c < 2; ++c)
            mix[2 * i + c] += s[2 * j + c] + t * (s[2 * k + c] - s[2 * j + c]);
    }
}

// The same loop as Music::Render(def) makes (up to the noise of drums and strings and the
// low instruments' lower rate), rendered as partial loops on their own threads and
// summed: long pad notes make a whole loop too slow to render on one thread at start-up.
// Low instruments' notes go to `lowPieces` pieces at half rate, the others to `pieces` pieces;
// each note goes to the piece with the least work so far, longest first, so the split is
// fixed by the notes alone and the result is the same on every machine.
AudioClipRef RenderInPieces(const MusicDef& def, int pieces, int lowPieces) {
    struct Piece {
        MusicDef def;
        float load = 0.0f;
    };
    std::vector<Piece> split;
    for (int p = 0; p < pieces + lowPieces; ++p) {
        Piece& piece = split.emplace_back(Piece{def});
        piece.def.peak = 0.0f;
        piece.def.seed = def.seed + static_cast<uint32_t>(p) * 101u;
        if (p >= pieces)
            piece.def.sampleRate = def.sampleRate / 2;
        for (MusicTrack& track : piece.def.tracks)
            track.notes.clear();
    }
    struct Placed {
        size_t track;
        MusicNote note;
    };
    std::vector<Placed> notes;
    for (size_t t = 0; t < def.tracks.size(); ++t)
        for (const MusicNote& n : def.tracks[t].notes)
            notes.push_back({t, n});
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Placed& a, const Placed& b) { return a.note.beats > b.note.beats; });
    for (const Placed& n : notes) {
        bool low = IsLow(def.tracks[n.track].instrument) && lowPieces > 0;
        auto first = split.begin() + (low ? pieces : 0), last = low ? split.end() : split.begin() + pieces;
        auto piece =
            std::min_element(first, last, [](const Piece& a, const Piece& b) { return a.load < b.load; });
        piece->def.tracks[n.track].notes.push_back(n.note);
        // A note's cost is its length plus the tail that rings on after it.
        piece->load += n.note.beats + 1.0f;
    }
    // Each piece on its own thread, or on this one when no thread can be started.
    std::vector<std::future<AudioClipRef>> rendering;
    for (const Piece& piece : split)
        rendering.push_back(std::async(std::launch::async | std::launch::deferred,
                                       [&piece] { return Music::Render(piece.def); }));
    // Counted as Music::Render counts them, so full-rate pieces add sample for sample.
    const float secondsPerBeat = 60.0f / def.bpm;
    const size_t frames = std::max<size_t>(
        1, static_cast<size_t>(std::lround(def.beats * secondsPerBeat * static_cast<float>(def.sampleRate))));
    std::vector<float> mix(2 * frames, 0.0f);
    for (auto& r : rendering) {
        AudioClipRef clip = r.get();
        if (!clip)
            return nullptr;  // Music::Render said why
        if (clip->frames() == frames)
            for (size_t i = 0; i < mix.size(); ++i)
                mix[i] += clip->samples()[i];
        else
            AddResampled(mix, frames, *clip);
    }
    if (def.peak > 0.0f)
        Synth::Normalize(mix, def.peak);
    return AudioClip::Create(def.name, 2, def.sampleRate, std::move(mix));
}

}  // namespace

MusicDef SummerMusicDef() {
    MusicDef def{.name = "summer", .bpm = 100.0f, .beats = 32.0f, .sampleRate = kMusicRate, .seed = 7};
    // G, Em, C, D: two bars each.
    Play(def, AddTrack(def, Instrument::FLUTE, 0.34f, 0.15f),
         "B4 D5 G5:1.5 F#5:0.5 E5 D5 B4:2 "
         "G4 B4 E5:1.5 D5:0.5 B4 A4 G4:2 "
         "E5 G5 E5 C5 D5:1.5 E5:0.5 D5:2 "
         "A4 C5 F#5:1.5 E5:0.5 D5:2 -:2");
    Play(def, AddTrack(def, Instrument::PLUCK, 0.26f, -0.3f),
         Repeat("G3:0.5 D4:0.5 G4:0.5 B4:0.5 D4:0.5 G4:0.5 B3:0.5 D4:0.5", 2) +
             Repeat("E3:0.5 B3:0.5 E4:0.5 G4:0.5 B3:0.5 E4:0.5 G3:0.5 B3:0.5", 2) +
             Repeat("C3:0.5 G3:0.5 C4:0.5 E4:0.5 G3:0.5 C4:0.5 E3:0.5 G3:0.5", 2) +
             Repeat("D3:0.5 A3:0.5 D4:0.5 F#4:0.5 A3:0.5 D4:0.5 F#3:0.5 A3:0.5", 2),
         0.8f);
    Play(def, AddTrack(def, Instrument::BASS, 0.32f, 0.0f),
         "G2:2 G2 D2 G2:2 B2:2 E2:2 E2 B1 E2:2 G2:2 "
         "C2:2 C2 G2 C2:2 E2:2 D2:2 D2 A2 D2:2 F#2:2");
    Play(def, AddTrack(def, Instrument::HAT, 0.1f, 0.35f), Repeat("-:0.5 C4:0.5", 32), 0.7f);
    Play(def, AddTrack(def, Instrument::KICK, 0.2f, 0.0f), Repeat("C2:2", 16), 0.6f);
    return def;
}

MusicDef WinterMusicDef() {
    MusicDef def{.name = "winter", .bpm = 76.0f, .beats = 32.0f, .sampleRate = kMusicRate, .seed = 8};
    // Am, Fmaj7, C, Em: two bars each.
    Play(def, AddTrack(def, Instrument::PAD, 0.22f, 0.0f), "A2+E3+C4:8 F2+C3+A3:8 C3+G3+E4:8 E2+B2+G3:8");
    Play(def, AddTrack(def, Instrument::BELL, 0.3f, 0.25f),
         // A struck bell has died away after two beats: longer notes are two beats and a
         // rest, which sounds the same and spares rendering silence.
         "E5:2 A5 G5 E5:2 -:1 C5 "
         "A4:2 C5 E5 F5:2 -:1 E5 "
         "G5:2 E5 C5 D5:2 -:1 E5 "
         "B4:2 D5 E5 E5:2 -:2",
         0.8f);
    Play(def, AddTrack(def, Instrument::PLUCK, 0.16f, -0.35f),
         Repeat("A3 C4 E4 C4", 2) + Repeat("F3 A3 C4 E4", 2) + Repeat("C4 E4 G4 E4", 2) +
             Repeat("E3 G3 B3 G3", 2),
         0.7f);
    Play(def, AddTrack(def, Instrument::BASS, 0.26f, 0.0f), "A1:8 F1:8 C2:8 E1:8", 0.8f);
    return def;
}

std::vector<AudioClipRef> MakeSeasonMusic() {
    auto winter = std::async(std::launch::async | std::launch::deferred,
                             [] { return RenderInPieces(WinterMusicDef(), 2, 3); });
    AudioClipRef summer = RenderInPieces(SummerMusicDef(), 3, 1);
    return {summer, winter.get()};
}

std::vector<float> SeasonMusicVolumes() {
    return {0.45f, 0.5f};
}

}  // namespace ho
