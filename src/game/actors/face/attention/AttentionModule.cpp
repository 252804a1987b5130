/*
 * Chooses what the actor looks at and passes it to the head and, where there are any, the eyes.
 * While the timer is above zero `Tick` only counts it down; after that it gathers the registry's
 * targets of the main kinds and those added by influencers, takes the best by distance and weight,
 * and draws a new period. A live locked target overrides this: `SetTarget`, through which the tick
 * and `ForceLookAt` also go, refuses any other target until `UnlockTarget`.
 */
#include "game/actors/face/attention/AttentionModule.h"

#include <algorithm>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/eyes/EyesModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"

namespace fernwick {
namespace {

bool IsAlive(const Ref<EyeTarget>& target) { return target != nullptr; }

}  // namespace

void AttentionModule::Describe(Schema<AttentionModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("attentionPeriodMin", &AttentionModule::_attentionPeriodMin)
        .Field("attentionPeriodMax", &AttentionModule::_attentionPeriodMax)
        .Field("attentionPeriodMultiplier", &AttentionModule::_attentionPeriodMultiplier)
        .Field("mainEyeTargeTypes", &AttentionModule::_mainEyeTargeTypes)
        .Field("onlyPlayer", &AttentionModule::_onlyPlayer);
}

float AttentionModule::RandomPeriod() const { return Random::Range(_attentionPeriodMin, _attentionPeriodMax); }

void AttentionModule::Inject(Container& services) {
    services.Fill(_headIKModule, _eyeTargets, _persistentUpdateService, _bodyReferences, _actor);
    _eyesModule = services.TryResolve<EyesModule>();
}

void AttentionModule::Awake() { _selfEyeTarget = EyeTarget::FindOwn(_actor->Owner()); }

void AttentionModule::Start() { MakeRoomForTargets(); }

// Room for every target of the club, switched on or not, and all that the others add, and a little more for what they
// add later, so that what comes into view needs no new memory; only a target new to the club may.
void AttentionModule::MakeRoomForTargets() {
    size_t room = _eyeTargets->MostListed();
    // A target in several lists is counted each time, so this can only come out too high.
    for (const auto& [influencer, list] : _additionalTargets) room += list.size();
    // Growing at least twofold keeps reallocations rare: with a capacity of 10, a need of 12
    // reserves 20, and a need of 40 reserves 50.
    if (room > _targets.capacity()) _targets.reserve(std::max(room + room / 4, 2 * _targets.capacity()));
}

void AttentionModule::OnEnable() {
    // Disabling does not clear a lock, so one that is still alive is applied again here. Otherwise
    // the zero timer makes the first tick choose.
    if (IsAlive(_lockedTarget)) {
        ApplyTargetInternal(_lockedTarget);
        _attentionTimer = Locked;
    } else {
        _attentionTimer = 0;
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &AttentionModule::Tick}, _handle,
                                             false);
}

void AttentionModule::OnDisable() {
    SetTarget(nullptr);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle);
}

void AttentionModule::SetOnlyPlayer(bool onlyPlayer) {
    _onlyPlayer = onlyPlayer;
    // Ends the current period, so the next tick chooses again from the main kinds alone instead of
    // finishing a look at an added target.
    if (onlyPlayer) _attentionTimer = -1;
}

void AttentionModule::SetTarget(Ref<EyeTarget> target) {
    // The locked target itself may pass, which only applies it again.
    if (IsAlive(_lockedTarget) && _lockedTarget != target) return;
    ApplyTargetInternal(std::move(target));
}

void AttentionModule::ApplyTargetInternal(Ref<EyeTarget> target) {
    if (!IsAlive(target)) {
        if (_eyesModule) {
            _eyesModule->SetTarget(nullptr);
            _eyesModule->SetTargetLocalOffset(Vec3(0));
        }
        _headIKModule->SetTarget(nullptr);
        _currentTarget = nullptr;
        return;
    }
    if (_eyesModule) {
        _eyesModule->SetTarget(target->Transform());
        // Drawn each time a target is applied, so choosing the same one again still shifts the
        // gaze a little.
        _eyesModule->SetTargetLocalOffset(target->RandomOffset());
    }
    _headIKModule->SetTarget(target->Transform());
    // Moved only now, because the lines above still read through `target`.
    _currentTarget = std::move(target);
}

void AttentionModule::LockTarget(Ref<EyeTarget> target) {
    _lockedTarget = target;
    ApplyTargetInternal(std::move(target));
    _attentionTimer = Locked;
}

void AttentionModule::UnlockTarget() {
    // With no lock to release, a countdown under way is left alone.
    if (!IsAlive(_lockedTarget)) return;
    _lockedTarget = nullptr;
    // The gaze stays where it is until the next tick makes a choice.
    _attentionTimer = 0;
}

void AttentionModule::ForceLookAt(Ref<EyeTarget> target, float duration) {
    SetTarget(std::move(target));
    // A negative duration means an ordinary random period; zero lets the next tick choose again.
    _attentionTimer = duration < 0 ? RandomPeriod() : duration;
}

bool AttentionModule::IsLookingAtType(const TypeMask<EyeTargetType>& types) const {
    return _currentTarget && types.Contains(_currentTarget->EyeTargetType());
}

bool AttentionModule::GetCurrentTargetOrNearestByType(const TypeMask<EyeTargetType>& types, Ref<EyeTarget>& target,
                                                      bool changeTarget, AreaZoneType includedZone) {
    // A current target of a wanted kind is the answer even when another one is nearer.
    if (!includedZone && IsLookingAtType(types)) {
        target = _currentTarget;
        return true;
    }
    std::vector<Ref<EyeTarget>> candidates;
    const std::array masks{types};
    _eyeTargets->GetEyeTargetsByTypes(candidates, masks);
    // An actor that asks for the nearest actor means another one.
    if (_selfEyeTarget) std::erase(candidates, _selfEyeTarget);
    if (candidates.empty()) {
        target = nullptr;
        return false;
    }
    GetNearest(candidates, HeadPosition(), target, includedZone);
    if (changeTarget) SetTarget(target);
    return true;
}

