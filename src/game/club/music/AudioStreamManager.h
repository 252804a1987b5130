#pragma once

#include <mutex>

#include "game/core/Game.h"

namespace engine {
class AudioSource;
}

namespace fernwick {

/// Gathers a voice that arrives in pieces, each a base64 text of 16-bit PCM, into one buffer of samples, which pieces
/// may fill from another thread than the one that reads it. It keeps a flat, non-looping audio source of its own.
class AudioStreamManager final : public Component {
public:
    static void Describe(Schema<AudioStreamManager>& schema) { schema.NoSettings(); }

    Event<> OnPlaybackCompleted;

    /// One piece as it arrived.
    void OnAudioDeltaReceived(std::string_view jsonEvent) { AppendAudioDelta(jsonEvent); }
    /// Decodes the piece and adds its samples at the end. A piece that is not base64 throws, and changes nothing.
    void AppendAudioDelta(std::string_view base64Delta);
    void ClearAudioBuffer();
    /// Each pair of bytes a little-endian signed sample over 32768; an odd last byte is left out.
    static std::vector<float> ConvertBytesToFloats(std::span<const uint8_t> audioBytes);

    /// A copy of the samples so far, taken under the buffer's lock.
    std::vector<float> Samples() const;
    bool HasFinishedPlaying() const { return hasFinishedPlaying; }
    Ref<engine::AudioSource> Source() const { return audioSource; }

private:
    void Start() override;

    std::vector<float> audioBuffer;
    mutable std::mutex _bufferLock;
    Ref<engine::AudioSource> audioSource;
    bool hasFinishedPlaying = false;
};

/// Standard base64, padding included; throws `std::invalid_argument` at anything else.
std::vector<uint8_t> DecodeBase64(std::string_view text);

}  // namespace fernwick
