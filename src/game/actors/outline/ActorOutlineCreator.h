#pragma once

#include "game/actors/framework/ActorModule.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace fernwick {

class ActorSkinModule;
class Pickup;

/// Hangs each of an actor's outline meshes on the body part that it outlines, so that it follows the ragdoll.
/// Mesh i belongs to part i. When the actor is dressed in another person's body, each mesh becomes the part of the same
/// name of that person's model, if it has one.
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
    void Inject(Container& services) override;
    void Awake() override { ApplyTransformForOutlineMeshes(); }
    void OnEnable() override;
    void PlaceUnder(SceneObject& outline, SceneObject& parent) const;
    void PutOnWornBody();

    std::vector<Ref<Pickup>> _actorRagdollPickups;  ///< The grabbable parts of the body.
    std::vector<Ref<Renderer>> _meshRenderers;      ///< At least as many as there are parts.

    Ref<ActorSkinModule> _skin;
};

}  // namespace fernwick
