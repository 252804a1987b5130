/*
 * Decodes and resamples a sound file once, then plays it in a loop into the capture ring that the
 * recorder supplies. A routine stepped with the frames writes as many samples as the frame's time
 * covers. It shares the feed with the microphone object, and a null ring in that feed is its
 * signal to end.
 */
#include "app/microphone/FileMicrophone.h"

#include "engine/audio/clips/SoundFile.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"

namespace fernwick {
namespace {

using namespace engine;

/// Steps the recordings of every file microphone with the frames.
class FileMicrophoneClock final : public System {};

/// The whole file, mono, at the mixer's rate.
std::vector<float> ReadAt48k(const std::filesystem::path& path) {
    SoundFile file(path);
    std::vector<Stereo> frames(static_cast<size_t>(file.Length()));
    if (file.Read(0, frames) < file.Length()) throw std::runtime_error("it is cut short");
    // Source frames per output sample. A file at half the mixer's rate has a step of 0.5, so 100
    // frames become 200 samples, and sample 3 lies at 1.5, halfway between frames 1 and 2.
    const double step = double(file.SampleRate()) / MixRate;
    std::vector<float> samples(static_cast<size_t>(double(frames.size()) / step));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double at = double(i) * step;
        const size_t before = std::min(static_cast<size_t>(at), frames.size() - 1);
        // The last samples can lie past the last frame, which is then blended with itself. An
        // empty file never gets here, so the size less one cannot wrap round.
        const size_t after = std::min(before + 1, frames.size() - 1);
        const float t = float(at - double(before));
        samples[i] = Lerp(frames[before].Mono(), frames[after].Mono(), t);
    }
    return samples;
}

}  // namespace

// Owned jointly by the microphone and its routine, so the routine can still read it after the
// microphone is destroyed.
struct FileMicrophone::Feed {
    std::vector<float> samples;
    std::shared_ptr<CaptureRing> ring;
    size_t cursor = 0;
    double owed = 0;  ///< Samples that the clock has passed and that are not yet written.
};

FileMicrophone::FileMicrophone(const std::filesystem::path& path) : _feed(std::make_shared<Feed>()) {
    try {
        _feed->samples = ReadAt48k(path);
        if (_feed->samples.empty()) throw std::runtime_error("it holds no sound");
        // Set only once the samples are known to be there: an empty name is what the other methods
        // take to mean that there is no device.
        _name = "File " + path.filename().string();
    } catch (const std::exception& error) {
        // The sound library's own reasons end with a full stop of their own.
        std::string_view reason = error.what();
        while (reason.ends_with('.')) reason.remove_suffix(1);
        Log::Error("The microphone's file {} cannot be played: {}. The club hears no microphone", path.string(),
                   reason);
        _feed->samples.clear();
    }
}

FileMicrophone::~FileMicrophone() { StopRecording(); }

std::vector<std::string> FileMicrophone::DeviceNames() const {
    if (_name.empty()) return {};
    return {_name};
}

bool FileMicrophone::StartRecording(int device, std::shared_ptr<CaptureRing> ring) {
    // The file is the one device, at index 0. Refusing an empty name also keeps the routine from
    // indexing, and taking a remainder by, an empty list of samples.
    if (device != 0 || _name.empty() || !ring) return false;
    const bool running = bool(_feed->ring);
    _feed->ring = std::move(ring);
    _feed->cursor = 0;
    _feed->owed = 0;
    // A routine that still has a ring picks up the new one and the rewound cursor on its next
    // pass.
    if (running) return true;
    // The feed is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while this lambda is gone at the end of the statement.
    GetSystem<FileMicrophoneClock>().StartRoutine([](std::shared_ptr<Feed> feed) -> Routine {
        std::vector<float> block;
        while (feed->ring) {
            feed->owed += double(Time::DeltaTime()) * MixRate;
            const auto count = static_cast<size_t>(feed->owed);
            // Carries the fraction over, so that rounding down loses no time. At 800.4 samples a
            // frame, three frames write 800, 800 and 801, and 0.2 stays owed.
            feed->owed -= double(count);
            block.resize(count);
            for (float& sample : block) {
                sample = feed->samples[feed->cursor];
                feed->cursor = (feed->cursor + 1) % feed->samples.size();
            }
            feed->ring->Write(block);
            co_await NextFrame();
        }
    }(_feed));
    return true;
}

void FileMicrophone::StopRecording() { _feed->ring = nullptr; }

bool FileMicrophone::IsRecording() const { return bool(_feed->ring); }

}  // namespace fernwick
