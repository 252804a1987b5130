#pragma once

#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/assets/Data.h"
#include "engine/assets/TypeInfo.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Math.h"

// How values are written in content. A type of your own needs either a `Describe` (see Schema.h) or a
// `static T FromData(const Data&)`. A `Write` makes content of a value that its `Read` reads back as the same value;
// only numbers, names of enumerators, texts, lists and described records have one.
namespace engine {

struct Bounds;
struct Color;
struct Pose;
struct Rect;
class Curve;
class Gradient;

void ReadValue(const Data& data, bool& value);
void ReadValue(const Data& data, float& value);
void ReadValue(const Data& data, double& value);
void ReadValue(const Data& data, std::string& value);
/// Kept as it stands, to be read later.
void ReadValue(const Data& data, Data& value);
/// [x, y, z], or one number for all components.
void ReadValue(const Data& data, Vec2& value);
void ReadValue(const Data& data, Vec3& value);
void ReadValue(const Data& data, Vec4& value);
void ReadValue(const Data& data, Vec2i& value);
void ReadValue(const Data& data, Vec3i& value);
/// Three Euler angles, or x, y, z, w.
void ReadValue(const Data& data, Quat& value);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
void ReadValue(const Data& data, Color& value);
/// {"position": ..., "rotation": ...}
void ReadValue(const Data& data, Pose& value);
/// {"center": ..., "size": ...} or {"min": ..., "max": ...}
void ReadValue(const Data& data, Bounds& value);
/// [x, y, width, height]
void ReadValue(const Data& data, Rect& value);
/// A number; [[time, value], ...] for a smooth curve; [[time, value, in, out], ...] with tangents;
/// or {"keys": ..., "linear": true, "wrap": "Loop"}.
void ReadValue(const Data& data, Curve& value);
/// One colour, or [[time, colour], ...].
void ReadValue(const Data& data, Gradient& value);

/// A whole number as one, and a float as the shortest decimal that reads back as it, not the double it widens to.
Data WriteValue(float value);
Data WriteValue(double value);

namespace detail {
int64_t ReadInteger(const Data& data, int64_t min, int64_t max);
int ReadEnum(const Data& data, std::span<const EnumEntry> entries);
/// Throws `std::logic_error` for a value without a name, which no content could hold.
Data WriteEnum(int value, std::span<const EnumEntry> entries);
/// A member's key as a value that knows the member's place.
Data KeyOf(const Data::Member& member, bool asNumber);
}  // namespace detail

template <class T>
struct Codec {
    static void Read(const Data& data, T& value) {
        if constexpr (requires { T::FromData(data); }) {
            value = T::FromData(data);
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(detail::ReadEnum(data, EnumEntries<T>()));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            constexpr int64_t max = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
            value = static_cast<T>(detail::ReadInteger(data, std::numeric_limits<T>::min(), max));
        } else {
            ReadValue(data, value);
        }
    }
    static Data Write(const T& value) requires(std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                               std::is_same_v<T, std::string>) {
        if constexpr (std::is_enum_v<T>) {
            return detail::WriteEnum(static_cast<int>(value), EnumEntries<T>());
        } else if constexpr (std::is_floating_point_v<T>) {
            return WriteValue(value);
        } else {
            return Data(value);
        }
    }
};

template <class T>
concept Writable = requires(const T& value) {
    { Codec<T>::Write(value) } -> std::same_as<Data>;
};

/// Copies a setting into a clone. A codec has a `Copy` of its own where the value can hold references.
template <class T>
void CopyValue(const T& from, T& to, const CloneMap& clones) {
    if constexpr (requires { Codec<T>::Copy(from, to, clones); }) {
        Codec<T>::Copy(from, to, clones);
    } else {
        to = from;
    }
}

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Data& data, std::vector<T>& values) {
        values = std::vector<T>(data.Items().size());
        for (size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                values[i] = data[i].Bool();
            } else {
                data[i].ReadInto(values[i]);
            }
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to,
                     const CloneMap& clones) requires(!std::is_arithmetic_v<T>) {
        to = std::vector<T>(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], clones);
    }
    /// Each item as it differs from a default-made one, which is what `Read` reads it into.
    static Data Write(const std::vector<T>& values) requires Writable<T> {
        Data list = Data::Array();
        for (const T& value : values) list.Push(Codec<T>::Write(value));
        return list;
    }
};

template <class T, size_t Count>
struct Codec<std::array<T, Count>> {
    static void Read(const Data& data, std::array<T, Count>& values) {
        if (data.Items().size() != Count) data.Fail(fmt::format("expected a list of {}", Count));
        for (size_t i = 0; i < Count; ++i) data[i].ReadInto(values[i]);
    }
    static void Copy(const std::array<T, Count>& from, std::array<T, Count>& to, const CloneMap& clones) {
        for (size_t i = 0; i < Count; ++i) CopyValue(from[i], to[i], clones);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Data& data, std::optional<T>& value) {
        if (data.IsNull()) return value.reset();
        value = T();
        data.ReadInto(*value);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& clones) {
        if (!from) return to.reset();
        to = T();
        CopyValue(*from, *to, clones);
    }
};

/// An object whose keys are read like values: texts, names of enumerators or whole numbers.
template <class Map>
struct MapCodec {
    static void Read(const Data& data, Map& map) {
        using Key = typename Map::key_type;
        map.clear();
        for (const Data::Member& member : data.Members()) {
            if (member.value.IsNull()) continue;
            member.value.ReadInto(map[detail::KeyOf(member, std::is_integral_v<Key>).template As<Key>()]);
        }
    }
    static void Copy(const Map& from, Map& to, const CloneMap& clones) {
        to.clear();
        for (const auto& [key, value] : from) CopyValue(value, to[key], clones);
    }
};

template <class... Parameters>
struct Codec<std::map<Parameters...>> : MapCodec<std::map<Parameters...>> {};

template <class... Parameters>
struct Codec<std::unordered_map<Parameters...>> : MapCodec<std::unordered_map<Parameters...>> {};

}  // namespace engine
