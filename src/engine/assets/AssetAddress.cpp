/*
 * Splits an asset's address into path and part, then finds its file by trying each content root
 * with each extension, or reads the document that it names.
 */
#include "engine/assets/AssetAddress.h"

#include "engine/assets/Assets.h"

namespace engine {

AssetAddress AssetAddress::Parse(std::string_view text) {
    const size_t mark = text.find('#');
    // Without a mark this takes the whole text, and only the first mark splits: "a#b#c" has the
    // part "b#c".
    AssetAddress address{std::string(text.substr(0, mark))};
    if (mark != std::string_view::npos) address.part = text.substr(mark + 1);
    if (address.path.empty() || address.path.front() == '/' || address.path.find("..") != std::string::npos) {
        throw ContentError(fmt::format("\"{}\" is not an address within the content folder", text));
    }
    return address;
}

std::optional<std::filesystem::path> AssetAddress::TryLocate(std::initializer_list<std::string_view> extensions) const {
    for (const std::filesystem::path& root : Assets::Roots()) {
        // Roots come before extensions, so an earlier root wins with any of them.
        for (const std::string_view extension : extensions) {
            // Appended rather than replaced, so a dot in the name survives.
            std::filesystem::path file = (root / path).concat(extension);
            std::error_code ignored;
            if (is_regular_file(file, ignored)) return file;
        }
    }
    return std::nullopt;
}

std::filesystem::path AssetAddress::Locate(std::initializer_list<std::string_view> extensions) const {
    if (auto file = TryLocate(extensions)) return *file;
    throw ContentError(fmt::format("there is no asset \"{}\" ({})", path, fmt::join(extensions, " or ")));
}

Data AssetAddress::Document() const {
    const Data file = Assets::Document(path);
    if (part.empty()) return file;
    if (!file.Has(part)) file[part].Fail("there is no such entry");
    return file[part];
}

}  // namespace engine
