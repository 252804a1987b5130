/*
 * Reads a record from the first of two files that is accepted, and hands new records to a
 * background writer that keeps both up to date.
 */
#include "game/progress/save/SaveFile.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace fernwick {

SaveFile::SaveFile(std::filesystem::path path) : _path(std::move(path)), _sparePath(_path.string() + ".spare") {
    Files::RemoveLeftovers(_path);
    Files::RemoveLeftovers(_sparePath);
}

bool SaveFile::Load(const std::function<void(const Data&)>& accept) {
    // A record that still waits in the writer would otherwise be missed, and an older one read.
    Flush();
    for (const std::filesystem::path& file : {_path, _sparePath}) {
        if (!Files::Exists(file)) continue;
        try {
            const std::optional<std::string> text = Files::Read(file, MaxSize);
            if (!text)
                throw ContentError(fmt::format("{}: not a readable file of at most {} bytes", file.string(), MaxSize));
            // Parsing and accepting share one try block, so a record that is sound JSON but
            // refused by the caller also leads on to the spare copy.
            accept(Data::Parse(*text, file.string()));
            return true;
        } catch (const ContentError& error) {
            const std::optional<std::filesystem::path> aside = Files::SetAside(file);
            Log::Error("A damaged save {}: {}", aside ? "was set aside" : "could not be moved", error.what());
        }
    }
    return false;
}

void SaveFile::Write(Data record) {
    // Turned into text on the writer's thread: a record is written on every change.
    _writer.Write({_path, _sparePath}, [record = std::move(record)] { return record.ToString(2); });
}

void SaveFile::Flush() { _writer.Flush(); }

}  // namespace fernwick
