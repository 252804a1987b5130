#pragma once

#include <filesystem>
#include <functional>

#include "engine/assets/Data.h"
#include "engine/platform/FileWriter.h"
#include "game/core/Game.h"

namespace fernwick {

/// One JSON record that is never lost. It is written by a thread of its own, where the newest version overtakes any
/// that still wait, to the file and then to a spare copy; each of those is replaced whole or not at all. Destroying
/// it finishes writing first.
class SaveFile {
public:
    /// A hundred times what a long career saves, and little enough to be written on every change.
    static constexpr size_t MaxSize = 4 << 20;

    /// Removes what writes cut off by a kill left behind.
    explicit SaveFile(std::filesystem::path path);

    /// Offers the file, then the spare copy, to `accept`, which refuses by throwing `ContentError`. What is refused is
    /// set aside, as is anything but a regular file of at most `MaxSize`. False when there was nothing good.
    bool Load(const std::function<void(const Data&)>& accept);

    /// Returns at once. A failure is logged, and leaves the stored record as it was.
    void Write(Data record);
    /// Waits until the newest record is on disk.
    void Flush();

private:
    const std::filesystem::path _path;
    const std::filesystem::path _sparePath;
    FileWriter _writer;
};

}  // namespace fernwick
