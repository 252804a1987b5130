#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/material/Shader.h"

namespace engine {

/// The usual ways to lay a surface over what is behind it.
enum class Blending { Opaque, Alpha, Premultiplied, Additive, Multiply };

/// A shader with values for its properties, keywords and a place in the drawing order. A loaded material is shared by
/// all who name its address: change a `Clone`, or a renderer's own copy, unless all of them are meant to change.
class Material final : public Object, public PropertyBlock {
public:
    /// "materials/toon#textures/poster" is that material with that texture as its _BaseMap.
    static Asset<Material> Load(const AssetAddress& address);
    static Asset<Material> FromData(const Data& data);
    static Asset<Material> Create(Asset<Shader> shader);
    static Asset<Material> Create(std::string_view shaderAddress);

    explicit Material(Asset<Shader> shader);
    Asset<Material> Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const Asset<Shader>& GetShader() const { return _shader; }
    /// Values, keywords and a queue that was set all stay.
    void SetShader(Asset<Shader> shader);

    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// In the order they were enabled.
    std::span<const std::string> Keywords() const { return _keywords; }

    /// The shader's, until one is set.
    int Queue() const { return _queue.value_or(_shader->Queue()); }
    void SetQueue(int queue) { _queue = queue; }

    /// Sets the blend factors, depth writing and the queue together.
    void SetBlending(Blending blending);
    void SetStencil(int reference, CompareFunction test, StencilOp pass = StencilOp::Keep);

    const RenderState& State() const;
    /// The enabled keywords, those of the textures that are bound, and BLENDED if the state blends.
    KeywordMask Variant() const;

private:
    void Refresh() const;

    std::string _name;
    Asset<Shader> _shader;
    std::vector<std::string> _keywords;
    std::optional<int> _queue;

    mutable uint64_t _refreshedVersion = 0;
    mutable RenderState _state;
    mutable KeywordMask _variant = 0;
};

}  // namespace engine
