#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Actor;
class BodyReferencesModule;
class GripBase;
class HandsGrabber;
class PersistentUpdateService;
class StateMachineModule;
enum class HandType;

/// Pulls a standing guest over: once the hand that holds one of its bones has moved far enough from the bone, the
/// guest is knocked out, by the player.
class RagdollGrabFall final : public Component {
public:
    static void Describe(Schema<RagdollGrabFall>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool BelongsToThisGuest(const GripBase* grip) const;
    void OnEndGrab(GripBase& grip, HandType hand);
    void OnEndUngrab(GripBase& grip, HandType hand);
    void Check(float delta);
    void StopChecking();

    float _ragdollTriggerDistance = 0.5f;  ///< Metres between the held bone and the hand that pulls the guest over.

    Ref<HandsGrabber> _handsGrabber;
    Ref<StateMachineModule> _stateMachine;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Actor> _actor;
    UpdateHandle _fixedUpdateHandle{this};
    float _ragdollTriggerDistanceSqr = 0;
    bool _isFixedUpdateRegistered = false;
};

}  // namespace fernwick
