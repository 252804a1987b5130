/*
 * Keeps baked bytes under "files", each named by its hash, and under "results" a folder for each
 * key, with texts that list input hashes and output hashes. Find returns the outputs of the first
 * result whose inputs all match, Fetch reads one output by its hash, and Store adds both kinds.
 * InputHash remembers its answers, so that one run judges by one state of the inputs.
 */
#include "bake/frame/ResultCache.h"

#include <sstream>

#include "bake/frame/FileBytes.h"
#include "engine/platform/Files.h"

namespace bake {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view OutputsMark = "->\n";
constexpr std::chrono::days KeepFor{30};

}  // namespace

std::string FormatFileHashes(const FileHashes& files) {
    std::string text;
    for (const auto& [path, hash] : files) text += fmt::format("{} {}\n", hash, path);
    return text;
}

// The path is the rest of the line, so it may hold spaces.
FileHashes ParseFileHashes(std::string_view text) {
    FileHashes files;
    std::istringstream lines{std::string(text)};
    for (std::string hash, path; lines >> hash >> std::ws && std::getline(lines, path);) files[path] = hash;
    return files;
}

ResultCache::ResultCache(fs::path folder, fs::path content)
    : _folder(std::move(folder)), _content(std::move(content)) {}

std::string ResultCache::CurrentHash(const std::string& path) const {
    const auto bytes = engine::Files::Read(_content / path);
    // "absent" matches itself, so a result baked while a file was missing holds until that file
    // appears.
    return bytes ? HashBytes(*bytes) : "absent";
}

std::string ResultCache::InputHash(const std::string& path) {
    // Held during the read as well, or another thread could find the new entry still empty.
    const std::scoped_lock lock(_mutex);
    auto [entry, isNew] = _inputs.try_emplace(path);
    if (isNew) entry->second = CurrentHash(path);
    return entry->second;
}

std::optional<FileHashes> ResultCache::Find(const std::string& key) {
    std::error_code missing;
    for (const auto& file : fs::directory_iterator(_folder / "results" / key, missing)) {
        const std::string text = engine::Files::Read(file).value_or("");
        // Skips damaged texts and the temporaries of ReplaceFile, whose names are not a bare hash.
        if (HashBytes(text) != file.path().filename()) continue;
        const size_t mark = text.find(OutputsMark);
        const auto isCurrent = [this](const auto& input) { return InputHash(input.first) == input.second; };
        if (std::ranges::all_of(ParseFileHashes(text.substr(0, mark)), isCurrent)) {
            return ParseFileHashes(text.substr(mark + OutputsMark.size()));
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResultCache::Fetch(const std::string& hash) const {
    auto bytes = engine::Files::Read(_folder / "files" / hash);
    return bytes && HashBytes(*bytes) == hash ? bytes : std::nullopt;
}

void ResultCache::Store(const std::string& key, const BakeContext& baked) {
    FileHashes inputs, outputs;
    inputs[baked.RecipePath()] = InputHash(baked.RecipePath());
    for (const std::string& path : baked.Inputs()) inputs[path] = InputHash(path);

    // A file saved during the bake would leave this result filed under the wrong contents for good.
    for (const auto& [path, hash] : inputs) {
        if (fs::path(path).is_relative() && CurrentHash(path) != hash) return;
    }
    // The files go first, so that a result that can be found already has them. Writing one again,
    // even if it is there, renews its time for Trim.
    for (const auto& [path, bytes] : baked.Outputs()) {
        outputs[path] = HashBytes(bytes);
        ReplaceFile(_folder / "files" / outputs[path], bytes);
    }
    const std::string text = fmt::format("{}{}{}", FormatFileHashes(inputs), OutputsMark, FormatFileHashes(outputs));
    ReplaceFile(_folder / "results" / key / HashBytes(text), text);
}

// Under "results" a key's folder goes as a whole, and a new result in it renews it. An older
// result there can outlive its files, for which Fetch returns nothing.
void ResultCache::Trim() const {
    const auto cutOff = fs::file_time_type::clock::now() - KeepFor;
    std::error_code ignored;
    for (const char* kind : {"files", "results"}) {
        for (const auto& entry : fs::directory_iterator(_folder / kind, ignored)) {
            if (entry.last_write_time(ignored) < cutOff) fs::remove_all(entry, ignored);
        }
    }
}

}  // namespace bake
