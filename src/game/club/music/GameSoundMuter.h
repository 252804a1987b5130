#pragma once

#include "engine/input/actions/InputActionAsset.h"
#include "game/core/Game.h"

namespace fernwick {

class DJDesk;
class GameSoundLogic;

/// Two debug keys: one silences the club's playlist and brings it back at full volume, the other flips a switch kept
/// for the DJ desk. It reads the actions "GameSound" and "DjSound" of its own action document.
class GameSoundMuter final : public Component {
public:
    static void Describe(Schema<GameSoundMuter>& schema);

    void OnGameSoundPressed();
    void OnDjSoundPressed() { djVolumeState = !djVolumeState; }
    bool DjVolumeState() const { return djVolumeState; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;

    std::string _actions;  ///< The address of that document.
    Ref<DJDesk> _djDesk;   ///< Not used.
    Ref<GameSoundLogic> _gameSoundLogic;
    std::optional<InputActionAsset> _input;
    bool djVolumeState = true;  ///< Read by nothing.
    bool gameVolumeState = true;
};

}  // namespace fernwick
