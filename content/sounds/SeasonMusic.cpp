#include "content/sounds/SeasonMusic.h"

#include <algorithm>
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

// The same loop as Music::Render(def) would make (up to the noise of drums and strings),
// rendered as `parts` partial loops on their own threads and summed: long pad notes make
// a whole loop too slow to render on one thread at start-up. Each note goes to the part
// with the least work so far, longest notes first, so the split is fixed by the notes
// alone and the result is the same on every machine.
AudioClipRef RenderInParts(const MusicDef& def, int parts) {
    std::vector<MusicDef> split(static_cast<size_t>(parts), def);
    std::vector<float> load(static_cast<size_t>(parts), 0.0f);
    for (int p = 0; p < parts; ++p) {
        split[p].peak = 0.0f;
        split[p].seed = def.seed + static_cast<uint32_t>(p) * 101u;
        for (MusicTrack& track : split[p].tracks)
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
        size_t p = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        split[p].tracks[n.track].notes.push_back(n.note);
        // A note's cost is its length plus the tail that rings on after it.
        load[p] += n.note.beats + 1.0f;
    }
    std::vector<std::future<AudioClipRef>> rendering;
    for (const MusicDef& part : split)
        rendering.push_back(std::async(std::launch::async, [&part] { return Music::Render(part); }));
    std::vector<float> mix;
    for (auto& r : rendering) {
        AudioClipRef clip = r.get();
        if (!clip)
            continue;
        if (mix.empty())
            mix.assign(clip->samples().size(), 0.0f);
        for (size_t i = 0; i < mix.size() && i < clip->samples().size(); ++i)
            mix[i] += clip->samples()[i];
    }
    if (mix.empty())
        return nullptr;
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
         "E5:2 A5 G5 E5:3 C5 "
         "A4:2 C5 E5 F5:3 E5 "
         "G5:2 E5 C5 D5:3 E5 "
         "B4:2 D5 E5 E5:4",
         0.8f);
    Play(def, AddTrack(def, Instrument::PLUCK, 0.16f, -0.35f),
         Repeat("A3 C4 E4 C4", 2) + Repeat("F3 A3 C4 E4", 2) + Repeat("C4 E4 G4 E4", 2) +
             Repeat("E3 G3 B3 G3", 2),
         0.7f);
    Play(def, AddTrack(def, Instrument::BASS, 0.26f, 0.0f), "A1:8 F1:8 C2:8 E1:8", 0.8f);
    return def;
}

std::vector<AudioClipRef> MakeSeasonMusic() {
    auto winter = std::async(std::launch::async, [] { return RenderInParts(WinterMusicDef(), 8); });
    AudioClipRef summer = RenderInParts(SummerMusicDef(), 6);
    return {summer, winter.get()};
}

std::vector<float> SeasonMusicVolumes() {
    return {0.45f, 0.5f};
}

}  // namespace ho
