#pragma once
// The World's audio: one mixer, and the sound device that plays it when there is one.
//
// The app adds it (`world.AddSystem<AudioSystem>(world)`) before any scene is built; a
// World without one gets a silent one the first time a source or the listener needs it,
// so headless runs and tests never touch a device unless they ask for one. With no device
// (none asked for, or opening it failed: logged once, never fatal) each frame plays its
// real time into nothing, so clips still end and `isPlaying` turns false on time. SDL's
// dummy driver (SDL_AUDIODRIVER=dummy) opens a device whose callback drains the mix in
// real time, like a sound card nobody hears.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace ho {

struct AudioSystemDef {
    bool openDevice = true;        // false: never touches SDL audio
    bool followFrameClock = true;  // with no device, each frame advances playback by its real time
    int bufferFrames = 1024;       // frames per device callback; latency ≈ bufferFrames / sampleRate
    AudioMixerDef mixer;
};

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world, const AudioSystemDef& def = {});
    ~AudioSystem() override;

    // The system of `world`, adding a silent one if it has none. Do not call it from inside
    // another system's callback: adding a system while the World walks its systems is unsafe.
    static AudioSystem& Of(World& world);

    AudioMixer& mixer() { return mixer_; }
    bool hasDevice() const { return device_ != 0; }

    void Render() override;

private:
    void OpenDevice(int bufferFrames);

    World& world_;
    AudioMixer mixer_;
    bool followFrameClock_;
    uint32_t device_ = 0;    // SDL_AudioDeviceID; 0 when there is none
    double owedFrames_ = 0;  // frame time not yet played into nothing (fractions of a frame)
    std::vector<float> scratch_;
};

}  // namespace ho
