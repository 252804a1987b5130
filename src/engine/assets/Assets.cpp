#include "engine/assets/Assets.h"

#include <typeindex>

#include "engine/assets/ContentCopy.h"
#include "engine/assets/NamedAsset.h"
#include "engine/assets/ReferenceScope.h"
#include "engine/base/ThreadApart.h"
#include "engine/base/TypeName.h"

namespace engine::Assets {
namespace {

std::filesystem::path HomeFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

/// Where content/ is read from, when not beside the program's folder.
std::filesystem::path& CopiedContent() {
    static std::filesystem::path folder;
    return folder;
}

struct Cache {
    Cache() {
        const std::filesystem::path home = HomeFolder();
        roots = {CopiedContent().empty() ? home / "content" : CopiedContent(), home / "baked"};
    }

    std::vector<std::filesystem::path> roots;
    std::map<std::string, Data, std::less<>> documents;
    /// An entry is null while its asset is being loaded.
    std::unordered_map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> assets;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

/// Reads the files on a thread of its own, one at a time while the caller waits, so that what a file is read into
/// lies in a heap of its own. A scene's files are let go together once it is built, and what they held then goes back
/// to the system in whole pages; read among the scene's own objects, it would be left in holes too small to give back
/// or to take the larger blocks that an evening asks for later.
Data ReadApart(const std::filesystem::path& file, std::string_view source) {
    static ThreadApart reader;
    Data read;
    reader.Run([&] { read = Data::Load(file, source); });
    return read;
}

/// An error that already says which file asked for the asset.
struct PlacedError : ContentError {
    using ContentError::ContentError;
};

Data WithBases(const Data& settings, std::vector<std::string>& chain) {
    if (!settings.IsObject() || !settings["base"].IsString()) return settings;

    const Data base = settings["base"];
    if (std::ranges::count(chain, base.String()) > 0) base.Fail("these assets derive from one another in a cycle");
    chain.push_back(base.String());
    Data below;
    try {
        below = AssetAddress::Parse(base.String()).Document();
    } catch (const ContentError& error) {
        base.Fail(error.what());
    }
    return Data::Merge(WithBases(below, chain), settings).Erase("base");
}

}  // namespace

std::span<const std::filesystem::path> Roots() { return TheCache().roots; }

void AddRoot(std::filesystem::path folder) { TheCache().roots.insert(TheCache().roots.begin(), std::move(folder)); }

void Reset() { std::exchange(TheCache(), Cache()); }

void CopyContentTo(const std::filesystem::path& folder) {
    std::error_code absent;
    const std::filesystem::path content = std::filesystem::canonical(HomeFolder() / "content", absent);
    if (absent) return;
    std::filesystem::copy(content, folder, std::filesystem::copy_options::recursive);
    CopiedContent() = std::filesystem::absolute(folder);
    Reset();
}

Data Document(std::string_view path) {
    auto& documents = TheCache().documents;
    if (const auto found = documents.find(path); found != documents.end()) return found->second;
    const std::filesystem::path file = AssetAddress::Parse(path).Locate({".json"});
    return documents[std::string(path)] = ReadApart(file, fmt::format("{}.json", path));
}

void ForgetDocuments() { TheCache().documents.clear(); }

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::set<std::string> addresses;
    for (const std::filesystem::path& root : Roots()) {
        std::error_code absent;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, absent)) {
            if (entry.path().extension() != extension) continue;
            addresses.insert(entry.path().lexically_relative(root).replace_extension());
        }
    }
    return {addresses.begin(), addresses.end()};
}

std::vector<std::string> Loaded(const std::type_info& type) {
    std::vector<std::string> addresses;
    for (const auto& [address, asset] : TheCache().assets[type]) addresses.push_back(address);
    return addresses;
}

std::shared_ptr<void> detail::Load(const std::type_info& type, std::string_view address, Loader loader) {
    auto& assets = TheCache().assets[type];
    if (const auto found = assets.find(address); found != assets.end()) {
        if (!found->second) throw ContentError(fmt::format("\"{}\" contains itself: a cycle", address));
        return found->second;
    }

    const auto entry = assets.emplace(address, nullptr).first;
    try {
        const ReferenceScope noSceneObjects;
        entry->second = loader(AssetAddress::Parse(address));
        if (!entry->second) throw ContentError(fmt::format("\"{}\" cannot be loaded", address));
    } catch (...) {
        assets.erase(entry);
        throw;
    }
    return entry->second;
}

std::shared_ptr<void> detail::LoadOnce(std::string_view address, Loader loader) {
    const ReferenceScope noSceneObjects;
    std::shared_ptr<void> asset = loader(AssetAddress::Parse(address));
    if (!asset) throw ContentError(fmt::format("\"{}\" cannot be loaded", address));
    return asset;
}

std::shared_ptr<void> detail::Load(const std::type_info& type, const Data& address, Loader loader) {
    try {
        return Load(type, std::string_view(address.String()), loader);
    } catch (const PlacedError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw PlacedError(fmt::format("{}: {}: {}", address.Source(), address.Path(), error.what()));
    }
}

Data detail::WithBase(const Data& settings) {
    std::vector<std::string> chain;
    return WithBases(settings, chain);
}

std::shared_ptr<Object> detail::CreateObject(const Data& settings, const std::type_info& fallback) {
    const TypeInfo* type = Types::Find(fallback);
    if (settings.Has("type") && !(type && type->FindField("type"))) {
        type = &Types::Named(settings["type"].String(), settings["type"]);
    }
    if (!type || !type->create) settings["type"].Fail(fmt::format("say which kind of {} this is", TypeName(fallback)));

    std::shared_ptr<Object> object(type->create());
    if (auto* named = dynamic_cast<NamedAsset*>(object.get())) {
        const std::string& path = settings.Path();
        named->SetAssetName(path.empty() ? std::filesystem::path(settings.Source()).stem().string() : path);
    }
    type->Read(settings, dynamic_cast<void*>(object.get()), "type");
    return object;
}

}  // namespace engine::Assets
