/*
 * Turns base64 pieces of 16-bit PCM into float samples and gathers them in one buffer.
 * AppendAudioDelta decodes and converts a piece first and then adds it under _bufferLock, the lock
 * that clearing and copying the buffer also take. Separately, Start finds or adds the audio source
 * on the same object and sets it up as flat and non-looping.
 */
#include "game/club/music/AudioStreamManager.h"

#include "engine/audio/AudioSource.h"

namespace fernwick {
namespace {

// The six-bit value of one base64 character, or -1 for anything else, '=' included: 'B' gives 1,
// 'b' gives 27, '/' gives 63.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    // An empty text passes this check, skips the loop and gives no bytes.
    if (text.size() % 4 != 0) throw std::invalid_argument("base64 text whose length is not a multiple of four");
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding only ends the text, and only its last one or two characters.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // An '=' that the test above did not accept lands here, where Sextet gives -1: "A==="
            // throws at its second character.
            if ((values[k] = Sextet(c)) < 0 || padding > 0) throw std::invalid_argument("not a base64 text");
        }
        // Four sextets make 24 bits, cut into three bytes: "TWFu" is 19, 22, 5, 46 and gives 77,
        // 97, 110. Each '=' drops one byte from the end, so "TQ==" gives 77 alone.
        const uint32_t group = values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3];
        bytes.push_back(uint8_t(group >> 16));
        if (padding < 2) bytes.push_back(uint8_t(group >> 8));
        if (padding < 1) bytes.push_back(uint8_t(group));
    }
    return bytes;
}

std::vector<float> AudioStreamManager::ConvertBytesToFloats(std::span<const uint8_t> audioBytes) {
    std::vector<float> samples(audioBytes.size() / 2);
    for (size_t k = 0; k < samples.size(); ++k) {
        // The low byte comes first, and the cast to int16_t brings back the sign: bytes 0x00, 0x80
        // make 0x8000, which is -32768 and becomes -1.0, while 0xFF, 0x7F make 32767, just under
        // 1.
        const auto value = int16_t(uint16_t(audioBytes[2 * k]) | uint16_t(audioBytes[2 * k + 1]) << 8);
        samples[k] = float(value) / 32768.0f;
    }
    return samples;
}

void AudioStreamManager::AppendAudioDelta(std::string_view base64Delta) {
    // Done outside the lock, so that a reader waits only for the copying and not for the decoding.
    const std::vector<float> samples = ConvertBytesToFloats(DecodeBase64(base64Delta));
    {
        const std::scoped_lock lock(_bufferLock);
        audioBuffer.insert(audioBuffer.end(), samples.begin(), samples.end());
    }
    hasFinishedPlaying = false;
}

void AudioStreamManager::ClearAudioBuffer() {
    {
        const std::scoped_lock lock(_bufferLock);
        audioBuffer.clear();
    }
    hasFinishedPlaying = false;
}

std::vector<float> AudioStreamManager::Samples() const {
    const std::scoped_lock lock(_bufferLock);
    return audioBuffer;
}

void AudioStreamManager::Start() {
    audioSource = Owner().GetComponent<AudioSource>();
    if (!audioSource) {
        audioSource = Owner().AddComponent<AudioSource>([](AudioSource& source) { source.SetPlayOnAwake(false); });
    }
    audioSource->Settings().spatial = false;
    audioSource->Settings().loop = false;
    audioSource->SetPlayOnAwake(false);
    audioSource->Play();
}

}  // namespace fernwick
