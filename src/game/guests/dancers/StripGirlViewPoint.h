#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class ActorStripGirlIdleState;
class EyeTarget;

/// A spot before the pole where guests stand to watch the dancer. It follows her show and tells whoever stands here
/// when each routine starts and when she stops, and gives her head to look at.
class StripGirlViewPoint final : public Component {
public:
    static void Describe(Schema<StripGirlViewPoint>& schema);

    bool IsGirlDancing() const { return _isGirlDancing; }
    Ref<EyeTarget> StripGirlEyeTarget();

    Event<> OnStripDanceStarted;
    Event<> OnStripDanceStopped;

private:
    void Start() override;
    void OnDestroy() override;
    Routine Follow();
    void OnDanceStarted();
    void OnDanceStopped();

    Ref<Actor> _stripGirlActor;
    Ref<ActorStripGirlIdleState> stripGirlIdleState;
    bool _isGirlDancing = false;
    Ref<EyeTarget> _stripGirlEyeTarget;
};

}  // namespace fernwick
