/*
 * Takes a guest to a free place at the stage, lets it react to the band one to three times and
 * sends it on. StepByStep holds the whole course, and its early exits cover a missing place and a
 * failed walk. SupportFor turns a roll into a matching pair of move and voice line, so that the
 * two agree. OnEndState resets the look and releases the place whichever way the routine ended.
 */
#include "game/guests/stage/ActorMusiciansSupportState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
constexpr float MaxSettleSeconds = 2.5f;  ///< At most this long before the first cheer.
constexpr float BodyWeight = 0.05f;
}  // namespace

std::pair<int, VoicelineType> ActorMusiciansSupportState::SupportFor(int roll) {
    using States = ActorAnimatorFields::States;
    // Rolls 0 to 32 applaud, 33 to 65 boo and 66 to 99 cheer: 33, 33 and 34 in 100. Applause and
    // cheer share the positive line, so 67 rolls in 100 are friendly.
    if (roll <= 32) return {States::FANS_APPLAUSE2, VoicelineType::PlayerPerformancePositive};
    if (roll <= 65) return {States::FANS_SHAMING2, VoicelineType::PlayerPerformanceNegative};
    return {States::FANS_SUPPORT, VoicelineType::PlayerPerformancePositive};
}

void ActorMusiciansSupportState::Inject(Container& services) {
    services.Fill(_actorKorral, _locomotion, _worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorMusiciansSupportState::OnStartState() {
    if (_headIKModule) _headIKModule->SetBodyWeight(BodyWeight);
}

Routine ActorMusiciansSupportState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actorKorral;
    const Ref<SceneObject> free = _worldPoints->GetSmartPointByType(&actor, WorldPointType::ScenePerformance);
    // Finding a place does not yet make it the guest's: taking it can also come back empty, and
    // both cases leave by the exit below.
    const Ref<SceneObject> point = free ? _worldPoints->TakePoint(actor, free) : nullptr;
    if (!point) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Kept from the stage's front, the fan does not cheer the band from the back of a crowd, and goes on.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotion, *point, *_worldPoints, actor, arrived);
    if (!arrived) co_return;
    _locomotion->Stop();
    // The random wait keeps guests who arrive together from all starting at the same moment.
    co_await Seconds(Random::Range(0.f, MaxSettleSeconds));

    // The upper bound is left out, as in the roll of 0 to 99 below, so this gives 1, 2 or 3.
    const int supports = Random::Range(1, 4);
    for (int i = 0; i < supports; ++i) {
        const auto [move, line] = SupportFor(Random::Range(0, 100));
        _animatorModule->CrossFadeInFixedTime(move, Crossfade, true);
        // A line that the gate refuses does not cut the cheer short.
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(line);
        co_await Seconds(_animatorModule->GetStateDuration(move, Crossfade));
    }
    StateMachine()->NextActicityState();
}

void ActorMusiciansSupportState::OnEndState() {
    // Negative weights bring back the usual look, undoing the body weight set at the start.
    SetLookWeights(_headIKModule, -1, -1);
    _worldPoints->ReleasePoint(*_actorKorral);
}

}  // namespace fernwick
