/*
 * Describes the game's effect sounds as layers for the synthesizer and renders them to clips. The
 * small helpers each shape one SynthLayer, helpers such as Bite and Grunt append several layers to
 * a sound's list, and Def wraps the finished list into a SoundDef. EffectSoundDefs fixes the order
 * of the sounds, MakeEffectClips keeps it, and EffectVolumes repeats it. A sound is matched to its
 * volume by index alone, so adding, removing or moving one means changing both lists together.
 */
#include "content/sounds/EffectSounds.h"

#include <future>
#include <initializer_list>
#include <tuple>

namespace ho {
namespace {

// Attack, decay and release are times in seconds, while sustain is a level. With a sustain of 0
// the layer has died away once the decay is over, even if its gate lasts longer; the short knocks
// and bites rely on this.
Envelope Env(float attack, float decay, float sustain, float release) {
    return {attack, decay, sustain, release};
}

// The base of the other layer helpers. The pitch glides from `hz` to `endHz`; callers pass 0 as
// `endHz` for a note that keeps its pitch. `delay` places the layer within the sound, and the
// release follows after `gate`, so a layer lasts longer than its gate.
SynthLayer Tone(Waveform wave, float hz, float endHz, float delay, float gate, Envelope envelope,
                float volume = 1.0f) {
    SynthLayer l;
    l.wave = wave;
    l.startHz = hz;
    l.endHz = endHz;
    l.delay = delay;
    l.gate = gate;
    l.envelope = envelope;
    l.volume = volume;
    return l;
}

// Goes through Tone for timing, envelope and volume, then sets the filter, which gives the noise
// its colour. Callers leave `cutoffEnd` at 0 when the filter should not sweep.
SynthLayer Noise(float delay, float gate, Envelope envelope, FilterMode mode, float cutoff,
                 float cutoffEnd = 0.0f, float volume = 1.0f, float resonance = 0.707f) {
    SynthLayer l = Tone(Waveform::NOISE, 440.0f, 0.0f, delay, gate, envelope, volume);
    l.filter = mode;
    l.cutoffStartHz = cutoff;
    l.cutoffEndHz = cutoffEnd;
    l.resonance = resonance;
    return l;
}

// Takes the layer by value and returns the changed copy, so these helpers can be nested. Filtered,
// Vibrato, Tremolo and Driven each set fields of their own, so the nesting order does not change
// the sound; nesting the same helper twice keeps only the outer values.
SynthLayer Filtered(SynthLayer l, FilterMode mode, float cutoff, float cutoffEnd = 0.0f,
                    float resonance = 0.707f) {
    l.filter = mode;
    l.cutoffStartHz = cutoff;
    l.cutoffEndHz = cutoffEnd;
    l.resonance = resonance;
    return l;
}

// The depth is in cents, hundredths of a semitone: 60 is a little over half a semitone.
SynthLayer Vibrato(SynthLayer l, float hz, float cents) {
    l.vibratoHz = hz;
    l.vibratoCents = cents;
    return l;
}

SynthLayer Tremolo(SynthLayer l, float hz, float depth) {
    l.tremoloHz = hz;
    l.tremoloDepth = depth;
    return l;
}

SynthLayer Driven(SynthLayer l, float drive) {
    l.drive = drive;
    return l;
}

// A small struck bell: a sine with inharmonic frequency modulation, ringing out over
// `ring` seconds after the strike. High bells get a lighter modulation: their upper
// sidebands would otherwise pass the Nyquist frequency and fold back as noise.
SynthLayer Chime(float hz, float delay, float ring, float volume) {
    // With no decay and full sustain, the level holds for the 0.01 s gate and the release does all
    // the fading, which is why `ring` is passed as the release.
    SynthLayer l = Tone(Waveform::SINE, hz, 0.0f, delay, 0.01f, Env(0.002f, 0.0f, 1.0f, ring), volume);
    l.fmRatio = 3.5f;
    // At 3136 Hz the modulator runs at 10976 Hz. The first upper sideband, 14112 Hz, still fits
    // below the 16000 Hz limit of the 32 kHz rate, but the second, 25088 Hz, would fold back to
    // 6912 Hz. The smaller index keeps that second one weak.
    l.fmIndex = hz < 1200.0f ? 1.8f : 0.7f;
    return l;
}

// The envelope stays at full level during the gate, so the dying away is left to the string's own
// `sustain` and `brightness`. The short release fades out what still sounds when the gate ends,
// instead of cutting it off with a click.
SynthLayer Pluck(float hz, float delay, float gate, float sustain, float brightness, float volume) {
    SynthLayer l = Tone(Waveform::PLUCK, hz, 0.0f, delay, gate, Env(0.001f, 0.0f, 1.0f, 0.06f), volume);
    l.pluckSustain = sustain;
    l.pluckBrightness = brightness;
    return l;
}

// Teeth closing: a band-passed crunch over a falling buzz.
void Bite(std::vector<SynthLayer>& out, float delay, float crunchHz, float buzzHz, float volume = 1.0f) {
    // Both parts fall as the jaws close: with 2600 and 420 Hz the crunch sweeps down to 1560 Hz
    // and the buzz to 189 Hz. The layers are appended, so a caller can place several bites in one
    // sound by their delays.
    out.push_back(Noise(delay, 0.025f, Env(0.001f, 0.05f, 0.0f, 0.04f), FilterMode::BAND_PASS, crunchHz,
                        crunchHz * 0.6f, volume, 1.2f));
    out.push_back(Filtered(Tone(Waveform::SQUARE, buzzHz, buzzHz * 0.45f, delay, 0.05f,
                                Env(0.001f, 0.06f, 0.0f, 0.04f), 0.5f * volume),
                           FilterMode::LOW_PASS, 2200.0f, 900.0f));
}

// 32 kHz keeps everything up to 16 kHz, all that these effects are heard for, at two
// thirds of the start-up work of 48 kHz; the mixer resamples.
constexpr int kEffectRate = 32000;

// The layers are taken by value, so callers move their list in. Each sound passes a seed that no
// other sound here uses; a new one should do the same.
SoundDef Def(const char* name, std::vector<SynthLayer> layers, uint32_t seed) {
    SoundDef d;
    d.name = name;
    d.sampleRate = kEffectRate;
    d.layers = std::move(layers);
    d.seed = seed;
    return d;
}

SoundDef MenuClick() {
    return Def(
        "menu click",
        {Noise(0.0f, 0.004f, Env(0.0005f, 0.01f, 0.0f, 0.01f), FilterMode::HIGH_PASS, 3000.0f, 0.0f, 0.6f),
         Tone(Waveform::SINE, 2200.0f, 1700.0f, 0.0f, 0.012f, Env(0.0005f, 0.02f, 0.0f, 0.015f), 0.8f)},
        1);
}

// Two bells rising by a fourth. The soft sine enters with the second bell, an octave below it, to
// give it body.
SoundDef QuestNew() {
    return Def("quest new",
               {Chime(659.3f, 0.0f, 0.6f, 0.8f), Chime(880.0f, 0.13f, 0.8f, 0.9f),
                Tone(Waveform::SINE, 440.0f, 0.0f, 0.13f, 0.15f, Env(0.01f, 0.3f, 0.3f, 0.4f), 0.25f)},
               2);
}

SoundDef QuestComplete() {
    std::vector<SynthLayer> l;
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // The notes of a rising C major chord start at 0, 0.09, 0.18 and 0.27 s. The chord below
        // is written with a delay of 0.27 s, so changing this step means changing that delay too.
        // Only the last bell rings long; the others make way for the next note.
        float at = 0.09f * static_cast<float>(i);
        l.push_back(Pluck(notes[i], at, 0.25f, 0.8f, 0.7f, 0.7f));
        l.push_back(Chime(notes[i], at, i == 3 ? 1.1f : 0.35f, 0.5f));
    }
    // A soft major chord underneath the last note.
    for (float hz : {261.6f, 329.6f, 392.0f})
        l.push_back(Tone(Waveform::TRIANGLE, hz, 0.0f, 0.27f, 0.3f, Env(0.02f, 0.3f, 0.5f, 0.6f), 0.2f));
    return Def("quest complete", std::move(l), 3);
}

SoundDef CollectSingle() {
    std::vector<SynthLayer> l;
    // An acorn dropping on the heap and rolling once more.
    for (auto [at, hz, volume] : {std::tuple{0.0f, 520.0f, 1.0f}, std::tuple{0.09f, 430.0f, 0.6f}}) {
        // Each knock is a sine falling by an octave, 520 to 260 Hz for the first, with a woody
        // pluck at 0.65 of its pitch, 338 Hz. The second knock is lower and softer, as a bounce
        // would be.
        l.push_back(Tone(Waveform::SINE, hz, hz * 0.5f, at, 0.05f, Env(0.002f, 0.07f, 0.0f, 0.05f), volume));
        l.push_back(Pluck(hz * 0.65f, at, 0.08f, 0.15f, 0.4f, 0.5f * volume));
    }
    return Def("collect single", std::move(l), 4);
}

// A rising G major chord of small bells over a longer one at 784 Hz, an octave below the first.
// That low bell is the only one here under Chime's 1200 Hz limit, so it alone gets the stronger
// modulation.
SoundDef CollectGoldcorn() {
    std::vector<SynthLayer> l;
    const float notes[] = {1568.0f, 1975.5f, 2349.3f, 3136.0f};
    for (int i = 0; i < 4; ++i)
        l.push_back(Chime(notes[i], 0.06f * static_cast<float>(i), 0.7f, 0.6f));
    l.push_back(Chime(784.0f, 0.0f, 1.2f, 0.5f));
    // Wavering high noise adds a glitter over the bells.
    l.push_back(Tremolo(
        Noise(0.05f, 0.5f, Env(0.05f, 0.2f, 0.5f, 0.35f), FilterMode::HIGH_PASS, 6500.0f, 0.0f, 0.18f), 14.0f,
        0.8f));
    return Def("golden acorn", std::move(l), 5);
}

// Variant 0 is one bite with a squeak on top; any other value gives the double bite, whose second
// snap is lower and at 0.8 of the volume. The other attack sounds choose between their two forms
// in the same way.
SoundDef PlayerAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        Bite(l, 0.0f, 2600.0f, 420.0f);
        l.push_back(
            Tone(Waveform::SINE, 1700.0f, 1300.0f, 0.0f, 0.05f, Env(0.003f, 0.04f, 0.3f, 0.03f), 0.3f));
        return Def("player attack 1", std::move(l), 6);
    }
    Bite(l, 0.0f, 3200.0f, 480.0f);
    Bite(l, 0.085f, 2800.0f, 360.0f, 0.8f);
    return Def("player attack 2", std::move(l), 7);
}

