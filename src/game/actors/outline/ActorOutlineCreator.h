#pragma once

#include "game/actors/framework/ActorModule.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace fernwick {

class Pickup;

/// Hangs each of an actor's outline meshes on the body part that it outlines, so that it follows the ragdoll.
/// Mesh i belongs to part i.
class ActorOutlineCreator final : public ActorModule {
public:
    static void Describe(Schema<ActorOutlineCreator>& schema);

    void InitializeModule() override {}
    void ApplyTransformForOutlineMeshes();
    /// Gathers the meshes back on this object again, for editing.
    void ResetTransformForOutlineMeshes();
    /// Enters each mesh in its part's outline, once.
    void SetupOutline();

private:
    void Awake() override { ApplyTransformForOutlineMeshes(); }
    void PlaceUnder(SceneObject& outline, SceneObject& parent) const;

    std::vector<Ref<Pickup>> _actorRagdollPickups;  ///< The grabbable parts of the body.
    std::vector<Ref<Renderer>> _meshRenderers;      ///< At least as many as there are parts.
};

}  // namespace fernwick
