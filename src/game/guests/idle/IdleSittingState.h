#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class EmotionsModule;
class HeadIKModule;
class SocketBase;
class Socketable;

/// Sits where it sits, and looks about a little.
class IdleSittingState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleSittingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleSitting; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<EmotionsModule> _emotionsModule;
};

}  // namespace fernwick