// Variant 0 is one squeak with a tick of teeth near its end, the other form two shorter and higher
// squeaks.
SoundDef MouseAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        l.push_back(Vibrato(
            Tone(Waveform::SINE, 2600.0f, 3400.0f, 0.0f, 0.07f, Env(0.005f, 0.05f, 0.8f, 0.04f), 0.8f), 30.0f,
            60.0f));
        l.push_back(
            Noise(0.05f, 0.01f, Env(0.001f, 0.02f, 0.0f, 0.02f), FilterMode::HIGH_PASS, 4000.0f, 0.0f, 0.5f));
        return Def("mouse attack 1", std::move(l), 8);
    }
    for (float at : {0.0f, 0.09f})
        l.push_back(
            Vibrato(Tone(Waveform::SINE, 3000.0f, 3600.0f, at, 0.05f, Env(0.004f, 0.03f, 0.8f, 0.03f), 0.8f),
                    35.0f, 50.0f));
    return Def("mouse attack 2", std::move(l), 9);
}

// The triangle follows the sine an octave lower, with the same glide, gate and vibrato, so that
// the two are heard as one voice. Change them together.
SoundDef MouseDie() {
    return Def(
        "mouse die",
        {Vibrato(Tone(Waveform::SINE, 3200.0f, 1400.0f, 0.0f, 0.45f, Env(0.01f, 0.2f, 0.6f, 0.15f), 0.8f),
                 9.0f, 80.0f),
         Vibrato(Tone(Waveform::TRIANGLE, 1600.0f, 700.0f, 0.0f, 0.45f, Env(0.01f, 0.2f, 0.4f, 0.15f), 0.25f),
                 9.0f, 80.0f)},
        10);
}

