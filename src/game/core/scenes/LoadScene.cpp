/*
 * Waits out a delay and then starts loading a scene asynchronously.
 */
#include "game/core/scenes/LoadScene.h"

#include "engine/scene/Scenes.h"

namespace fernwick {

void LoadScene::Describe(Schema<LoadScene>& schema) {
    schema.Field("sceneID", &LoadScene::_sceneID).Field("delay", &LoadScene::_delay).Method("Load", &LoadScene::Load);
}

Routine LoadScene::LoadRoutine() {
    co_await Seconds(_delay);
    // `_sceneID` is read after the wait, not when `Load` is called.
    Scenes::LoadAsync(Scenes::NameAt(_sceneID));
}

}  // namespace fernwick
