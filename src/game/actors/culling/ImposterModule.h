#pragma once

#include "engine/render/pipeline/CullingGroup.h"
#include "game/actors/animation/IDistanceBand.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class AnimatorModule;
class BodyReferencesModule;
class CullingGroupElement;
class DistanceCheckAgent;
class DistanceCheckArea;
class LocomotionAnimatorModule;
class IImposterRagdoll;
class StateMachineModule;

/// Lowers what an actor costs. Away from the player it shows cheap imposter objects in place of its full ones; and
/// while it idles far away or out of view it stops its animator and listed components altogether ("culled"). Past
/// a band of distance its IK modules rest too. A body out of view is posed in only some of its animator's updates.
class ImposterModule final : public ActorModule, public IDistanceBand {
public:
    static void Describe(Schema<ImposterModule>& schema);

    void ActivateImposter();
    /// The callback runs between the swap and the events, and only if the imposter was shown.
    void DeactivateImposter(const std::function<void()>& callback = {});
    bool IsImposter() const { return _isImposter; }
    /// Whether its body lies on the floor under physics, knocked out or crying there: such a body stays whole, since
    /// a stand-in's bones have no colliders and would fall through the floor.
    bool LiesOnTheFloor() const;
    /// False keeps the full body, as while the shark holds the actor.
    bool CanBeImposter() const { return _canBeImposter; }
    void SetCanBeImposter(bool can) { _canBeImposter = can; }
    bool IsCulled() const { return _isCulled; }
    int LODDistance() const override;

    void SetIKModulesEnabled(bool enabled);
    /// After a ragdoll: on again, unless the actor is far.
    void TryRestoreIKModules();

    /// For an area that shows actors in full while they are inside.
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Event<> OnImposterActivated;
    Event<> OnImposterDeactivated;

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnDestroy() override;

    void OnCullingGroupChanged(const CullingEvent& change);
    void OnStateChanged(int previous, int current);
    bool IsIdle() const;
    bool IsRagdoll() const;
    void ActivateCulling();
    void DeactivateCulling();
    void SetBodyExcludeLayers(LayerMask layers);
    void SetPoseInterval(const CullingEvent& change) const;

    std::vector<Ref<SceneObject>> _imposterObjects;  ///< Shown only as imposter.
    std::vector<Ref<SceneObject>> _originalObjects;  ///< Shown only in full.
    LayerMask _deactivatedImpostExcludeLayer;        ///< What the body ignores while shown in full.
    Ref<CullingGroupElement> _cullingGroupElement;
    std::vector<Ref<Component>> _culledComponents;  ///< Switched off while culled.
    std::vector<Ref<SceneObject>> _culledObjects;   ///< Switched off while culled.
    std::vector<Ref<Component>> _IKModules;
    int _distanceToDeactivateIKModules = 2;  ///< The first band in which the IK modules rest.

    Ref<AnimatorModule> _animatorModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<StateMachineModule> _stateMachine;
    Ref<IImposterRagdoll> _ragdollModule;
    Ref<LocomotionAnimatorModule> _locomotion;

    bool _canBeImposter = true;
    bool _isImposter = false;
    bool _isCulled = false;
};

}  // namespace fernwick
