/*
 * Opens the task item once enough different actors have been bitten. Initialize listens to the
 * bite detector if there is one, and OnBiteAccepted lists each new actor, whose number is the
 * progress. Without a detector the tally stays empty.
 */
#include "game/aquarium/zone/SharkActorsFeedOpenCondition.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/aquarium/shark/SharkBiteDetector.h"

namespace fernwick {

void SharkActorsFeedOpenCondition::Describe(Schema<SharkActorsFeedOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>().Field("requiredActorsCount",
                                                  &SharkActorsFeedOpenCondition::_requiredActorsCount);
}

float SharkActorsFeedOpenCondition::Progress() const {
    // Asked first, because a condition already completed at Initialize has an empty tally, which
    // would read as 0.
    if (IsCompleted()) return 1;
    if (_requiredActorsCount <= 0) return 0;
    return std::clamp(static_cast<float>(_bittenActors.size()) / static_cast<float>(_requiredActorsCount), 0.0f, 1.0f);
}

void SharkActorsFeedOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _biteDetector = FindComponent<SharkBiteDetector>();
    if (_biteDetector) _biteDetector->OnBiteAccepted.Add(this, &SharkActorsFeedOpenCondition::OnBiteAccepted);
}

void SharkActorsFeedOpenCondition::OnBiteAccepted(RigidBody& body, Collider&) {
    const Ref<Actor> actor = body.Owner().GetComponentInParent<Actor>();
    // Bodies that belong to no actor are passed over, as are actors already listed. With three
    // required, bites on A, B, A and C give 1, 2, 2 and 3, and the last opens the item.
    if (!actor || std::ranges::find(_bittenActors, actor) != _bittenActors.end()) return;
    _bittenActors.push_back(actor);
    NotifyProgressChanged();
    if (static_cast<int>(_bittenActors.size()) < _requiredActorsCount) return;
    Unsubscribe();
    OpenTaskItem();
}

void SharkActorsFeedOpenCondition::Unsubscribe() {
    if (_biteDetector) _biteDetector->OnBiteAccepted.Remove(this, &SharkActorsFeedOpenCondition::OnBiteAccepted);
    // Cleared so that the later call from OnDestroy finds nothing to remove.
    _biteDetector = nullptr;
}

void SharkActorsFeedOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