bool AttentionModule::GetNearest(std::span<const Ref<EyeTarget>> list, Vec3 point, Ref<EyeTarget>& target,
                                 AreaZoneType) {
    target = nullptr;
    if (list.empty()) return false;
    float best = std::numeric_limits<float>::max();
    for (const Ref<EyeTarget>& candidate : list) {
        if (!candidate) continue;
        // The weight shortens the distance: a target 4 m away with weight 2 scores 2 and beats one
        // 3 m away with weight 1. On equal scores the earlier in the list wins.
        const float score = Distance(point, candidate->Transform().Position()) / candidate->Weight();
        if (score < best) {
            best = score;
            target = candidate;
        }
    }
    return true;
}

void AttentionModule::SortByDistance(std::vector<Ref<EyeTarget>>& list, Vec3 point) {
    // Ranks by the same score as `GetNearest`, and equal scores keep their order. Null entries are
    // not skipped here, so the list must hold none.
    std::ranges::stable_sort(list, std::less{}, [point](const Ref<EyeTarget>& target) {
        return Distance(point, target->Transform().Position()) / target->Weight();
    });
}

std::vector<Ref<EyeTarget>>& AttentionModule::GetAdditionalTargets(const Object& influencer) {
    const auto found = std::ranges::find(_additionalTargets, influencer.Handle(),
                                         &std::pair<ObjectHandle, std::vector<Ref<EyeTarget>>>::first);
    if (found != _additionalTargets.end()) return found->second;
    // The first request from an influencer makes its list, so adding, removing and clearing need
    // no check that it exists.
    return _additionalTargets.emplace_back(influencer.Handle(), std::vector<Ref<EyeTarget>>{}).second;
}

void AttentionModule::FillWhenChoosing(Delegate<> fill) {
    // Each owner has one filler at most: a second registration replaces the first. The owner must
    // be alive here, as it is dereferenced.
    StopFillingWhenChoosing(*fill.owner.Get());
    _fillers.push_back(std::move(fill));
}

void AttentionModule::StopFillingWhenChoosing(const Object& influencer) {
    std::erase_if(_fillers, [&](const Delegate<>& fill) { return fill.owner == influencer.Handle(); });
}

void AttentionModule::AddAdditionalTargets(const Object& influencer, Ref<EyeTarget> target) {
    std::vector<Ref<EyeTarget>>& list = GetAdditionalTargets(influencer);
    AddOnce(list, std::move(target));
}

void AttentionModule::AddAdditionalTargetsRange(const Object& influencer, std::span<const Ref<EyeTarget>> targets) {
    std::vector<Ref<EyeTarget>>& list = GetAdditionalTargets(influencer);
    // Appends without looking for duplicates; `Tick` drops them when it merges the lists.
    list.insert(list.end(), targets.begin(), targets.end());
}

void AttentionModule::RemoveAdditionalTargets(const Object& influencer, const Ref<EyeTarget>& target) {
    std::vector<Ref<EyeTarget>>& list = GetAdditionalTargets(influencer);
    RemoveOnce(list, target);
}

Vec3 AttentionModule::HeadPosition() const {
    const Ref<SceneObject> head = _bodyReferences->HeadPoint();
    return head ? head->Position() : Owner().Position();
}

void AttentionModule::Tick(float deltaTick) {
    if (_attentionTimer > 0) {
        // A target that is gone or switched off ends the period early: the subtraction below takes
        // the timer to zero or less, and the next tick chooses.
        if (!_currentTarget || !_currentTarget->Owner().IsActive()) _attentionTimer = 0;
        // Nothing raises the coefficient yet, so the countdown runs at its plain rate.
        _attentionPeriodMultiplierCoef = 0;
        // A coefficient of 0 gives a rate of 1 whatever the multiplier; with a multiplier of 3, a
        // coefficient of 0.5 would give 2.
        const float rate = 1 + (_attentionPeriodMultiplier - 1) * Clamp01(_attentionPeriodMultiplierCoef);
        _attentionTimer -= deltaTick * rate;
        return;
    }
    if (!_onlyPlayer) {
        // Runs before room is made and the lists are read, so that what the fillers add counts in
        // this choice. A filler must not register or remove fillers, since that would change the
        // list under this loop.
        for (const Delegate<>& fill : _fillers) {
            if (fill.IsAlive()) fill();
        }
    }
    MakeRoomForTargets();
    const std::array masks{_mainEyeTargeTypes};
    _eyeTargets->GetEyeTargetsByTypes(_targets, masks);
    // Done before the added lists are merged, so an influencer has to leave the actor's own target
    // out itself.
    if (_selfEyeTarget) std::erase(_targets, _selfEyeTarget);
    if (!_onlyPlayer) {
        for (const auto& [influencer, list] : _additionalTargets) {
            for (const Ref<EyeTarget>& target : list) {
                // A list may have been filled some time ago, so targets destroyed or switched off
                // since then are passed over.
                if (target && target->Owner().IsActive()) AddOnce(_targets, target);
            }
        }
    }
    Ref<EyeTarget> nearest;
    GetNearest(_targets, HeadPosition(), nearest);
    // With nothing to look at, `nearest` is null and this clears the gaze, unless a lock holds it;
    // the next try comes a full period later.
    SetTarget(nearest);
    _attentionTimer = RandomPeriod();
}

}  // namespace fernwick
