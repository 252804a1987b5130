#pragma once

#include <memory>

#include "game/actors/voice/VoicelineType.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Actor;
class ActorTalkingState;
class PersistentUpdateService;

/// Brings talking guests together. A guest that starts talking joins whoever talks within a metre of it, or waits
/// for company; two or more then take turns: a question, two to four answers, the next question, while the others
/// listen and look at the speaker. When the talk has run its time it ends with a turn, and everybody moves on.
class ActorConversationLogic final : public Component {
public:
    static void Describe(Schema<ActorConversationLogic>& schema);

    /// One group of guests talking, or one guest waiting for company.
    class Conversation : public std::enable_shared_from_this<Conversation> {
    public:
        static constexpr float DefaultDuration = 10;
        static constexpr int MinAnswersPerBlock = 2;
        static constexpr int MaxAnswersPerBlock = 4;

        bool CanConversate() const { return actors.size() >= 2; }
        void StartDialogue(Actor& initiator);
        void NotifyJoined(Actor& actor);
        void BeginTurn();
        /// A question, or an answer to it.
        VoicelineType NextTurnType();
        void OnTurnComplete();
        void CloseConversation();
        bool IsCurrentSpeaker(const Actor& actor) const { return isActive && _currentSpeaker.Get() == &actor; }
        void HandleSpeakerLeft();
        void Tick(float deltaTime);
        static Ref<ActorTalkingState> GetTalkingState(Actor& actor);

        Vec3 conversationCenter{};
        std::vector<Ref<Actor>> actors;
        float elapsed = 0;
        float duration = DefaultDuration;
        bool hadConversation = false;
        bool isActive = false;

    private:
        int _currentSpeakerIndex = 0;
        Ref<Actor> _currentSpeaker;
        uint32_t _turn = 0;  ///< Counts the turns begun, so that one can tell when the next has begun within it.
        int _answersTarget = 0;
        int _answersGiven = 0;
    };

    void TryCreateConversation(Actor& actor);
    void RemoveFromConversation(Actor& actor);
    bool IsActorInConversation(const Actor& actor) const;
    const std::vector<std::shared_ptr<Conversation>>& Conversations() const { return conversations; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateTick(float deltaTime);

    float conversationDistance = 1;  ///< Metres within which a guest joins another's talk.

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _lateUpdateHandle{this};
    bool _isLateUpdateRegistered = false;
    std::vector<std::shared_ptr<Conversation>> conversations;
};

}  // namespace fernwick
