/*
 * Collects in memory what one bake reads and makes, and leaves the writing of outputs to the
 * caller. ReadBytes goes through Input, so a file is noted even when reading it fails.
 */
#include "bake/frame/BakeContext.h"

#include "bake/frame/FileBytes.h"
#include "engine/platform/Files.h"

namespace bake {

BakeContext::BakeContext(std::filesystem::path content, std::string recipe)
    : _content(std::move(content)), _recipe(std::move(recipe)) {}

std::string BakeContext::Address() const { return std::filesystem::path(_recipe).replace_extension(); }

std::string BakeContext::Sibling(std::string_view name) const {
    return std::filesystem::path(_recipe).replace_filename(name);
}

std::filesystem::path BakeContext::Input(std::string_view path) {
    _inputs.emplace(path);
    // Joining with an absolute path gives that path alone, which is how system files get through.
    return _content / path;
}

std::string BakeContext::ReadBytes(std::string_view path) {
    auto bytes = engine::Files::Read(Input(path));
    if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", path));
    return *std::move(bytes);
}

void BakeContext::Write(std::string path, std::string bytes) {
    if (!StaysInsideFolder(path)) throw std::runtime_error(fmt::format("\"{}\" is no name for an output", path));
    // emplace keeps the first output of a path and reports the second. The path is copied, not
    // moved, because the message still needs it.
    if (!_outputs.emplace(path, std::move(bytes)).second) throw std::runtime_error(path + " is made twice");
}

}  // namespace bake
