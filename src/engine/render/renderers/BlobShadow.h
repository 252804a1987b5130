#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// A soft dark patch on the ground below its object, which spreads and fades as the object rises. All that are in view
/// go in one draw.
class BlobShadow final : public Renderer {
public:
    static void Describe(Schema<BlobShadow>& schema);

    void SetRadius(float metres) { _radius = metres; }
    void SetStrength(float strength) { _strength = strength; }

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;
    void SubmitAhead(IDrawSink& sink) const override;

private:
    void Awake() override;
    Vec3 Caster() const { return Owner().TransformPoint(_center); }
    std::optional<float> FindGround(Vec3 caster) const;

    float _radius = 0.35f;                       ///< Metres, along the object's X.
    float _stretch = 1;                          ///< The radius along the object's Z, as a multiple of that.
    float _strength = 0.6f;                      ///< 0 to 1, in the middle while the object is on the ground.
    float _reach = 2;                            ///< Metres above the ground at which it has faded away.
    Vec3 _center;                                ///< What casts it, in the object's space.
    LayerMask _groundLayers = LayerMask::Of(0);  ///< Of the colliders that it falls on.

    Asset<Mesh> _quad;
    std::optional<uint32_t> _groundPose;
    std::optional<float> _ground;
};

}  // namespace engine
