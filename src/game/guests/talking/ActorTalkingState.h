#pragma once

#include <functional>

#include "game/actors/voice/VoicelineType.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorConversationLogic;
class AnimatorEventListener;
class AnimatorModule;
class BodyReferencesModule;
class Cigarette;
class HeadIKModule;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;
class PickupPoolingItem;
class VoicelineModule;

/// What a guest holds while it talks.
enum class HoldingItemType { None = 0, Bottle = 1, Cigarette = 2 };

/// A guest's side of a conversation: it stands at its place and looks for company, sipping or smoking now and then
/// while it waits; once somebody joins, the conversation gives it its turns to speak and to listen, and when the talk
/// is over it moves on. A guest that holds the talk goes on talking alone and joins nobody.
class ActorTalkingState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorTalkingState>& schema);

    static constexpr float TurnFallbackMargin = 0.5f;  ///< Seconds after the line before the turn ends anyway.
    static constexpr float DefaultTurnDuration = 2.5f;
    static constexpr float ConversationHeadWeight = 0.1f;

    ActorStates StateID() const override { return ActorStates::Talking; }
    bool UseStepByStep() const override { return true; }
    float ConversationDuration() const { return _conversationDuration; }

    /// Speaks one turn and calls `onComplete` once when it is over.
    void SpeakTurn(VoicelineType type, Delegate<> onComplete);
    /// Looks at the partner's head; with none, looks about freely again.
    void LookAtActor(const Ref<Actor>& target);
    void ListenAnimation(float& duration);
    void Listen();
    void TalkAnimation(float& duration);
    bool IsTurnActive() const { return _turnActive; }

    bool HoldTalking = false;  ///< Talks alone in a loop instead of joining a conversation.

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    Routine StepByStep() override;
    void OnEndState() override;
    void CompleteTurn();
    void HandleVoicelineStopped() { CompleteTurn(); }
    void StartSoloAnimation();
    void AdvanceSoloPhase();
    void LightCigarette();
    void OnSmoke(int value);
    void OnSmokePuff();

    float _conversationDuration = 10;  ///< Seconds of talk before the group parts.
    HoldingItemType _holdingItemType = HoldingItemType::None;
    Ref<SceneObject> _bottlePoint;  ///< The hand point that holds the drink.
    PickupTypes _bottlePoolType;
    Ref<SceneObject> _cigarettePoint;  ///< The hand point that holds the cigarette.
    PickupTypes _cigarettePoolType;

    Ref<PickupHoldModule> pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorConversationLogic> _conversationLogic;
    Ref<VoicelineModule> _voiceline;
    Ref<BodyReferencesModule> bodyReferencesModule;
    Ref<class ActorWorldPoints> _worldPoints;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ObjectPooler> objectPooler;

    bool _isSolo = true;
    bool _wasInConversation = false;
    float _soloIdleTimer = 0;
    int _soloAnimPhase = 0;
    float _soloAnimDuration = 0;
    Delegate<> _turnComplete;  ///< Dead once its talk has gone.
    bool _turnActive = false;
    float _turnTimer = 0;
    float _turnFallback = 0;
    Ref<PickupPoolingItem> _heldItem;
    Ref<Cigarette> _cigarette;  ///< In the hand, while the state has it.
    Ref<ParticlesPool> _smokeFxPool;
};

}  // namespace fernwick