// The snake strikes: a thump with a short noise crack.
void Strike(std::vector<SynthLayer>& l, float at) {
    // Thump and crack share the start `at`, so that they are heard as one blow.
    l.push_back(Tone(Waveform::SINE, 140.0f, 60.0f, at, 0.04f, Env(0.001f, 0.08f, 0.0f, 0.04f), 0.8f));
    l.push_back(
        Noise(at, 0.02f, Env(0.001f, 0.04f, 0.0f, 0.03f), FilterMode::BAND_PASS, 1500.0f, 0.0f, 0.6f));
}

SoundDef SnakeAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        l.push_back(
            Noise(0.0f, 0.3f, Env(0.03f, 0.1f, 0.6f, 0.12f), FilterMode::HIGH_PASS, 3500.0f, 0.0f, 0.7f));
        // Starts 0.05 s before the hiss's gate ends, so the blow cuts into the hiss without a gap.
        // The second form keeps the same overlap, 0.4 against 0.45.
        Strike(l, 0.25f);
        return Def("snake attack 1", std::move(l), 11);
    }
    // A rattling hiss before the strike.
    l.push_back(Tremolo(
        Noise(0.0f, 0.45f, Env(0.02f, 0.1f, 0.8f, 0.1f), FilterMode::BAND_PASS, 5000.0f, 0.0f, 0.9f, 1.5f),
        28.0f, 0.9f));
    Strike(l, 0.4f);
    return Def("snake attack 2", std::move(l), 12);
}

