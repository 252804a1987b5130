#include "game/progress/save/SaveFile.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace fernwick {

SaveFile::SaveFile(std::filesystem::path path)
    : _path(std::move(path)), _sparePath(_path.string() + ".spare"), _writer([this] { WriteUntilClosed(); }) {}

SaveFile::~SaveFile() {
    {
        const std::lock_guard lock(_mutex);
        _closing = true;
    }
    _changed.notify_all();
    _writer.join();
}

bool SaveFile::Load(const std::function<void(const Data&)>& accept) {
    Flush();
    for (const std::filesystem::path& file : {_path, _sparePath}) {
        if (!Files::Exists(file)) continue;
        try {
            accept(Data::Load(file));
            return true;
        } catch (const ContentError& error) {
            const std::optional<std::filesystem::path> aside = Files::SetAside(file);
            Log::Error("SaveService: a damaged save {}: {}", aside ? "was set aside" : "could not be moved",
                       error.what());
        }
    }
    return false;
}

void SaveFile::Write(Data record) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = std::move(record);
    }
    _changed.notify_all();
}

void SaveFile::Flush() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_writing; });
}

void SaveFile::WriteUntilClosed() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _waiting || _closing; });
        if (!_waiting) return;

        const Data record = *std::exchange(_waiting, std::nullopt);
        _writing = true;
        lock.unlock();
        const std::string text = record.ToString(2);
        if (Files::WriteAtomically(_path, text)) Files::WriteAtomically(_sparePath, text);
        lock.lock();
        _writing = false;
        _changed.notify_all();
    }
}

}  // namespace fernwick
