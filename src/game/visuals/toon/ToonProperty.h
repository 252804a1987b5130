#pragma once

#include <algorithm>

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

namespace fernwick {

/// One setting of a toon material: `toon.FadeAlpha().Set(0.5f)`, `float alpha = toon.FadeAlpha()`.
/// It reads and writes the material at once, and must not outlive it.
template <class T>
class ToonProperty {
public:
    using Reader = T (*)(const Material&);
    using Writer = void (*)(Material&, T);

    ToonProperty(Material& material, Reader read, Writer write) : _material(&material), _read(read), _write(write) {}

    T Get() const { return _read(*_material); }
    operator T() const { return Get(); }
    void Set(T value) const { _write(*_material, std::move(value)); }

private:
    Material* _material;
    Reader _read;
    Writer _write;
};

/// The name of a shader property or keyword, as a template argument.
template <size_t Length>
struct ShaderName {
    constexpr ShaderName(const char (&name)[Length]) { std::copy_n(name, Length, text); }

    char text[Length]{};
};

/// Looked up once, on first use.
template <ShaderName Name>
PropertyId IdOf() {
    static const PropertyId id(Name.text);
    return id;
}

/// Integers and enumerations are stored as floats, and truncated when they are read.
template <class T, ShaderName Name>
T ReadProperty(const Material& material) {
    if constexpr (std::is_same_v<T, Color>) {
        return material.GetColor(IdOf<Name>());
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return material.GetVector(IdOf<Name>());
    } else if constexpr (std::is_same_v<T, Asset<Texture>>) {
        return material.GetTexture(IdOf<Name>());
    } else if constexpr (std::is_same_v<T, float>) {
        return material.GetFloat(IdOf<Name>());
    } else if constexpr (std::is_same_v<T, bool>) {
        return material.GetInt(IdOf<Name>()) == 1;
    } else {
        return static_cast<T>(material.GetInt(IdOf<Name>()));
    }
}

template <class T, ShaderName Name>
void WriteProperty(Material& material, T value) {
    if constexpr (std::is_same_v<T, Color>) {
        material.SetColor(IdOf<Name>(), value);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        material.SetVector(IdOf<Name>(), value);
    } else if constexpr (std::is_same_v<T, Asset<Texture>>) {
        material.SetTexture(IdOf<Name>(), std::move(value));
    } else {
        material.SetFloat(IdOf<Name>(), static_cast<float>(value));
    }
}

template <class T, ShaderName Name>
void WriteIfPresent(Material& material, T value) {
    if (material.HasProperty(IdOf<Name>())) WriteProperty<T, Name>(material, std::move(value));
}

}  // namespace fernwick
