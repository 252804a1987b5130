/*
 * Thins a thing across its Y and Z axes while its X length stays 1.
 */
#include "game/aquarium/hole/SharkHoleCollider.h"

namespace fernwick {

void SharkHoleCollider::UpdateScale(float scaleStep) {
    const float thickness = Clamp01(scaleStep);
    Owner().SetLocalScale({1, thickness, thickness});
}

}  // namespace fernwick
