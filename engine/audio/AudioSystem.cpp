/*
 * Connects a mixer to an SDL device, or advances it by hand when there is none. With a device
 * open, SDL's callback pulls blocks from the mixer and Render returns at once, so the mix is never
 * advanced twice. Without one, Render turns each frame's real time into a number of samples and
 * discards the result, unless following the frame clock is turned off.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ho {
namespace {

constexpr int kScratchFrames = 1024;

void FillFromMixer(void* userdata, Uint8* stream, int bytes) {
    // The device was opened with no format changes allowed, so the stream is always
    // interleaved stereo float at the mixer's rate (SDL converts for the hardware).
    static_assert(sizeof(float) * 2 == 8);
    static_cast<AudioMixer*>(userdata)->Render(reinterpret_cast<float*>(stream), bytes / 8);
}

}  // namespace

AudioSystem::AudioSystem(World& world, const AudioSystemDef& def)
    : world_(world), mixer_(def.mixer), followFrameClock_(def.followFrameClock) {
    if (def.openDevice)
        OpenDevice(def.bufferFrames);
}

AudioSystem::~AudioSystem() {
    if (device_ == 0)
        return;
    // Closing waits for a running callback, so the mixer outlives its last use.
    SDL_CloseAudioDevice(device_);
    // Pairs with the init in OpenDevice; a non-zero `device_` means that init succeeded.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem& AudioSystem::Of(World& world) {
    AudioSystemDef silent;
    silent.openDevice = false;
    return world.GetOrAddSystem<AudioSystem>(world, silent);
}

void AudioSystem::OpenDevice(int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("Audio: no sound driver ({}); the game runs silently", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // `samples` is 16 bits wide, so the clamp comes before the cast.
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = FillFromMixer;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warn("Audio: the sound device cannot be opened ({}); the game runs silently", SDL_GetError());
        // Undone here because the destructor returns early while `device_` is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Log::Info("Audio: {} at {} Hz, {} frames a block", SDL_GetCurrentAudioDriver(), have.freq, have.samples);
    // SDL opens devices paused; the callback starts running from this call.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::Render() {
    if (device_ != 0 || !followFrameClock_)
        return;
    // Whole frames are played and the fraction is carried over. At 48000 Hz and 144 frames a
    // second, 333.33 are owed: 333 are rendered and the third left over adds one more every third
    // frame.
    owedFrames_ += static_cast<double>(world_.clock().unscaledDeltaTime) * mixer_.sampleRate();
    auto frames = static_cast<long long>(std::floor(owedFrames_));
    owedFrames_ -= static_cast<double>(frames);
    scratch_.resize(2 * kScratchFrames);
    while (frames > 0) {
        int block = static_cast<int>(std::min<long long>(frames, kScratchFrames));
        mixer_.Render(scratch_.data(), block);
        frames -= block;
    }
}

}  // namespace ho
