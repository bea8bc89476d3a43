#pragma once
// Attack, decay, sustain, release: the loudness of a note over time. The gate is how long
// the key is held; the release starts from wherever the level is when the gate closes
// (even mid-attack), so a short gate never jumps.
namespace ho {

struct Envelope {
    float attack = 0.005f;  // s, silence to full level (linear)
    float decay = 0.1f;     // s, full level down to `sustain`
    float sustain = 0.7f;   // level held while the gate stays open, 0..1
    float release = 0.1f;   // s, from the level at the gate's end down to silence

    // Level, 0..1, at `t` seconds into a note whose gate stays open for `gate` seconds.
    float Level(float t, float gate) const;
};

}  // namespace ho
