#include "game/minigames/darts/guest/ActorDartsCollectDroticsState.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
/// Metres about the board's centre that the guest gathers darts from.
constexpr float CollectRadius = 1;
/// Seconds for the darts to fly into the hand.
constexpr float GatherDuration = 0.5f;
constexpr int MostColliders = 32;
}  // namespace

void ActorDartsCollectDroticsState::Describe(Schema<ActorDartsCollectDroticsState>& schema) {
    schema.Extends<IdleStateBase>().Field("collectMask", &ActorDartsCollectDroticsState::collectMask);
}

void ActorDartsCollectDroticsState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotion, _animatorModule);
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _dartsLogic = services.TryResolve<DartsLogic>();
}

bool ActorDartsCollectDroticsState::CanEnter() const { return !_dartsLogic || !_dartsLogic->IsLockedForEvent(); }

Routine ActorDartsCollectDroticsState::StepByStep() {
    Ref<SceneObject> point;
    co_await TakeTypePointOrGoOn(*this, _worldPoints, *_actor, WorldPointType::DartsCollectDrotics, point);
    if (!point) co_return;
    // Kept from the board, he leaves the darts in it and goes on.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotion, *point, *_worldPoints, *_actor, arrived);
    if (!arrived) co_return;

    const int grab = ActorAnimatorFields::States::CLUB_DARTS_GRAB_DROTICS;
    _animatorModule->CrossFadeInFixedTime(grab, Crossfade, true);
    const float duration = _animatorModule->GetStateDuration(grab, Crossfade);

    const Ref<SceneObject> hand = _bodyReferences ? _bodyReferences->HandPointRight() : nullptr;
    std::vector<Ref<Drotic>> darts = FindDarts();
    if (hand && !darts.empty()) {
        std::vector<Vec3> starts;
        starts.reserve(darts.size());
        for (const Ref<Drotic>& dart : darts) {
            // Loosed from the board and carried by the tween, through whatever lies between.
            dart->Unconnect();
            if (const Ref<Pickup> pickup = dart->GetPickup())
                pickup->Arbiter().Claim(this, {.reason = PickupHolding::HeldByActor, .mode = BodyMode::Ghost});
            starts.push_back(dart->Owner().Position());
        }
        // The darts go on into the hand and away even if the guest is called off meanwhile.
        Tweens::Custom(&_actor->Owner(), GatherDuration, [darts, starts, hand](float t) {
            if (!hand) return;
            const float f = Clamp01(t);
            for (size_t k = 0; k < darts.size(); ++k) {
                if (darts[k]) darts[k]->Owner().SetPosition(Lerp(starts[k], hand->Position(), f));
            }
        }).OnComplete([this, darts] {
            for (const Ref<Drotic>& dart : darts) {
                if (dart) PutAway(*dart);
            }
        });
    }
    co_await Seconds(duration);
    StateMachine()->NextActicityState();
}

std::vector<Ref<Drotic>> ActorDartsCollectDroticsState::FindDarts() const {
    std::vector<Ref<Drotic>> darts;
    if (!_dartsLogic) return darts;
    std::array<Ref<Collider>, MostColliders> found;
    const int count = Physics::OverlapSphere(_dartsLogic->Center().Position(), CollectRadius, found, {collectMask});
    for (const Ref<Collider>& collider : std::span(found).first(static_cast<size_t>(count))) {
        const Ref<Drotic> dart = collider->Owner().GetComponentInParent<Drotic>();
        if (!dart) continue;
        // Nothing is taken out of somebody's hand.
        if (const Ref<Pickup> pickup = dart->GetPickup(); pickup && pickup->CheckIsGrabbed()) continue;
        darts.push_back(dart);
    }
    return darts;
}

void ActorDartsCollectDroticsState::PutAway(Drotic& dart) {
    const Ref<Pickup> pickup = dart.GetPickup();
    if (pickup) pickup->Arbiter().Release(this);
    // The pool's go back to it; the club's own darts, which nothing would ever bring back, go back to their shelf.
    if (dart.GetComponent<PickupPoolingItem>() || !pickup || !pickup->SpawnPoint()) {
        dart.Owner().SetActive(false);
    } else {
        pickup->Respawn();
    }
}

void ActorDartsCollectDroticsState::OnEndState() {
    IdleStateBase::OnEndState();
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