// One long hiss whose low-pass closes from 7000 to 600 Hz, so the breath grows dull as it fades.
SoundDef SnakeDie() {
    return Def(
        "snake die",
        {Tremolo(Noise(0.0f, 1.0f, Env(0.05f, 0.3f, 0.7f, 0.3f), FilterMode::LOW_PASS, 7000.0f, 600.0f, 0.8f),
                 6.0f, 0.3f)},
        13);
}

SoundDef SquirrelAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        // Angry chatter: a fast-stuttering squeak.
        SynthLayer chatter =
            Tone(Waveform::SQUARE, 1700.0f, 1500.0f, 0.0f, 0.2f, Env(0.005f, 0.05f, 0.8f, 0.04f), 0.45f);
        chatter.pulseWidth = 0.3f;
        // Full-depth tremolo cuts the tone into separate chirps: 22 a second over a 0.2 s gate
        // makes about four. The bite follows just as that gate ends.
        l.push_back(Tremolo(Filtered(chatter, FilterMode::LOW_PASS, 4000.0f), 22.0f, 1.0f));
        Bite(l, 0.2f, 2400.0f, 380.0f);
        return Def("squirrel attack 1", std::move(l), 14);
    }
    for (float at : {0.0f, 0.1f, 0.2f})
        l.push_back(Tone(Waveform::SINE, 1400.0f, 2200.0f, at, 0.06f, Env(0.004f, 0.03f, 0.7f, 0.03f), 0.6f));
    // The third chirp's gate ends at 0.26 s, so the bite comes right behind it.
    Bite(l, 0.29f, 2900.0f, 440.0f);
    return Def("squirrel attack 2", std::move(l), 15);
}

// Sine and saw glide together from 2200 to 600 Hz. The saw adds rasp, and its closing low-pass
// takes that away towards the end, leaving mostly the plain sine.
SoundDef SquirrelDie() {
    return Def(
        "squirrel die",
        {Vibrato(Tone(Waveform::SINE, 2200.0f, 600.0f, 0.0f, 0.55f, Env(0.01f, 0.2f, 0.7f, 0.2f), 0.6f),
                 12.0f, 60.0f),
         Filtered(
             Vibrato(Tone(Waveform::SAW, 2200.0f, 600.0f, 0.0f, 0.55f, Env(0.01f, 0.2f, 0.5f, 0.2f), 0.3f),
                     12.0f, 60.0f),
             FilterMode::LOW_PASS, 3000.0f, 1200.0f)},
        16);
}

// A wolf's snap: jaws shutting hard, lower and heavier than a squirrel's bite.
void Snap(std::vector<SynthLayer>& l, float at) {
    Bite(l, at, 2000.0f, 300.0f, 1.0f);
}

// Both forms are a driven saw growl, roughened by fast tremolo and kept dark by a low-pass. The
// first ends in one snap at 0.42 s, just before its 0.45 s gate closes; the second growls higher
// and shorter and snaps twice.
SoundDef WolfAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        l.push_back(Filtered(
            Tremolo(Driven(Tone(Waveform::SAW, 95.0f, 88.0f, 0.0f, 0.45f, Env(0.05f, 0.1f, 0.8f, 0.1f), 0.9f),
                           3.0f),
                    16.0f, 0.6f),
            FilterMode::LOW_PASS, 900.0f));
        Snap(l, 0.42f);
        return Def("wolf attack 1", std::move(l), 17);
    }
    l.push_back(Filtered(
        Tremolo(Driven(Tone(Waveform::SAW, 130.0f, 110.0f, 0.0f, 0.35f, Env(0.03f, 0.1f, 0.8f, 0.08f), 0.9f),
                       4.0f),
                24.0f, 0.7f),
        FilterMode::LOW_PASS, 1400.0f));
    Snap(l, 0.3f);
    Snap(l, 0.42f);
    return Def("wolf attack 2", std::move(l), 18);
}

