#pragma once

#include <memory>

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"

namespace engine {
class ColorGradePass;
}

namespace fernwick {

class GamePauseService;

/// The trip: for some ten seconds the club's colours run hot and swim round the hue circle, the picture is drawn a
/// little coarser, and the whole game slows to half speed before it all comes back. One to a scene; the toadstool
/// starts it.
///
/// A pause wins over it: while the game is paused it leaves the clock alone. Removed during a trip, it puts the
/// picture and the clock back as they were.
class LSDEffect final : public Component {
public:
    static void Describe(Schema<LSDEffect>& schema);

    /// The one made last, or null.
    static LSDEffect* Instance() { return _instance; }

    /// Starts the trip again from the beginning; the parent is not used.
    void StartEffect(Ref<SceneObject> soundParent = nullptr);
    /// One strength of the effect, 0 to 1.
    void UpdateValues(float normalized);

    bool IsRunning() const { return _effect.IsRunning(); }
    const engine::ColorGradePass& Grade() const { return *_renderFeature; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    void SetPassActive(bool active);
    Routine Effect();

    float _beginDuration = 1;  ///< Seconds of game time to full strength.
    float _endDuration = 9;    ///< Seconds of game time back to none.
    float _contrastMin = 1;
    float _contrastMax = 1;  ///< At full strength; 1 leaves the contrast.
    float _saturationMin = 1;
    float _saturationMax = 1;  ///< At full strength; 1 leaves the colour.
    float _hueSpeed = 1;       ///< Radians a second, of the swing of the hue.
    float _timeScale = 0.5f;   ///< The game's speed at full strength.
    Asset<Sound> _sound;       ///< Not used.

    Ref<GamePauseService> _pause;
    std::unique_ptr<engine::ColorGradePass> _renderFeature;
    RoutineHandle _effect;
    bool _isPassActive = false;
    bool _slowsClock = false;  ///< The trip has set the game's speed below 1 and not yet given it back.
    float _renderScaleBefore = 1;

    inline static LSDEffect* _instance = nullptr;
};

}  // namespace fernwick
