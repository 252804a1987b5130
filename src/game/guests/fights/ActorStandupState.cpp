#include "game/guests/fights/ActorStandupState.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {
namespace {

constexpr float GroundSearchDistance = 2.0f;   ///< Metres from where the body lay to the floor it gets up on.
constexpr float GlideToGroundDuration = 0.5f;  ///< Seconds.
/// Metres from where the body lay to the floor beyond which it lay on something, and gets up off it towards the floor.
constexpr float OffTheFloorDistance = 0.3f;
/// Metres above where the body lay that the floor it gets up on may lie: up a step, never through what hangs over it.
constexpr float HighestStepUp = 0.5f;
/// Metres beneath where the body lay within which it looks for the floor to come down on when none is near.
constexpr float DeepestFall = 10.0f;

/// The walkable ground that a body gets up on from where it lay: near it, and not over its head. A body that hangs
/// high, as one that balloons hold up under the hall's ceiling, is nearer the top of the ceiling than the floor, and
/// the ground there is walkable and leads nowhere; it comes down to the floor beneath it instead.
std::optional<NavPoint> GroundToGetUpOn(Vec3 lay) {
    const auto isBelow = [&](const NavPoint& ground) { return ground.position.y <= lay.y + HighestStepUp; };
    std::optional<NavPoint> ground = Navigation::Nearest(lay, {.maxDistance = GroundSearchDistance});
    if (ground && isBelow(*ground)) return ground;
    const std::optional<RaycastHit> beneath =
        Physics::Raycast({lay, Vector::Down}, DeepestFall, {LimbScenery(), Triggers::Ignore});
    if (!beneath) return std::nullopt;
    ground = Navigation::Nearest(beneath->point, {.maxDistance = GroundSearchDistance});
    return ground && isBelow(*ground) ? ground : std::nullopt;
}

}  // namespace

void ActorStandupState::Describe(Schema<ActorStandupState>& schema) {
    schema.Extends<StateBase>().Field("standupAnimDuration", &ActorStandupState::_standupAnimDuration);
}

void ActorStandupState::Inject(Container& services) {
    services.Fill(_actor, _animatorModule, _ragdollModule);
    _attentionModule = services.TryResolve<AttentionModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _personalityReaction = services.TryResolve<IPersonalityReaction>();
}

void ActorStandupState::OnStartState() {
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

void ActorStandupState::OnEndState() {
    // Knocked down again on its way up, it is the ragdoll's again.
    _glideToGround.Kill();
    if (_attentionModule) _attentionModule->SetEnabled(true);
}

Routine ActorStandupState::StepByStep() {
    using States = ActorAnimatorFields::States;
    constexpr float Crossfade = 0.2f;
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad);
    // The hips face the floor when the guest lies on its front.
    const Ref<RigidBody> hips = _ragdollModule->DovrelMixer()->RootBoneRb();
    const bool faceDown = hips && hips->Owner().Forward().y < 0;
    GetUpOnTheGround(faceDown);
    _animatorModule->Play(faceDown ? States::STAND_UP_FRONT : States::STAND_UP_BACK);
    co_await Seconds(Crossfade);
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    co_await Seconds(_standupAnimDuration - Crossfade);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await Seconds(Crossfade);
    const bool isPlayerCaused = _actor->GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout);
    if (_personalityReaction) {
        _personalityReaction->Reaction(false, isPlayerCaused, false, true);
    } else if (const Ref<StateBase> first = StateMachine()->FirstState()) {
        StateMachine()->ChangeState(*first);
    }
}

void ActorStandupState::GetUpOnTheGround(bool faceDown) {
    // The body follows the hips while it lies, so one that fell on a sofa, a table or a stair is as high as they are;
    // it walks on at the height it gets up at, so it gets up on the nearest walkable floor.
    SceneObject& body = _actor->MoveableTransform();
    const std::optional<NavPoint> ground = GroundToGetUpOn(body.Position());
    if (!ground) return;
    // The clips lay the legs out along the floor from the hips, behind the body on its back and before it on its front,
    // whichever way the hips pointed as it lay. Off a booth they would go through its back and the wall behind it,
    // where the limbs would stay if it were knocked down again on its way up: they go towards the floor instead.
    const Vec3 towards = Flat(ground->position - body.Position());
    if (Length(towards) > OffTheFloorDistance) body.SetRotation(LookRotation(faceDown ? towards : -towards));
    _glideToGround = Tweens::Move(body, ground->position, GlideToGroundDuration);
}

}  // namespace fernwick
