#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Hosts routines that must go on for as long as the scene does, whatever becomes of the object that started them.
class CoroutineRunner final : public Component {
public:
    static void Describe(Schema<CoroutineRunner>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
