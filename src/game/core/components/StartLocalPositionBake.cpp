#include "game/core/components/StartLocalPositionBake.h"

namespace fernwick {

void StartLocalPositionBake::Describe(Schema<StartLocalPositionBake>& schema) { schema.NoSettings(); }

// A needless write would keep a body on the object from ever sleeping.
void StartLocalPositionBake::Update() {
    if (Owner().LocalPosition() != _startLocalPos) Owner().SetLocalPosition(_startLocalPos);
}

}  // namespace fernwick
