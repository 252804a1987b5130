#include "game/guests/activities/ActorKorralStateAnimation.h"

namespace fernwick {

void ActorKorralStateAnimation::Describe(Schema<ActorKorralStateAnimation>& schema) {
    schema.Field("state", &ActorKorralStateAnimation::_state);
}

}  // namespace fernwick
