#pragma once

#include <span>

#include "engine/base/Ref.h"
#include "game/actors/framework/ActorStates.h"

namespace fernwick {

class Actor;
class EyeTarget;

/// A show's performer whose place the player takes (the DJ, the drummer) walks off to the activity of his list that is
/// `leaveState`, and keeps talking to himself while he is off, so that nobody draws him into a conversation.
void SendPerformerOff(const engine::Ref<Actor>& performer, ActorStates leaveState);
/// Lets him talk with others again and changes him to `returnState`.
void BringPerformerBack(const engine::Ref<Actor>& performer, ActorStates returnState);

/// Turns the attention of every watcher to the target, or away from whatever held it when the target is none.
void SetWatchersTarget(std::span<const engine::Ref<Actor>> watchers, const engine::Ref<EyeTarget>& target);

}  // namespace fernwick
