/*
 * Covers music from text to samples: note names become MIDI numbers, patterns become timed notes
 * in a MusicTrack, and Music::Render turns a MusicDef into a stereo clip meant to loop. The
 * pattern parser moves the caller's beat forward, so patterns can be chained on one track.
 * Rendered clips are judged by measurement: the strongest pitch, the peak, and the energy in a
 * stretch of one channel. Unusable input must give an error text, or no clip and a log entry.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/audio/Music.h"
#include "engine/core/Log.h"

namespace ho::test {
namespace {

constexpr int kMusicRate = 24000;  // enough for these checks, and quicker to render

TEST(Music, PitchNamesMapToMidiNumbers) {
    struct Case {
        const char* name;
        std::optional<int> pitch;
    };
    // C4 is 60, so A4 is 60 + 9 = 69. The octave goes with the letter: Cb4 is one below C4, 59,
    // the same as B3. G9 is the top at 127, and G#9 would be 128.
    for (Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"B3", 59},
                   Case{"Cb4", 59}, Case{"C-1", 0}, Case{"G9", 127}, Case{"G#9", std::nullopt},
                   Case{"H4", std::nullopt}, Case{"C", std::nullopt}, Case{"C#", std::nullopt},
                   Case{"c4", std::nullopt}, Case{"C4x", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(Music::Pitch(c.name), c.pitch) << c.name;
    EXPECT_FLOAT_EQ(Music::Frequency(69), 440.0f);
    EXPECT_NEAR(Music::Frequency(60), 261.626f, 1e-3f);
}

TEST(Music, PatternsLayNotesRestsAndChordsEndToEnd) {
    MusicTrack track;
    float beat = 2.0f;
    // beat is both start and result. A step without a length lasts one beat: 1 + 0.5 + 1 + 2 +
    // 0.25 = 4.75, so 2 becomes 6.75.
    EXPECT_EQ(Music::AddPattern(track, beat, "C4  E4:0.5\t- G3+B3+D4:2 -:0.25", 0.5f), "");
    EXPECT_FLOAT_EQ(beat, 2.0f + 1 + 0.5f + 1 + 2 + 0.25f);
    ASSERT_EQ(track.notes.size(), 5u);
    struct Expect {
        float beat, beats;
        int pitch;
    };
    // Rests leave no note but move the time on: the chord starts at 2 + 1 + 0.5 + 1 = 4.5, and its
    // three notes share that beat.
    Expect expected[] = {{2.0f, 1, 60}, {3.0f, 0.5f, 64}, {4.5f, 2, 55}, {4.5f, 2, 59}, {4.5f, 2, 62}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(track.notes[i].beat, expected[i].beat) << i;
        EXPECT_FLOAT_EQ(track.notes[i].beats, expected[i].beats) << i;
        EXPECT_EQ(track.notes[i].pitch, expected[i].pitch) << i;
        EXPECT_FLOAT_EQ(track.notes[i].velocity, 0.5f) << i;
    }

    // The first one begins with a valid note, so nothing may be kept unless the whole text parses.
    for (const char* bad : {"C4 X4", "C4:0", "C4:-1", "C4:", "C4:two", "C4++E4", "C4:1:2"}) {
        float at = 0.0f;
        std::string error = Music::AddPattern(track, at, bad);
        EXPECT_NE(error, "") << bad;
        EXPECT_EQ(at, 0.0f) << bad;
    }
    EXPECT_EQ(track.notes.size(), 5u);  // a bad pattern adds nothing
    float at = 0.0f;
    EXPECT_NE(Music::AddPattern(track, at, "C4 Q7").find("'Q7'"), std::string::npos);
}

TEST(Music, InstrumentsPlayTheNotesPitch) {
    for (Instrument instrument :
         {Instrument::PLUCK, Instrument::BELL, Instrument::PAD, Instrument::BASS, Instrument::FLUTE}) {
        MusicDef def{.name = "a", .bpm = 60.0f, .beats = 2.0f, .sampleRate = kMusicRate};
        def.tracks.push_back(
            {.instrument = instrument, .notes = {{.beat = 0.0f, .beats = 1.5f, .pitch = 57}}});
        AudioClipRef clip = Music::Render(def);
        ASSERT_TRUE(clip);
        std::vector<float> left;
        for (size_t i = 0; i < clip->frames(); ++i)
            left.push_back(clip->samples()[2 * i]);
        // At 60 bpm the note holds for 1.5 s; the window covers 0.5 to 0.7 s, past the start and
        // well before the release.
        EXPECT_EQ(StrongestPitch(left, kMusicRate, kMusicRate / 2, 4800), 57) << static_cast<int>(instrument);
    }
}

TEST(Music, TheLoopLastsItsBeatsAndATailRingsOnIntoItsStart) {
    MusicDef def{.name = "loop", .bpm = 120.0f, .beats = 4.0f, .sampleRate = kMusicRate};
    def.tracks.push_back({.instrument = Instrument::BELL,
                          .pan = -1.0f,
                          .notes = {{.beat = 3.5f, .beats = 0.5f, .pitch = 72}}});
    AudioClipRef clip = Music::Render(def);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), size_t(2 * kMusicRate));  // 4 beats at 120 a minute
    EXPECT_NEAR(Peak(clip->samples()), 0.8f, 1e-5f);

    const std::vector<float>& s = clip->samples();
    double leftStart = 0.0, rightAll = 0.0;
    // The lone note starts at beat 3.5, so sound in the first 0.1 s can only be its tail, wrapped
    // round the loop.
    for (size_t i = 0; i < size_t(kMusicRate / 10); ++i)
        leftStart += double(s[2 * i]) * s[2 * i];
    for (size_t i = 0; i < clip->frames(); ++i)
        rightAll += double(s[2 * i + 1]) * s[2 * i + 1];
    EXPECT_GT(leftStart, 1.0);  // the bell struck at 1.75 s still rings at 0 s
    EXPECT_LT(rightAll, 1e-9);  // panned hard left
    EXPECT_EQ(Music::Render(def)->samples(), s);
}

TEST(Music, RefusesUnusableMusicAndLeavesOutStrayNotes) {
    struct Case {
        const char* what;
        MusicDef def;
        const char* message;
    };
    // 100 beats at 1 bpm would last 6000 s, against a limit of 600.
    std::vector<Case> cases = {
        {"bpm", MusicDef{.bpm = 0.0f}, "bpm is 0"},
        {"beats", MusicDef{.beats = -4.0f}, "beats is -4"},
        {"too long", MusicDef{.bpm = 1.0f, .beats = 100.0f}, "at most 600"},
        {"pitch", MusicDef{.tracks = {{.notes = {{.pitch = 200}}}}}, "bad note"},
        {"volume", MusicDef{.tracks = {{.volume = std::nanf("")}}}, "track 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Music::Render(c.def)) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
    }

    LogCapture log;
    MusicDef stray{.name = "stray", .beats = 4.0f, .sampleRate = kMusicRate};
    // The loop covers beats 0 up to but not including 4, so 4.0 and -1.0 are left out and 1.0 is
    // kept.
    stray.tracks.push_back({.notes = {{.beat = 4.0f}, {.beat = -1.0f}, {.beat = 1.0f}}});
    AudioClipRef clip = Music::Render(stray);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains("2 notes start outside"));
    EXPECT_GT(Peak(clip->samples()), 0.0f);
}

}  // namespace
}  // namespace ho::test
