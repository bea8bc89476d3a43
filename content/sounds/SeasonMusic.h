#pragma once
// The two background loops, one per season in season order (summer 0, winter 1),
// synthesised from note patterns at start-up. Summer is a bright, walking tune in G major
// (flute over plucked arpeggios, bass and a soft shaker); winter a slow, hushed one in
// A minor (bells over a warm pad and long bass notes). Both loop without a seam.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Music.h"

namespace ho {

inline constexpr int SEASON_COUNT = 2;

MusicDef SummerMusicDef();
MusicDef WinterMusicDef();
// Summer first, then winter: stereo loops at 24 kHz (the mixer resamples). A loop that
// cannot be made is null, after a logged error; with the fixed definitions here it never is.
std::vector<AudioClipRef> MakeSeasonMusic();
// Playback volume of each loop (0..1), same order; music sits under the effects.
std::vector<float> SeasonMusicVolumes();

}  // namespace ho
