#pragma once

#include <filesystem>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/Codec.h"

/// Finds and caches content by address. Main thread only. What cannot be loaded throws `ContentError`.
namespace engine::Assets {

/// Where files are looked for, in order: content/ and baked/ beside the program's folder, after any that were added.
std::span<const std::filesystem::path> Roots();
/// The folder is searched first, until `Reset`.
void AddRoot(std::filesystem::path folder);
/// Forgets the added roots and everything loaded. Those who still hold an asset keep it.
void Reset();

/// The JSON file at an address without a part. It is read once and kept until `ForgetDocuments`.
Data Document(std::string_view path);
/// Lets go of the files read so far: what was made of them stays, and a file asked for again is read again. For
/// once a scene is built, when the files that it was made of are asked for again only by what loads later.
void ForgetDocuments();
/// The addresses of all files with this extension in and below a folder, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);
/// The addresses of the assets of this type that have been loaded, sorted.
std::vector<std::string> Loaded(const std::type_info& type);

namespace detail {
using Loader = std::shared_ptr<void> (*)(const AssetAddress& address);
std::shared_ptr<void> Load(const std::type_info& type, std::string_view address, Loader loader);
std::shared_ptr<void> LoadOnce(std::string_view address, Loader loader);
/// Like `Load`, but a failure also names the place that asked.
std::shared_ptr<void> Load(const std::type_info& type, const Data& address, Loader loader);
/// The settings with those of their "base" asset beneath them.
Data WithBase(const Data& settings);
/// Makes and reads the object that the member "type" names, or else one of `fallback`.
std::shared_ptr<Object> CreateObject(const Data& settings, const std::type_info& fallback);

template <class T>
Asset<T> Create(const Data& data) {
    if constexpr (requires { T::FromData(data); }) {
        if constexpr (std::is_same_v<decltype(T::FromData(data)), Asset<T>>) {
            return T::FromData(WithBase(data));
        } else {
            return std::make_shared<T>(T::FromData(WithBase(data)));
        }
    } else if constexpr (std::is_base_of_v<Object, T>) {
        Asset<T> asset = std::dynamic_pointer_cast<T>(CreateObject(WithBase(data), typeid(T)));
        if (!asset) data["type"].Fail("this type cannot be used here");
        return asset;
    } else if constexpr (requires(Schema<T> & schema) { T::Describe(schema); }) {
        auto asset = std::make_shared<T>();
        WithBase(data).ReadInto(*asset);
        return asset;
    } else {
        data.Fail("expected the address of an asset");
    }
}

template <class T>
std::shared_ptr<void> LoadUncached(const AssetAddress& address) {
    if constexpr (requires { T::Load(address); }) {
        return Asset<T>(T::Load(address));
    } else {
        return Create<T>(address.Document());
    }
}
}  // namespace detail

/// A type loads itself with `static Asset<T> Load(const AssetAddress&)`. Without that it is read from the JSON file
/// at the address, by its `FromData` or `Describe`. There, "base" names another asset whose settings it starts from,
/// and for a class derived from `Object`, "type" may name a subclass.
template <class T>
Asset<T> Load(std::string_view address) {
    using Plain = std::remove_const_t<T>;
    return std::static_pointer_cast<T>(detail::Load(typeid(T), address, &detail::LoadUncached<Plain>));
}

/// Like `Load`, for an asset that is used once and then let go, as a scene is built from its prefab: it is neither
/// found in the cache nor kept there.
template <class T>
Asset<T> LoadOnce(std::string_view address) {
    using Plain = std::remove_const_t<T>;
    return std::static_pointer_cast<T>(detail::LoadOnce(address, &detail::LoadUncached<Plain>));
}

}  // namespace engine::Assets

template <class T>
struct engine::Codec<engine::Asset<T>> {
    static void Read(const Data& data, Asset<T>& asset) {
        using Plain = std::remove_const_t<T>;
        if (data.IsNull()) {
            asset = nullptr;
        } else if (data.IsString()) {
            asset = std::static_pointer_cast<T>(
                Assets::detail::Load(typeid(T), data, &Assets::detail::LoadUncached<Plain>));
        } else {
            asset = Assets::detail::Create<Plain>(data);
        }
    }
};
