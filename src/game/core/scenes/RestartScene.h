#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Lets a button go back to the splash.
class RestartScene final : public Component {
public:
    static void Describe(Schema<RestartScene>& schema);

    void Restart();
};

}  // namespace fernwick
