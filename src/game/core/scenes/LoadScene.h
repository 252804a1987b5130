#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Lets a button or an animation move on to another scene.
class LoadScene final : public Component {
public:
    static void Describe(Schema<LoadScene>& schema);

    void Load() { StartRoutine(LoadRoutine()); }

private:
    Routine LoadRoutine();

    int _sceneID = 0;  ///< The scene's place in config/scenes.
    float _delay = 2;  ///< Seconds of game time before loading starts.
};

}  // namespace fernwick
