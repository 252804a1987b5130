/*
 * Listens to two input actions from its own document, and on "GameSound" switches the playlist's
 * volume factor between 0 and 1.
 */
#include "game/club/music/GameSoundMuter.h"

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/music/GameSoundLogic.h"

namespace fernwick {

void GameSoundMuter::Describe(Schema<GameSoundMuter>& schema) { schema.Required("actions", &GameSoundMuter::_actions); }

void GameSoundMuter::Inject(Container& services) { services.Fill(_djDesk, _gameSoundLogic); }

void GameSoundMuter::Start() {
    _input.emplace(Assets::Document(_actions), Input::State());
    _input->FindAction("GameSound", true)->Performed.Add(this, &GameSoundMuter::OnGameSoundPressed);
    _input->FindAction("DjSound", true)->Performed.Add(this, &GameSoundMuter::OnDjSoundPressed);
    _input->Enable();
}

// The listeners stay; with the actions off they are never called.
void GameSoundMuter::OnDestroy() {
    // Empty if the object is destroyed before Start has run.
    if (_input) _input->Disable();
}

void GameSoundMuter::OnGameSoundPressed() {
    // The switch begins as on, so the first press mutes. The tracks run on meanwhile, and the
    // second press comes in wherever they have got to.
    gameVolumeState = !gameVolumeState;
    _gameSoundLogic->SetDebugVolume(gameVolumeState ? 1.0f : 0.0f);
}

}  // namespace fernwick
