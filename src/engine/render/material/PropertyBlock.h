#pragma once

#include <span>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/gl/DeviceCopy.h"
#include "engine/render/material/PropertyId.h"

namespace engine {

class Data;
class Texture;

/// Values for a shader's uniforms. A draw takes each from the first that has it: the block of the draw or renderer,
/// the material, the shader's defaults, the globals. A float, a vector and a colour are the same four numbers.
class PropertyBlock {
public:
    struct Value {
        PropertyId id;
        Vec4 vector;
        Asset<Texture> texture;
        std::vector<float> array;  ///< A matrix, or the elements of a uniform array.
    };

    static PropertyBlock FromData(const Data& properties);

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(PropertyId id, Vec4 value) { Change(id).vector = value; }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(PropertyId id, Asset<Texture> texture) { Change(id).texture = std::move(texture); }
    void SetMatrix(PropertyId id, const Mat4& value) { SetFloatArray(id, {&value[0][0], 16}); }
    void SetFloatArray(PropertyId id, std::span<const float> values);
    void SetVectorArray(PropertyId id, std::span<const Vec4> values);
    void SetTextureScale(PropertyId texture, Vec2 scale);
    void SetTextureOffset(PropertyId texture, Vec2 offset);

    /// What is absent reads as zero or null, and a texture's scale as one.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Asset<Texture> GetTexture(PropertyId id) const;
    Vec2 GetTextureScale(PropertyId texture) const;
    Vec2 GetTextureOffset(PropertyId texture) const;

    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    const Value* Find(PropertyId id) const;
    /// The values set here, without the defaults behind them.
    std::span<const Value> Values() const { return _values; }
    bool IsEmpty() const { return _values.empty(); }

    /// Reads {"_Cutoff": 0.5, "_BaseColor": "#ff40c0", "_Tiling": [2, 2], "_BaseMap": "textures/tiles", "_Cull":
    /// "Off"}.
    void ReadProperties(const Data& properties);
    void Remove(PropertyId id);
    /// Empties the block and keeps its room.
    void Clear();
    /// Room for this many values, so that setting as many new ones takes no new memory.
    void Reserve(size_t count) { _values.reserve(count); }

    /// Differs after every change.
    uint64_t Version() const { return _version; }

protected:
    void SetDefaults(const PropertyBlock* defaults);
    void Touch() { _version = NextVersion(); }

private:
    Value& Change(PropertyId id);
    Vec4 TransformOf(PropertyId texture) const;

    std::vector<Value> _values;  ///< Sorted by id.
    const PropertyBlock* _defaults = nullptr;
    uint64_t _version = NextVersion();
};

}  // namespace engine