// A falling howl, made of a sine with a filtered saw at the same pitch, over a low growl. The
// growl's gate closes at 0.6 s and the howl's at 0.9 s, so the voice is left alone at the end.
SoundDef WolfDie() {
    return Def(
        "wolf die",
        {Vibrato(Tone(Waveform::SINE, 900.0f, 420.0f, 0.0f, 0.9f, Env(0.02f, 0.3f, 0.6f, 0.25f), 0.7f), 6.0f,
                 40.0f),
         Filtered(
             Vibrato(Tone(Waveform::SAW, 900.0f, 420.0f, 0.0f, 0.9f, Env(0.02f, 0.3f, 0.4f, 0.25f), 0.25f),
                     6.0f, 40.0f),
             FilterMode::LOW_PASS, 1800.0f),
         Filtered(
             Driven(Tone(Waveform::SAW, 95.0f, 60.0f, 0.0f, 0.6f, Env(0.02f, 0.4f, 0.3f, 0.3f), 0.4f), 2.0f),
             FilterMode::LOW_PASS, 500.0f)},
        19);
}

// A badger's grunt: a short low buzz with a huff of breath.
void Grunt(std::vector<SynthLayer>& l, float at, float hz) {
    // The pitch drops to 0.73 of its start, 150 to about 110 Hz, which makes it a grunt and not a
    // steady buzz. The huff of noise begins with it and is let go sooner.
    l.push_back(Filtered(
        Driven(Tone(Waveform::SQUARE, hz, hz * 0.73f, at, 0.18f, Env(0.01f, 0.1f, 0.6f, 0.08f), 0.8f), 2.0f),
        FilterMode::LOW_PASS, 700.0f));
    l.push_back(Noise(at, 0.1f, Env(0.01f, 0.08f, 0.3f, 0.06f), FilterMode::LOW_PASS, 1200.0f, 0.0f, 0.5f));
}

// The bite comes close behind the last grunt: one grunt in the first form, two falling from 170 to
// 130 Hz in the second.
SoundDef BadgerAttack(int variant) {
    std::vector<SynthLayer> l;
    if (variant == 0) {
        Grunt(l, 0.0f, 150.0f);
        Bite(l, 0.16f, 1800.0f, 260.0f);
        return Def("badger attack 1", std::move(l), 20);
    }
    Grunt(l, 0.0f, 170.0f);
    Grunt(l, 0.16f, 130.0f);
    Bite(l, 0.3f, 1700.0f, 240.0f);
    return Def("badger attack 2", std::move(l), 21);
}

// A single growl that sinks from 160 to 65 Hz while its low-pass closes from 600 to 300 Hz, so it
// darkens as it falls.
SoundDef BadgerDie() {
    return Def("badger die",
               {Filtered(Tremolo(Driven(Tone(Waveform::SAW, 160.0f, 65.0f, 0.0f, 0.8f,
                                             Env(0.03f, 0.3f, 0.7f, 0.25f), 0.9f),
                                        2.0f),
                                 9.0f, 0.4f),
                         FilterMode::LOW_PASS, 600.0f, 300.0f)},
               22);
}

// Two rising peeps, the second higher than the first, so the pair sounds like a question.
SoundDef ChildNeed() {
    return Def(
        "child need",
        {Vibrato(Tone(Waveform::SINE, 1300.0f, 1800.0f, 0.0f, 0.09f, Env(0.01f, 0.05f, 0.7f, 0.06f), 0.8f),
                 8.0f, 20.0f),
         Vibrato(Tone(Waveform::SINE, 1500.0f, 2100.0f, 0.14f, 0.1f, Env(0.01f, 0.05f, 0.7f, 0.07f), 0.8f),
                 8.0f, 20.0f)},
        23);
}

