#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/texture/Texture.h"

namespace engine {

/// A flat picture in its object's XY plane, upright for someone who looks along the object's forward axis. Without a
/// material it is unlit and blended.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Schema<SpriteRenderer>& schema);

    const Asset<Texture>& GetTexture() const { return _texture; }
    void SetTexture(Asset<Texture> texture);
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 metres) { _size = metres; }

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;

private:
    void Awake() override;
    Mat4 QuadToLocal() const;

    Asset<Texture> _texture;  ///< Without one it is a plain rectangle.
    Color _color = Color::White;
    Vec2 _size{1, 1};         ///< Metres.
    Vec2 _pivot{0.5f, 0.5f};  ///< Where in the picture the object is, from its bottom left.
    bool _billboard = false;  ///< Turns to the camera, whatever the object's rotation.

    Asset<Mesh> _quad;
};

}  // namespace engine
