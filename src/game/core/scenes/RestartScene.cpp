/*
 * Exposes a `Restart` method to content, which loads the scene at index 0.
 */
#include "game/core/scenes/RestartScene.h"

#include "engine/scene/Scenes.h"

namespace fernwick {

void RestartScene::Describe(Schema<RestartScene>& schema) { schema.Method("Restart", &RestartScene::Restart); }

void RestartScene::Restart() { Scenes::Load(Scenes::NameAt(0)); }

}  // namespace fernwick