// Two sung notes, the first steady and the second higher and rising. The faint breath noise has a
// gate of 0.56 s, which is where the second note's gate ends (0.26 + 0.3); keep them in step when
// retiming.
SoundDef ChildCall() {
    return Def(
        "child call",
        {Vibrato(Tone(Waveform::SINE, 880.0f, 0.0f, 0.0f, 0.22f, Env(0.03f, 0.1f, 0.8f, 0.06f), 0.8f), 5.0f,
                 15.0f),
         Vibrato(Tone(Waveform::SINE, 1175.0f, 1320.0f, 0.26f, 0.3f, Env(0.03f, 0.1f, 0.8f, 0.12f), 0.8f),
                 5.0f, 15.0f),
         Noise(0.0f, 0.56f, Env(0.05f, 0.1f, 0.5f, 0.12f), FilterMode::BAND_PASS, 2200.0f, 0.0f, 0.08f,
               2.0f)},
        24);
}

SoundDef Digging() {
    std::vector<SynthLayer> l;
    int i = 0;
    for (float at : {0.0f, 0.13f, 0.26f, 0.39f}) {
        // Strokes alternate between full and 0.8 volume, 1, 0.8, 1, 0.8, so that the four do not
        // sound like one stroke repeated.
        float v = i++ % 2 ? 0.8f : 1.0f;
        l.push_back(
            Noise(at, 0.06f, Env(0.005f, 0.06f, 0.3f, 0.05f), FilterMode::LOW_PASS, 1800.0f, 700.0f, v));
        l.push_back(Tone(Waveform::SINE, 90.0f, 60.0f, at, 0.04f, Env(0.003f, 0.05f, 0.0f, 0.04f), 0.5f * v));
    }
    return Def("digging", std::move(l), 25);
}

}  // namespace

// The position in this list is the sound's index: the golden acorn is entry 4, and its volume is
// entry 4 of EffectVolumes. Append or move sounds in both places.
std::vector<SoundDef> EffectSoundDefs() {
    return {MenuClick(),     QuestNew(),      QuestComplete(), CollectSingle(),   CollectGoldcorn(),
            PlayerAttack(0), PlayerAttack(1), MouseAttack(0),  MouseAttack(1),    MouseDie(),
            SnakeAttack(0),  SnakeAttack(1),  SnakeDie(),      SquirrelAttack(0), SquirrelAttack(1),
            SquirrelDie(),   WolfAttack(0),   WolfAttack(1),   WolfDie(),         BadgerAttack(0),
            BadgerAttack(1), BadgerDie(),     ChildNeed(),     ChildCall(),       Digging()};
}

std::vector<AudioClipRef> MakeEffectClips() {
    // Independent sounds: render them side by side, collect them in order (each on this
    // thread instead, when no thread can be started).
    std::vector<SoundDef> defs = EffectSoundDefs();
    // The tasks hold references into `defs`, so that list must not be changed while they run. It
    // is declared before the futures and therefore outlives them, even when an exception leaves
    // the function early.
    std::vector<std::future<AudioClipRef>> rendering;
    for (const SoundDef& def : defs)
        rendering.push_back(
            std::async(std::launch::async | std::launch::deferred, [&def] { return Synth::Render(def); }));
    std::vector<AudioClipRef> clips;
    // Waits for each clip in list order, whichever finishes first, so clip i belongs to definition
    // i. A deferred task runs inside this call, and an exception thrown while rendering comes out
    // here.
    for (auto& r : rendering)
        clips.push_back(r.get());
    return clips;
}

// One volume for each entry of EffectSoundDefs, 25 in the same order.
std::vector<float> EffectVolumes() {
    // Set against each clip's own loudness (all clips peak at the same level, but a pure
    // squeak is far denser than a crunch), so that effects play at about one level, the
    // rewards and the wolf a little above it, clicks and squeaks a little below.
    return {0.5f,  0.8f,  0.9f,  0.7f,  // click, quest new, quest complete, collect
            0.9f,                       // golden acorn
            0.7f,  0.65f,               // the squirrel's bites
            0.3f,  0.25f, 0.35f,        // mouse: bites, death
            0.6f,  0.7f,  0.7f,         // snake
            0.6f,  0.5f,  0.3f,         // squirrel
            0.55f, 0.5f,  0.6f,         // wolf
            0.45f, 0.4f,  0.3f,         // badger
            0.27f, 0.27f, 0.7f};        // child need, child call, digging
}

}  // namespace ho
