/*
 * Settles a guest's character and gaits when the module is initialized and passes the gaits on to
 * the animator. Each gait goes through a setter that stores it and then writes it as an animator
 * parameter, so the stored value and the parameter change together. The character is just stored,
 * for others to read.
 */
#include "game/guests/activities/ActorPersonality.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

using Parameters = ActorAnimatorFields::Parameters;

// An empty pool gives the first value of the kind.
template <class T>
T Draw(const std::vector<T>& pool) {
    // The first value is the one numbered 0: Coward for a character, Default for a gait.
    return pool.empty() ? T{} : Random::Pick(pool);
}

}  // namespace

void ActorPersonality::Describe(Schema<ActorPersonality>& schema) {
    schema.Extends<ActorModule>()
        .Field("isRandomized", &ActorPersonality::_isRandomized)
        .Field("actorCharacter", &ActorPersonality::_actorCharacter)
        .Field("charactersToRandomize", &ActorPersonality::_charactersToRandomize)
        .Field("actorWalkFrontType", &ActorPersonality::_actorWalkFrontType)
        .Field("walkFrontTypes", &ActorPersonality::_walkFrontTypes)
        .Field("actorRunFrontType", &ActorPersonality::_actorRunFrontType)
        .Field("runFrontTypes", &ActorPersonality::_runFrontTypes);
}

// Without an animator the gaits are still drawn and stored, but written nowhere.
void ActorPersonality::Inject(Container& services) { _animatorModule = services.TryResolve<AnimatorModule>(); }

void ActorPersonality::InitializeModule() {
    SetupPersonality();
    SetupWalkFrontType();
    SetupRunFrontType();
}

void ActorPersonality::SetupPersonality() {
    // With the flag off the serialized character stands. With it on and an empty pool, the guest
    // becomes a Coward whatever was set.
    if (_isRandomized) _actorCharacter = Draw(_charactersToRandomize);
}

// Drawn regardless of _isRandomized, so a serialized walk gait is replaced here, by Default if the
// pool is empty. The run gait is treated alike.
void ActorPersonality::SetupWalkFrontType() { SetWalkFrontType(Draw(_walkFrontTypes)); }

void ActorPersonality::SetupRunFrontType() { SetRunFrontType(Draw(_runFrontTypes)); }

void ActorPersonality::SetWalkFrontType(ActorWalkFrontType type) {
    _actorWalkFrontType = type;
    UpdateAnimatorWalkFrontType();
}

void ActorPersonality::SetRunFrontType(ActorRunFrontType type) {
    _actorRunFrontType = type;
    UpdateAnimatorRunFrontType();
}

void ActorPersonality::UpdateAnimatorWalkFrontType() {
    // The parameter is a float that carries the enum's number, Girl being 5.0, so renumbering the
    // enum changes what the animator receives.
    if (_animatorModule) _animatorModule->SetValue(Parameters::WALK_FRONT_TYPE, float(_actorWalkFrontType));
}

void ActorPersonality::UpdateAnimatorRunFrontType() {
    if (_animatorModule) _animatorModule->SetValue(Parameters::RUN_FRONT_TYPE, float(_actorRunFrontType));
}

}  // namespace fernwick
