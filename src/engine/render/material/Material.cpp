/*
 * Builds materials from documents, models or code, and derives from their values what a draw
 * needs. Load settles what kind of address it has, and FromData reads a document into a new
 * material through the same setters that code uses. Blending and stencil settings are stored as
 * ordinary properties, from which Refresh works out the render state and shader variant. It does
 * so only when State or Variant is asked for and the version has changed, so every change that
 * affects them has to move the version on.
 */
#include "engine/render/material/Material.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/base/Lists.h"
#include "engine/render/model/Model.h"
#include "engine/render/texture/Texture.h"

namespace engine {
namespace {

struct BlendSetup {
    BlendMode source;
    BlendMode destination;
    BlendMode alphaSource;
    BlendMode alphaDestination;
};

BlendSetup SetupOf(Blending blending) {
    using enum BlendMode;
    switch (blending) {
        case Blending::Opaque: break;
        // Alpha has factors of its own, so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75.
        case Blending::Alpha: return {SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha};
        case Blending::Premultiplied: return {One, OneMinusSrcAlpha, One, OneMinusSrcAlpha};
        // Zero and One for alpha leave the target's alpha as it was, here and for Multiply.
        case Blending::Additive: return {SrcAlpha, One, Zero, One};
        case Blending::Multiply: return {DstColor, Zero, Zero, One};
    }
    return {One, Zero, One, Zero};
}

/// A misspelt property would otherwise do nothing, and say nothing.
void CheckPropertyNames(const Data& properties, const Shader& shader) {
    for (const auto& [name, value] : properties.Members()) {
        // The last test is a plain search of the shader's text, for properties that have no
        // default and set no state.
        const bool known = shader.Defaults().HasProperty(name) || RenderState::Reads(name) ||
                           shader.Text().find(name) != std::string::npos;
        if (!known) value.Fail(fmt::format("the shader '{}' has no such property", shader.Name()));
    }
}

}  // namespace

Asset<Material> Material::Load(const AssetAddress& address) {
    if (address.part.empty()) return FromData(Assets::detail::WithBase(address.Document()));
    if (address.part.starts_with(Model::MaterialPrefix)) {
        return Assets::Load<Model>(address.path)->FindMaterial(address.part);
    }
    // The loaded material is shared, so the texture goes on a clone; set on the original, it would
    // show wherever that is used.
    const Asset<Material> textured = Assets::Load<Material>(address.path)->Clone();
    textured->SetTexture("_BaseMap", Assets::Load<Texture>(address.part));
    return textured;
}

Asset<Material> Material::FromData(const Data& data) {
    data.AllowOnly({"base", "shader", "blending", "queue", "keywords", "properties"});
    if (!data.Has("shader")) data.Fail("a material needs a \"shader\" or a \"base\"");
    const Asset<Material> material = Create(data["shader"].As<Asset<Shader>>());
    material->SetName(std::filesystem::path(data.Source()).stem());
    // The order matters: SetBlending also sets the queue, so a queue that the document names has
    // to come after it. The properties are read last, after the blend factors and depth writing
    // that the blending stored under names of their own.
    if (data.Has("blending")) material->SetBlending(data["blending"].As<Blending>());
    if (data.Has("queue")) material->SetQueue(data["queue"].As<int>());
    for (const Data& keyword : data["keywords"].Items()) material->EnableKeyword(keyword.String());
    CheckPropertyNames(data["properties"], *material->GetShader());
    material->ReadProperties(data["properties"]);
    return material;
}

Asset<Material> Material::Create(Asset<Shader> shader) { return std::make_shared<Material>(std::move(shader)); }

Asset<Material> Material::Create(std::string_view shaderAddress) { return Create(Assets::Load<Shader>(shaderAddress)); }

Material::Material(Asset<Shader> shader) { SetShader(std::move(shader)); }

Asset<Material> Material::Clone() const {
    const Asset<Material> copy = Create(_shader);
    static_cast<PropertyBlock&>(*copy) = *this;
    copy->_name = _name;
    copy->_keywords = _keywords;
    copy->_queue = _queue;
    // The keywords and the queue were copied straight into the fields, past SetKeyword, so the
    // change has to be marked here.
    copy->Touch();
    return copy;
}

void Material::SetShader(Asset<Shader> shader) {
    if (!shader) throw std::invalid_argument("A material needs a shader");
    _shader = std::move(shader);
    // Takes the address of the shader's own defaults, which _shader keeps alive. It has to be set
    // again with each new shader.
    SetDefaults(&_shader->Defaults());
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Keeps a keyword from being listed twice, and the version from moving when nothing changes.
    if (enabled == IsKeywordEnabled(keyword)) return;
    if (enabled) {
        _keywords.emplace_back(keyword);
    } else {
        std::erase(_keywords, keyword);
    }
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return Contains(_keywords, keyword); }

void Material::SetBlending(Blending blending) {
    const BlendSetup setup = SetupOf(blending);
    SetInt("_SrcBlend", static_cast<int>(setup.source));
    SetInt("_DstBlend", static_cast<int>(setup.destination));
    SetInt("_AlphaSrcBlend", static_cast<int>(setup.alphaSource));
    SetInt("_AlphaDstBlend", static_cast<int>(setup.alphaDestination));
    SetInt("_ZWrite", blending == Blending::Opaque);
    // Replaces any queue set earlier; call SetQueue afterwards for a different one.
    SetQueue(blending == Blending::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent);
}

void Material::SetStencil(int reference, CompareFunction test, StencilOp pass) {
    SetInt("_StencilRef", reference);
    SetInt("_StencilComp", static_cast<int>(test));
    SetInt("_StencilPass", static_cast<int>(pass));
}

const RenderState& Material::State() const {
    Refresh();
    return _state;
}

KeywordMask Material::Variant() const {
    Refresh();
    return _variant;
}

void Material::Refresh() const {
    // State and Variant may be called for each draw; while the version stands still they cost one
    // comparison.
    if (_refreshedVersion == Version()) return;
    _refreshedVersion = Version();
    _state = RenderState::From(*this);
    // Reads the state derived just above, so the two lines cannot change places.
    KeywordMask enabled = _state.Blends() ? _shader->Keyword("BLENDED") : 0;
    for (const std::string& keyword : _keywords) enabled |= _shader->Keyword(keyword);
    _variant = _shader->WithTextures(enabled, *this);
}

}  // namespace engine
