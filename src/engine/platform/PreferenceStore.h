#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/FileWriter.h"

namespace engine {

/// Ints, floats and texts by key, kept in one file that only its owner can read. Changes reach the disk after Save,
/// from a thread of the store's own; destroying the store finishes writing first.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// Far more than settings take, and little enough to read and write whole on every save.
    static constexpr size_t MaxFileSize = 1 << 20;
    static constexpr size_t MaxTextSize = 16 << 10;

    /// Reads the file if there is one. A damaged one is set aside, and the store starts empty. So is anything but a
    /// regular file, one over `MaxFileSize`, and one that holds a text over `MaxTextSize`, which no store writes.
    explicit PreferenceStore(std::filesystem::path file);

    /// The fallback when the key is missing or holds another type.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = _values.find(key);
        const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    bool Has(std::string_view key) const { return _values.contains(key); }
    /// A key or a text over `MaxTextSize` is refused with a warning, and the old value kept.
    void Set(std::string_view key, Value value);
    void Delete(std::string_view key);
    void DeleteAll();

    /// Hands what has changed to the writer, at once. False when the file may not be written.
    bool Save();
    /// Saves, and waits until the writer is done with it.
    bool Flush();

private:
    std::filesystem::path _file;
    Values _values;
    bool _changed = false;
    bool _mayWrite = true;  ///< False while a damaged file is stuck in the way.
    FileWriter _writer;
};

}  // namespace engine
