/*
 * Groups guests who stand close together into talks and passes the turn to speak around the group.
 * A guest enters through TryCreateConversation, which joins a nearby group or opens one that
 * waits; the second member starts the dialogue. BeginTurn then hands the speaker a callback, the
 * speaker's state calls it when the turn is over, and OnTurnComplete begins the next turn or
 * closes the talk. LateTick just adds up the time. RemoveFromConversation has to follow when a
 * guest stops talking, as it also sweeps out finished groups.
 */
#include "game/guests/talking/ActorConversationLogic.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/guests/talking/ActorTalkingState.h"

namespace fernwick {
namespace {

// The distance test and the centre both measure from here, so positions compare like with like:
// the animator's object where there is one, the actor's own otherwise.
Vec3 PositionOf(const Actor& actor) {
    const Ref<AnimatorModule> animator = actor.GetModule<AnimatorModule>();
    return animator ? animator->Owner().Position() : actor.Owner().Position();
}

}  // namespace

using Conversation = ActorConversationLogic::Conversation;

void ActorConversationLogic::Describe(Schema<ActorConversationLogic>& schema) {
    schema.Field("conversationDistance", &ActorConversationLogic::conversationDistance);
}

void ActorConversationLogic::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void ActorConversationLogic::OnEnable() {
    // The flag keeps a second enable from registering another tick, and lets OnDisable skip a
    // handle that was not registered.
    if (std::exchange(_isLateUpdateRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &ActorConversationLogic::LateTick},
                                             _lateUpdateHandle, false);
}

void ActorConversationLogic::OnDisable() {
    if (!std::exchange(_isLateUpdateRegistered, false)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
}

void ActorConversationLogic::LateTick(float deltaTime) {
    for (const auto& conversation : conversations) conversation->Tick(deltaTime);
}

void ActorConversationLogic::TryCreateConversation(Actor& actor) {
    const Vec3 position = PositionOf(actor);
    for (const auto& conversation : conversations) {
        for (const Ref<Actor>& member : conversation->actors) {
            // The limit is exclusive: with the default of 1, a guest 0.99 away joins and one
            // exactly 1 away does not. The first member found in range decides the group, even if
            // another group has someone nearer.
            if (!member || Distance(PositionOf(*member), position) >= conversationDistance) continue;
            conversation->actors.push_back(actor);
            // The centre is the mean of the members' positions, newcomer included: guests at x = 0
            // and x = 0.8 give x = 0.4.
            Vec3 sum{};
            for (const Ref<Actor>& each : conversation->actors) sum += PositionOf(*each);
            conversation->conversationCenter = sum / float(conversation->actors.size());
            if (conversation->actors.size() == 2) {
                conversation->StartDialogue(actor);
            } else {
                conversation->NotifyJoined(actor);
            }
            // The push_back may have moved the list being walked, so both loops must end here.
            return;
        }
    }
    // BeginTurn calls shared_from_this, which needs the talk to be owned by a shared_ptr.
    auto opened = std::make_shared<Conversation>();
    opened->conversationCenter = position;
    opened->actors.push_back(actor);
    conversations.push_back(std::move(opened));
}

void ActorConversationLogic::RemoveFromConversation(Actor& actor) {
    for (const auto& conversation : conversations) {
        const auto found = std::ranges::find(conversation->actors, &actor, &Ref<Actor>::Get);
        if (found == conversation->actors.end()) continue;
        const bool wasSpeaking = conversation->IsCurrentSpeaker(actor);
        conversation->actors.erase(found);
        if (wasSpeaking) conversation->HandleSpeakerLeft();
    }
    // A lone guest who has not talked yet is kept, still waiting for company. The one left over
    // from a pair loses its group, and a list emptied by CloseConversation goes too.
    std::erase_if(conversations, [](const auto& conversation) {
        const size_t members = conversation->actors.size();
        return !(members >= 2 || (members == 1 && !conversation->hadConversation));
    });
}

bool ActorConversationLogic::IsActorInConversation(const Actor& actor) const {
    for (const auto& conversation : conversations) {
        if (Contains(conversation->actors, &actor, &Ref<Actor>::Get)) {
            // A guest waiting alone is listed but gets false, which leaves its talking state on
            // its solo idles.
            return conversation->CanConversate();
        }
    }
    return false;
}

void Conversation::StartDialogue(Actor& initiator) {
    elapsed = 0;
    _answersTarget = 0;
    _answersGiven = 0;
    hadConversation = true;
    isActive = true;
    const auto found = std::ranges::find(actors, &initiator, &Ref<Actor>::Get);
    _currentSpeakerIndex = found != actors.end() ? int(found - actors.begin()) : 0;
    const Ref<ActorTalkingState> talking = GetTalkingState(*actors[_currentSpeakerIndex]);
    duration = talking ? talking->ConversationDuration() : DefaultDuration;
    BeginTurn();
}

void Conversation::NotifyJoined(Actor& actor) {
    if (!isActive) return;
    if (const Ref<ActorTalkingState> talking = GetTalkingState(actor)) {
        talking->Listen();
        talking->LookAtActor(_currentSpeaker);
    }
}

void Conversation::BeginTurn() {
    if (!isActive || !CanConversate()) return;
    const int count = int(actors.size());
    // Wraps the index after the last member: when number 2 of three has spoken, 3 % 3 gives the
    // turn to number 0.
    _currentSpeakerIndex %= count;
    _currentSpeaker = actors[_currentSpeakerIndex];
    const VoicelineType turnType = NextTurnType();
    const Ref<Actor> listener = actors[(_currentSpeakerIndex + 1) % count];
    const Ref<Actor> speaker = _currentSpeaker;
    // A turn that ends at once begins the next one, or closes the talk and empties the list: this turn is over then.
    const uint32_t turn = ++_turn;
    for (size_t i = 0; i < actors.size() && turn == _turn; ++i) {
        const Ref<Actor> member = actors[i];
        const Ref<ActorTalkingState> talking = member ? GetTalkingState(*member) : nullptr;
        if (!talking) continue;
        if (member == speaker) {
            talking->LookAtActor(listener);
            // The talk outlives its list entry for as long as its speaker may still finish.
            talking->SpeakTurn(turnType, {shared_from_this(), &Conversation::OnTurnComplete});
        } else {
            talking->Listen();
            talking->LookAtActor(speaker);
        }
    }
}

VoicelineType Conversation::NextTurnType() {
    // With a target of 3, the count goes 1, 2, 3 over three answers; then 3 < 3 fails, and a new
    // question draws the next target. Both start at 0, so a talk opens with a question.
    if (_answersGiven < _answersTarget) {
        ++_answersGiven;
        return VoicelineType::ConversationAnswer;
    }
    _answersGiven = 0;
    _answersTarget = Random::Range(MinAnswersPerBlock, MaxAnswersPerBlock + 1);
    return VoicelineType::ConversationQuestion;
}

void Conversation::OnTurnComplete() {
    if (!isActive) return;
    // Time is checked between turns, so a talk overruns rather than cutting a line short: with a
    // duration of 10, a turn ending at 9.5 is still followed by a whole one.
    if (!CanConversate() || elapsed >= duration) return CloseConversation();
    ++_currentSpeakerIndex;
    BeginTurn();
}

void Conversation::CloseConversation() {
    _currentSpeaker = nullptr;
    isActive = false;
    // The list is emptied before the members move on, so a RemoveFromConversation made as their
    // states end finds nobody here and begins no new turn.
    const std::vector<Ref<Actor>> members = std::exchange(actors, {});
    for (const Ref<Actor>& member : members) {
        if (!member) continue;
        if (const Ref<StateMachineModule> machine = member->GetModule<StateMachineModule>()) {
            machine->NextActicityState();
        }
    }
}

void Conversation::HandleSpeakerLeft() {
    // The index is not advanced: when B of A, B, C leaves, C has slid into slot 1 and speaks next.
    if (isActive && CanConversate()) BeginTurn();
}

void Conversation::Tick(float deltaTime) {
    if (isActive && CanConversate()) elapsed += deltaTime;
}

Ref<ActorTalkingState> Conversation::GetTalkingState(Actor& actor) {
    // Null means the guest has no state machine or no such state; callers then leave it out of the
    // turn or use the default duration.
    const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>();
    return machine ? machine->GetStateById(int(ActorStates::Talking)).As<ActorTalkingState>() : nullptr;
}

}  // namespace fernwick
