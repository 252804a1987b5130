#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/guests/activities/ActorCharacter.h"

namespace fernwick {

class AnimatorModule;

/// A guest's character, which its reactions go by, and the gaits it walks and runs with.
class ActorPersonality final : public ActorModule {
public:
    static void Describe(Schema<ActorPersonality>& schema);

    fernwick::ActorCharacter ActorCharacter() const { return _actorCharacter; }
    ActorWalkFrontType WalkFrontType() const { return _actorWalkFrontType; }
    ActorRunFrontType RunFrontType() const { return _actorRunFrontType; }

    void InitializeModule() override;
    void SetupPersonality();
    void SetupWalkFrontType();
    void SetupRunFrontType();
    void SetCharacter(fernwick::ActorCharacter character) { _actorCharacter = character; }
    void SetWalkFrontType(ActorWalkFrontType type);
    void SetRunFrontType(ActorRunFrontType type);
    void UpdateAnimatorWalkFrontType();
    void UpdateAnimatorRunFrontType();

private:
    void Inject(Container& services) override;

    bool _isRandomized = false;  ///< Draws the character from the pool when the guest starts.
    fernwick::ActorCharacter _actorCharacter = fernwick::ActorCharacter::Coward;
    std::vector<fernwick::ActorCharacter> _charactersToRandomize;
    ActorWalkFrontType _actorWalkFrontType = ActorWalkFrontType::Default;
    std::vector<ActorWalkFrontType> _walkFrontTypes;  ///< The walking styles that it may be given.
    ActorRunFrontType _actorRunFrontType = ActorRunFrontType::Default;
    std::vector<ActorRunFrontType> _runFrontTypes;

    Ref<AnimatorModule> _animatorModule;
};

}  // namespace fernwick
