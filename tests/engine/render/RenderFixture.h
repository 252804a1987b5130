/*
 * Gives render tests unlit materials of their own, objects placed with a mesh or quad, and a
 * render pass written as a lambda. Place returns the renderer, through which a test can swap the
 * mesh or reach the object.
 */
#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "support/Near.h"
#include "support/render/PictureTest.h"

namespace engine::test {

// Creates a new material for each call, so a test can change one without touching another's.
inline Asset<Material> Unlit(Color color, Blending blending = Blending::Opaque) {
    const Asset<Material> material = Material::Create("shaders/unlit");
    material->SetColor("_BaseColor", color);
    material->SetBlending(blending);
    return material;
}

inline MeshRenderer& Place(std::string_view mesh, Asset<Material> material, Vec3 position = {},
                           Vec3 scale = Vector::One) {
    SceneObject& object = SceneObject::Create("Shape");
    object.SetLocalPosition(position);
    object.SetLocalScale(scale);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(Assets::Load<Mesh>(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

inline MeshRenderer& PlaceQuad(Asset<Material> material, Vec3 position = {}, float size = 1) {
    return Place("primitives#quad", std::move(material), position, Vec3(size));
}

/// Runs for as long as it lives.
class LambdaPass final : public RenderPass {
public:
    LambdaPass(PassPoint point, std::function<void(CommandBuffer&)> record)
        : RenderPass("Lambda", point), _record(std::move(record)) {
        Rendering::AddPass(*this);
    }

    void Record(CommandBuffer& commands, const RenderView&) override { _record(commands); }

private:
    // Called whenever the pass is recorded, so what it captures by reference has to outlive the
    // pass.
    std::function<void(CommandBuffer&)> _record;
};

}  // namespace engine::test
