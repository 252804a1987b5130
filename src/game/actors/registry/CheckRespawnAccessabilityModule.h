#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class AnimatorModule;

/// Whether an actor can be put back at its start point without the player seeing it happen.
class CheckRespawnAccessabilityModule final : public ActorModule {
public:
    static void Describe(Schema<CheckRespawnAccessabilityModule>& schema);

    void InitializeModule() override;
    /// Far enough from the player and, when asked, with the start point behind the player. Before the actor knows its
    /// start point, the start point is taken to be in sight.
    bool CanDoRespawn(bool checkDotWithStartPosition) const;

private:
    void Inject(Container& services) override;
    Routine TakeStartPointRoutine();

    float _detectionRadiusSqr = 4;  ///< Square metres: the player is too near inside this squared distance.

    Ref<Actor> _actor;
    Ref<AnimatorModule> _animatorModule;
    Ref<SceneObject> _mainCameraTransform;
    Ref<SceneObject> _startPointTransform;
};

}  // namespace fernwick
