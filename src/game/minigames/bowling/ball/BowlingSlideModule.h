#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/TypeKeys.h"

namespace engine {
class Collider;
struct PhysicsMaterial;
}  // namespace engine

namespace fernwick {

class BodyReferencesModule;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class RagdollModule;

/// Makes a guest slippery on the bowling lane: while its body is in a slide area, every collider of its body wears
/// the slide material, so that one knocked down there skids along the boards.
class BowlingSlideModule final : public ActorModule {
public:
    static void Describe(Schema<BowlingSlideModule>& schema);

    /// The slide material on every collider, or each its own again.
    void UpdatePhysicMaterial(bool inSlideZone);
    bool IsSliding() const { return _isSliding; }

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnDestroy() override;
    Routine InitializeRoutine();
    void OnEnterSlideZone(DistanceCheckAgent&, DistanceCheckArea&) { UpdatePhysicMaterial(true); }
    void OnLeaveSlideZone(DistanceCheckAgent&, DistanceCheckArea&) { UpdatePhysicMaterial(false); }

    Ref<RagdollModule> _ragdollModule;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<BodyReferencesModule> _bodyReferencesModule;
    AreaZoneType _slideZoneType{0};
    Asset<PhysicsMaterial> _slideMaterial;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    std::vector<Ref<Collider>> ragdollColliders;
    std::vector<Asset<PhysicsMaterial>> ragdollDefaultMaterials;
    int _subscribedAgentId = 0;
    bool _isSliding = false;
};

}  // namespace fernwick
