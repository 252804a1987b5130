#pragma once

#include <compare>
#include <concepts>
#include <functional>
#include <string>

#include "engine/assets/Data.h"
#include "game/core/Game.h"
#include "game/core/enums/BitFlags.h"

namespace fernwick {

/// A type key whose names and numbers are content, not code. Keys compare by number alone, even across families.
/// One that content left out is missing: it tests false, equals no number and is in no mask.
class ScriptableEnum {
public:
    /// -1 for a missing key.
    constexpr int Value() const { return _value; }
    constexpr explicit operator bool() const { return _value != Missing; }

    constexpr auto operator<=>(const ScriptableEnum&) const = default;
    constexpr bool operator==(const ScriptableEnum&) const = default;
    constexpr bool operator==(int value) const { return _value != Missing && _value == value; }

protected:
    static constexpr int Missing = -1;

    constexpr explicit ScriptableEnum(int value) : _value(value) {}

    static int ReadValue(std::string_view listAddress, const Data& name);
    static std::string NameIn(std::string_view listAddress, int value);

private:
    int _value;
};

/// A family of keys. `List::Address` is the content file that names them.
template <class List>
class TypeKey final : public ScriptableEnum {
public:
    constexpr TypeKey() : ScriptableEnum(Missing) {}
    constexpr explicit TypeKey(int value) : ScriptableEnum(value) {}

    /// Throws `ContentError` for a name that is not listed. Game code gets its keys from settings instead.
    static TypeKey Named(std::string_view name) { return FromData(name); }
    static TypeKey FromData(const Data& name) { return TypeKey(ReadValue(List::Address, name)); }

    /// The number, if it has no name.
    std::string Name() const { return NameIn(List::Address, Value()); }
};

/// A set of keys of one family, or of the values of an enumeration. Content writes "all", a name or a list of names.
template <class Key>
class TypeMask final : public BitFlags {
public:
    TypeMask() = default;
    TypeMask(const BitFlags& bits) : BitFlags(bits) {}
    TypeMask(std::initializer_list<Key> keys) {
        for (const Key key : keys) Add(key);
    }

    static TypeMask FromData(const Data& data) {
        if (data.IsString()) return data.String() == "all" ? TypeMask(All()) : TypeMask{data.As<Key>()};
        TypeMask mask;
        for (const Data& name : data.Items()) mask.Add(name.As<Key>());
        return mask;
    }

    void Add(Key key) { *this |= BitFlags(IndexOf(key), false); }
    bool Contains(Key key) const { return IndexOf(key) >= 0 && HasFlagByIndex(IndexOf(key)); }

private:
    static int IndexOf(Key key) {
        if constexpr (std::is_enum_v<Key>) {
            return static_cast<int>(key);
        } else {
            return key.Value();
        }
    }
};

}  // namespace fernwick

template <class List>
struct std::hash<fernwick::TypeKey<List>> {
    size_t operator()(fernwick::TypeKey<List> key) const { return static_cast<size_t>(key.Value()); }
};
