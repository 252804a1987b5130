#pragma once

#include <limits>

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class Actor;
class BodyReferencesModule;
class EyeTargets;
class EyesModule;
class HeadIKModule;

/// Chooses what the actor looks at: every few seconds the nearest eye target seen from its head, where a target's
/// weight divides its distance, and hands it to the head and the eyes. States may lock it on one target, and other
/// components offer more candidates, each in a list of its own.
class AttentionModule final : public ActorModule {
public:
    static void Describe(Schema<AttentionModule>& schema);
    /// The timer's value while a target is locked: it never runs out.
    static constexpr float Locked = std::numeric_limits<float>::max();

    bool OnlyPlayer() const { return _onlyPlayer; }
    /// Set, the extra candidates are left out, and the next tick chooses again at once.
    void SetOnlyPlayer(bool onlyPlayer);
    Ref<EyeTarget> CurrentTarget() const { return _currentTarget; }
    Ref<EyeTarget> LockedTarget() const { return _lockedTarget; }
    float AttentionTimer() const { return _attentionTimer; }

    /// Refused while another target is locked.
    void SetTarget(Ref<EyeTarget> target);
    /// Points the head and the eyes at it, lock or no lock.
    void ApplyTargetInternal(Ref<EyeTarget> target);
    void LockTarget(Ref<EyeTarget> target);
    /// Lets the next tick choose freely. Nothing happens without a lock.
    void UnlockTarget();
    /// Looks at it for that many seconds, or for a random period when negative.
    void ForceLookAt(Ref<EyeTarget> target, float duration = -1);
    /// Holds the present choice for `delay` seconds.
    void UpdateAttentionParams(float delay = 0) { _attentionTimer = delay; }

    bool IsLookingAtType(const TypeMask<EyeTargetType>& types) const;
    /// The present target if it is of these kinds (unless a zone is asked for), or else the nearest of them, which
    /// with `changeTarget` it then looks at.
    bool GetCurrentTargetOrNearestByType(const TypeMask<EyeTargetType>& types, Ref<EyeTarget>& target,
                                         bool changeTarget = true, AreaZoneType includedZone = {});
    /// The one whose distance divided by its weight is least; the first of equals. False for an empty list.
    static bool GetNearest(std::span<const Ref<EyeTarget>> list, Vec3 point, Ref<EyeTarget>& target,
                           AreaZoneType includedZone = {});
    static void SortByDistance(std::vector<Ref<EyeTarget>>& list, Vec3 point);

    void AddAdditionalTargets(const Object& influencer, Ref<EyeTarget> target);
    void AddAdditionalTargetsRange(const Object& influencer, std::span<const Ref<EyeTarget>> targets);
    void RemoveAdditionalTargets(const Object& influencer, const Ref<EyeTarget>& target);
    /// The influencer's own list, for it to clear and fill in place.
    std::vector<Ref<EyeTarget>>& GetAdditionalTargets(const Object& influencer);
    /// Has an influencer fill its list just before each choice, which is the only time that it is read, rather than
    /// keep it up to date in every update. Ends with `StopFillingWhenChoosing`, or when the influencer is destroyed.
    void FillWhenChoosing(Delegate<> fill);
    void StopFillingWhenChoosing(const Object& influencer);
    /// Empties what the others have added, keeping the room for it.
    void ClearTargets() {
        for (auto& [influencer, list] : _additionalTargets) list.clear();
    }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Tick(float deltaTick);
    void MakeRoomForTargets();
    float RandomPeriod() const;
    Vec3 HeadPosition() const;

    float _attentionPeriodMin = 1;  ///< Seconds between two choices.
    float _attentionPeriodMax = 5;
    float _attentionPeriodMultiplier = 3;
    TypeMask<EyeTargetType> _mainEyeTargeTypes;

    Ref<HeadIKModule> _headIKModule;
    Ref<EyesModule> _eyesModule;
    Ref<EyeTargets> _eyeTargets;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<Actor> _actor;

    UpdateHandle _handle{this};
    float _attentionPeriodMultiplierCoef = 0;
    float _attentionTimer = 0;
    std::vector<Ref<EyeTarget>> _targets;
    std::vector<std::pair<ObjectHandle, std::vector<Ref<EyeTarget>>>> _additionalTargets;
    std::vector<Delegate<>> _fillers;  ///< Of the influencers that fill their lists as a choice is made.
    Ref<EyeTarget> _currentTarget;
    Ref<EyeTarget> _lockedTarget;
    bool _onlyPlayer = false;
    Ref<EyeTarget> _selfEyeTarget;
};

}  // namespace fernwick
