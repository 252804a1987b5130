/*
 * Registers the hand that a finger tip belongs to, right by default.
 */
#include "game/grab/buttons/UICollider.h"

namespace fernwick {

void UICollider::Describe(Schema<UICollider>& schema) { schema.Field("hand", &UICollider::_hand); }

}  // namespace fernwick
