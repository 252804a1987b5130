/*
 * Keeps preferences in a map and converts the whole map to and from one text file. The constructor
 * parses the file once; after that, changes touch only the map and raise a flag, until Save
 * formats everything and hands the text to the writer.
 */
#include "engine/platform/PreferenceStore.h"

#include <optional>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Url.h"

namespace engine {
namespace {

using Value = PreferenceStore::Value;
using Values = PreferenceStore::Values;

// Between these two, a line is "TYPE KEY VALUE" with the texts percent-encoded. The last line shows a file to be whole.
constexpr std::string_view FirstLine = "preferences 1\n";
constexpr std::string_view LastLine = "end\n";

// Escaping leaves no space or newline inside a key or text, so these can serve as separators: the
// key "a b" holding 3 becomes "int a%20b 3".
std::string Format(const Values& values) {
    std::string text(FirstLine);
    for (const auto& [name, value] : values) {
        const std::string key = Url::Escape(name);
        if (const auto* whole = std::get_if<int>(&value)) text += fmt::format("int {} {}\n", key, *whole);
        // The default format is the shortest that reads back as the same float, so repeated saving
        // does not make values drift.
        if (const auto* real = std::get_if<float>(&value)) text += fmt::format("float {} {}\n", key, *real);
        if (const auto* words = std::get_if<std::string>(&value)) {
            text += fmt::format("text {} {}\n", key, Url::Escape(*words));
        }
    }
    return text.append(LastLine);
}

std::optional<Value> ParseValue(std::string_view type, std::string_view text) {
    if (type == "int") return ParseNumber<int>(text);
    if (type == "float") return ParseNumber<float>(text);
    if (type == "text") return Url::Unescape(text);
    return std::nullopt;
}

bool IsTooLong(std::string_view text) { return text.size() > PreferenceStore::MaxTextSize; }

// All or nothing: one bad line rejects the whole file. The loop ends only when exactly the last
// line remains, so if more text follows "end", that word is taken for a type, which ParseValue
// does not know.
std::optional<Values> Parse(std::string_view text) {
    if (!text.starts_with(FirstLine)) return std::nullopt;
    text.remove_prefix(FirstLine.size());
    Values values;
    while (text != LastLine) {
        std::string_view line = TakeUntil(text, '\n');
        const std::string_view type = TakeUntil(line, ' ');
        const std::string_view key = TakeUntil(line, ' ');
        const std::optional<Value> value = ParseValue(type, line);
        if (!value || IsTooLong(key) || IsTooLong(line)) return std::nullopt;
        values[Url::Unescape(key)] = *value;
    }
    return values;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    Files::RemoveLeftovers(_file);
    if (!Files::Exists(_file)) return;
    // A failed read becomes an empty text, which lacks the first line and so takes the same path
    // as a damaged file.
    if (std::optional<Values> values = Parse(Files::Read(_file, MaxFileSize).value_or(""))) {
        _values = std::move(*values);
    } else {
        // If the old file cannot be moved away, this store never writes, so the file is not
        // overwritten.
        _mayWrite = Files::SetAside(_file).has_value();
    }
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto* text = std::get_if<std::string>(&value);
    if (IsTooLong(key) || (text && IsTooLong(*text))) {
        Log::Warning("The preference {:.40} is over {} bytes, and is not stored", key, MaxTextSize);
        return;
    }
    // Setting an equal value marks nothing as changed, so it causes no write. Another type always
    // counts as a change, even from int 1 to float 1.
    const auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(key, std::move(value));
        _changed = true;
    } else if (found->second != value) {
        found->second = std::move(value);
        _changed = true;
    }
}

void PreferenceStore::Delete(std::string_view key) { _changed |= _values.erase(std::string(key)) > 0; }

void PreferenceStore::DeleteAll() {
    _changed |= !_values.empty();
    _values.clear();
}

bool PreferenceStore::Save() {
    if (_changed && _mayWrite) {
        // The text is formatted here, on the caller's thread, so the writer's thread never reads
        // the map while it changes.
        _writer.Write({_file}, [text = Format(_values)] { return text; });
        _changed = false;
    }
    // True when there was nothing to save, even if the file may not be written. Otherwise it tells
    // that the text was handed over, not that it has reached the disk.
    return !_changed;
}

bool PreferenceStore::Flush() {
    const bool saved = Save();
    _writer.Flush();
    return saved;
}

}  // namespace engine
