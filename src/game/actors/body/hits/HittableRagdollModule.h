#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/actors/framework/ActorModule.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class Actor;
class ActorBone;
class ActorCarryService;
class GrabHistory;
class GripBase;
class Pickup;
class RagdollModule;

/// Makes a guest's own limbs a weapon while the player holds it: every bone becomes a hit source, remembered as the
/// player's, so that swinging one guest into another hurts the other. Let go, the limbs stay dangerous a moment
/// longer, which is what a thrown body needs.
class HittableRagdollModule final : public ActorModule {
public:
    static void Describe(Schema<HittableRagdollModule>& schema);

    void InitializeModule() override;
    void OnBoneGrabbed(GripBase& grip, HandType hand);
    void OnBoneUngrabbed(GripBase& grip);
    void ChangeHittableState(bool state);
    bool IsAllBonesUngrabbed() const;
    bool IsHittable() const { return _currentState; }

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void Listen(bool listen);
    void Grabbed(const Pickup& held);
    void Ungrabbed(const Pickup& released);
    void OnCarryStarted();
    void OnCarryEnded();
    void TagBones(std::string_view tag) const;

    std::string _hittableTag = "HitSource";  ///< What the hit receivers take for a hit source.
    float _hittableTagRemoveDelay = 1.5f;    ///< Seconds after the last hand lets go that the limbs stay hit sources.

    Ref<Actor> _actor;
    Ref<RagdollModule> _ragdollModule;
    Ref<GrabHistory> _grabHistory;
    Ref<ActorCarryService> _carryService;

    std::vector<Ref<ActorBone>> _actorBones;
    std::vector<Ref<Pickup>> _bonePickups;
    Ref<Pickup> _carriedPickup;
    bool _currentState = false;
    Tween _tagRemoval;
};

}  // namespace fernwick
