/*
 * Draws one shared unit quad, stretched and shifted by `QuadToLocal`, with texture and colour
 * passed as material properties. Bounds and drawing use the same matrix, so a change to it reaches
 * both.
 */
#include "engine/render/renderers/SpriteRenderer.h"

namespace engine {
namespace {

const PropertyId BaseMap("_BaseMap");
const PropertyId BaseColor("_BaseColor");

}  // namespace

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Extends<Renderer>()
        .Field("texture", &SpriteRenderer::_texture)
        .Field("color", &SpriteRenderer::_color)
        .Field("size", &SpriteRenderer::_size)
        .Field("pivot", &SpriteRenderer::_pivot)
        .Field("billboard", &SpriteRenderer::_billboard);
}

void SpriteRenderer::SetTexture(Asset<Texture> texture) {
    _texture = std::move(texture);
    Properties().SetTexture(BaseMap, _texture);
}

void SpriteRenderer::SetColor(Color color) {
    _color = color;
    Properties().SetColor(BaseColor, color);
}

void SpriteRenderer::Awake() {
    if (!SharedMaterial()) SetSharedMaterial(Assets::Load<Material>("materials/unlit_alpha"));
    _quad = Assets::Load<Mesh>("primitives#quad");
    // The schema binds the fields themselves, not the setters, so their values reach the material
    // properties only here.
    if (_texture) SetTexture(_texture);
    SetColor(_color);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Bounds flat = Bounds{{}, {0.5f, 0.5f, 0}}.Transformed(Owner().LocalToWorld() * QuadToLocal());
    if (!_billboard) return flat;
    // A box that holds the quad however it turns about the object: a centred 2 by 2 sprite at
    // scale 1 gets 0 + 1.41 each way.
    return {Owner().Position(), Vec3(Distance(flat.center, Owner().Position()) + Length(flat.extents))};
}

void SpriteRenderer::Submit(IDrawSink& sink, const RenderView& view) {
    if (!_quad) return;
    const Mat4 placement = _billboard
                               ? Trs(Owner().Position(), LookRotation(view.forward, view.up), Owner().WorldScale())
                               : Owner().LocalToWorld();
    SubmitMesh(sink, *_quad, placement * QuadToLocal());
}

// With size (2, 1) and pivot (0, 0.5) the quad's centre moves to (1, 0), so its left edge lies on
// the object.
Mat4 SpriteRenderer::QuadToLocal() const { return Trs({(0.5f - _pivot) * _size, 0}, IdentityRotation, {_size, 1}); }

}  // namespace engine
