#pragma once
// The game's sound effects, synthesised from code at start-up, one per sound number and
// in that order:
//
//   0 menu click        1 quest new          2 quest complete (also level-up)
//   3 collect single    4 golden acorn       5, 6 the squirrel's two bites
//   then three per animal kind, in the order mouse, snake, squirrel, wolf, badger:
//   its two bites and its death (7..21), so an animal's bite is 7 + 3 * kind + (0 or 1)
//   and its death 9 + 3 * kind
//   22 child need       23 child call        24 digging
//
// `MakeEffectClips()[i]` plays at `EffectVolumes()[i]`.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace ho {

inline constexpr int EFFECT_COUNT = 25;

// The recipes, in sound-number order.
std::vector<SoundDef> EffectSoundDefs();
// Every effect rendered, in sound-number order (EFFECT_COUNT clips, mono, 32 kHz). A clip
// that cannot be made is null, after a logged error; with the fixed recipes here none is.
std::vector<AudioClipRef> MakeEffectClips();
// Playback volume of each effect (0..1), same order: quiet for the frequent ones (clicks,
// bites), fuller for the rewards.
std::vector<float> EffectVolumes();

}  // namespace ho
