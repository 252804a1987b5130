#pragma once

#include <filesystem>

#include "engine/audio/device/Microphone.h"

namespace fernwick {

/// A sound file in place of a microphone: what it records is the file, round and round, at the pace of the game's
/// clock. A file that cannot be read is reported once, and then there is no microphone at all.
class FileMicrophone final : public engine::IMicrophone {
public:
    explicit FileMicrophone(const std::filesystem::path& path);
    ~FileMicrophone() override;

    std::vector<std::string> DeviceNames() const override;
    bool StartRecording(int device, std::shared_ptr<engine::CaptureRing> ring) override;
    void StopRecording() override;
    bool IsRecording() const override;

private:
    struct Feed;

    std::string _name;
    std::shared_ptr<Feed> _feed;
};

}  // namespace fernwick
