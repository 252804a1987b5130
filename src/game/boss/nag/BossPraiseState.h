#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class FightCreator;
class HeadIKModule;
class PlayerActivityMonitor;
class SpeechBubbleService;
class VoicelineModule;
struct VoicelineSoundEntry;

/// The boss pleased with a player who went back to work: a smile, a gesture of praise and a line, and then back to his
/// own evening, the idle timer started afresh.
class BossPraiseState final : public StateBase {
public:
    static void Describe(Schema<BossPraiseState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorBossPraise; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    /// Says a line and shows it in the bubble for as long as the praise lasts.
    void ShowRandomPraisePhrase();

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// A random praise gesture on the upper body; false when he has none.
    bool TryPlayPraiseAnimation(int& hash);
    /// What the bubble shows for the line he says: its words, else one of the phrases, else nothing.
    std::string ResolveBubblePhrase(const VoicelineSoundEntry* entry) const;
    void ResolveBubbleAnchor(Ref<SceneObject>& anchor, Vec3& localOffset) const;

    std::vector<std::string> _praiseAnimations;  ///< Upper-body states of his animator.
    float _praiseBubbleHeight = 1.8f;
    float _praiseBubbleRightOffset = 0.25f;
    Ref<SceneObject> _praiseBubblePoint;  ///< Optional; the offsets are then not used.
    std::vector<std::string> _praisePhrases{"Молодец!", "Вот так держать!", "Отлично работаешь!"};

    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotions;
    Ref<HeadIKModule> _headIK;
    Ref<AttentionModule> _attention;
    Ref<VoicelineModule> _voice;
    Ref<PlayerActivityMonitor> _monitor;
    Ref<SpeechBubbleService> _bubble;
    Ref<FightCreator> _fightCreator;  ///< Optional.

    float _currentPraiseDuration = 0;
};

}  // namespace fernwick
