/*
 * Opens speakers and microphones through SDL and hands each buffer of float samples to a callback
 * on SDL's audio thread. Both openers go through `Open`, which takes a hold on the audio subsystem
 * that the destructor gives back.
 */
#include "engine/audio/device/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/mixer/VoiceSettings.h"

namespace engine {
namespace {

constexpr int BufferFrames = 512;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenOutput(std::function<void(std::span<Stereo>)> render) {
    return Open(nullptr, false, [render = std::move(render)](std::span<float> samples) {
        // The samples come interleaved, left then right, so 1024 floats make 512 frames.
        render({reinterpret_cast<Stereo*>(samples.data()), samples.size() / 2});
    });
}

std::unique_ptr<AudioDevice> AudioDevice::OpenInput(const std::string& name,
                                                    std::function<void(std::span<const float>)> record) {
    return Open(name.c_str(), true, std::move(record));
}

std::string AudioDevice::LastError() { return SDL_GetError(); }

std::vector<std::string> AudioDevice::InputNames() {
    std::vector<std::string> names;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
    for (int i = 0, count = SDL_GetNumAudioDevices(SDL_TRUE); i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, SDL_TRUE)) names.emplace_back(name);
    }
    // SDL counts its inits, so this leaves a device that is already open running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const char* name, bool input, Callback callback) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // From here on the destructor balances the init, also when opening fails below.
    std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(callback)));

    SDL_AudioSpec format{};
    format.freq = MixRate;
    format.format = AUDIO_F32SYS;
    format.channels = input ? 1 : 2;
    format.samples = BufferFrames;
    format.userdata = device.get();
    format.callback = [](void* self, Uint8* bytes, int size) {
        static_cast<AudioDevice*>(self)->_callback({reinterpret_cast<float*>(bytes), size_t(size) / sizeof(float)});
    };
    // The last 0 allows no changes of format: SDL converts where the hardware differs, and the
    // callback can rely on what was asked for.
    device->_id = SDL_OpenAudioDevice(name, input, &format, nullptr, 0);
    if (device->_id == 0) return nullptr;
    SDL_PauseAudioDevice(device->_id, SDL_FALSE);
    return device;
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback to return, so `_callback` is not destroyed while in
    // use.
    if (_id != 0) SDL_CloseAudioDevice(_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
