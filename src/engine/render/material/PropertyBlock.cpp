/*
 * Keeps shader values in a vector sorted by id, with an optional block of defaults behind it.
 * Setters go through Change, which renews the version and finds or inserts the entry; getters go
 * through Find, which searches the block's own entries and then the defaults. ReadProperties
 * chooses a setter for each member by the kind of its value.
 */
#include "engine/render/material/PropertyBlock.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/render/material/RenderState.h"
#include "engine/render/texture/Texture.h"

namespace engine {
namespace {

/// The render-state properties take the names of their enumerations as well as numbers.
std::optional<int> ReadStateName(std::string_view property, const Data& name) {
    if (property == "_Cull") return static_cast<int>(name.As<CullMode>());
    if (property == "_BlendOp") return static_cast<int>(name.As<BlendOp>());
    if (property == "_ZTest" || property == "_StencilComp") return static_cast<int>(name.As<CompareFunction>());
    if (property == "_StencilPass" || property.starts_with("_StencilOp")) return static_cast<int>(name.As<StencilOp>());
    // Matching the ending covers the colour and the alpha factors alike, such as "_SrcBlend" and
    // "_AlphaSrcBlend".
    if (property.ends_with("SrcBlend") || property.ends_with("DstBlend")) return static_cast<int>(name.As<BlendMode>());
    return std::nullopt;
}

Vec4 ReadVector(const Data& list) {
    if (list.Size() < 2 || list.Size() > 4) list.Fail("expected two to four numbers");
    // Three numbers get a fourth of 1, two get zeros: [1, 2, 3] becomes (1, 2, 3, 1) and [2, 2]
    // becomes (2, 2, 0, 0).
    Vec4 vector(0, 0, 0, list.Size() == 3 ? 1 : 0);
    for (size_t i = 0; i < list.Size(); ++i) vector[static_cast<int>(i)] = list[i].As<float>();
    return vector;
}

}  // namespace

PropertyBlock PropertyBlock::FromData(const Data& properties) {
    PropertyBlock block;
    block.ReadProperties(properties);
    return block;
}

void PropertyBlock::SetFloatArray(PropertyId id, std::span<const float> values) {
    Change(id).array.assign(values.begin(), values.end());
}

void PropertyBlock::SetVectorArray(PropertyId id, std::span<const Vec4> values) {
    // Relies on a Vec4 being four floats with no gaps, so 3 vectors are stored as 12 floats.
    SetFloatArray(id, {reinterpret_cast<const float*>(values.data()), values.size() * 4});
}

void PropertyBlock::SetTextureScale(PropertyId texture, Vec2 scale) {
    // Scale and offset share one vector, so the offset in force, perhaps from the defaults, is
    // written back beside the new scale.
    SetVector(texture.TextureTransform(), {scale, GetTextureOffset(texture)});
}

void PropertyBlock::SetTextureOffset(PropertyId texture, Vec2 offset) {
    SetVector(texture.TextureTransform(), {GetTextureScale(texture), offset});
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->vector : Vec4();
}

Color PropertyBlock::GetColor(PropertyId id) const { return Color::FromVec4(GetVector(id)); }

Asset<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->texture : nullptr;
}

Vec2 PropertyBlock::GetTextureScale(PropertyId texture) const { return TransformOf(texture); }

Vec2 PropertyBlock::GetTextureOffset(PropertyId texture) const {
    const Vec4 transform = TransformOf(texture);
    return {transform.z, transform.w};
}

Vec4 PropertyBlock::TransformOf(PropertyId texture) const {
    const Value* value = Find(texture.TextureTransform());
    return value ? value->vector : Vec4(1, 1, 0, 0);
}

const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::lower_bound(_values, id, {}, &Value::id);
    // An entry here hides the whole default entry: setting only a texture also hides the default's
    // vector and array.
    if (found != _values.end() && found->id == id) return &*found;
    return _defaults ? _defaults->Find(id) : nullptr;
}

void PropertyBlock::ReadProperties(const Data& properties) {
    for (const auto& [name, value] : properties.Members()) {
        if (value.IsNull()) {
            SetTexture(name, nullptr);
        } else if (value.IsBool()) {
            SetInt(name, value.Bool());
        } else if (value.IsArray()) {
            SetVector(name, ReadVector(value));
        } else if (!value.IsString()) {
            SetFloat(name, value.As<float>());
        } else if (value.String().starts_with('#')) {
            // The tests on strings go from narrow to wide: a leading # means a colour, then come
            // the state names, and whatever is left is taken as a texture's address.
            SetColor(name, value.As<Color>());
        } else if (const std::optional<int> state = ReadStateName(name, value)) {
            SetInt(name, *state);
        } else {
            SetTexture(name, value.As<Asset<Texture>>());
        }
    }
}

void PropertyBlock::Remove(PropertyId id) {
    // Reads of this id fall back to the defaults afterwards, if they have it.
    std::erase_if(_values, [id](const Value& value) { return value.id == id; });
    Touch();
}

void PropertyBlock::Clear() {
    _values.clear();
    Touch();
}

void PropertyBlock::SetDefaults(const PropertyBlock* defaults) {
    // Only the pointer is kept, so the defaults must outlive this block or be replaced first.
    _defaults = defaults;
    Touch();
}

PropertyBlock::Value& PropertyBlock::Change(PropertyId id) {
    Touch();
    const auto found = std::ranges::lower_bound(_values, id, {}, &Value::id);
    // Inserting at the lower bound keeps the order that the binary searches need. The reference
    // holds only until the next insertion or removal, as entries may move.
    return found != _values.end() && found->id == id ? *found : *_values.insert(found, {id});
}

}  // namespace engine
