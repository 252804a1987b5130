#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/player/input/touch/ITouchButton.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class Drum;
class DrumDisk;

/// A drum or cymbal of the playable kit that a finger strikes. While it is armed, a press sounds and shakes it,
/// sparks where the finger met it, and tells the game which lane it plays.
class DrumTapSurface final : public Component, public ITouchButton {
public:
    static void Describe(Schema<DrumTapSurface>& schema);

    Event<> OnTapped;
    Event<float> OnAction;
    Event<int> OnPadTapped;

    int LaneIndex() const { return _laneIndex; }
    bool IsArmed() const { return _isArmed; }
    void SetArmed(bool armed) { _isArmed = armed; }

    bool Hovering() const override { return true; }
    bool MustHover() const override { return false; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override;
    void OnPressUp() override {}
    void OnDrag(Vec2) override {}

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    Vec3 PressPoint() const;

    int _laneIndex = 0;
    float _moodDelta = 3;
    float _strength = 0.7f;  ///< How hard a press strikes, 0 to 1.
    Ref<Drum> _drum;
    Ref<DrumDisk> _disk;
    Asset<Sound> _tapSoundOverride;
    Ref<ParticleSystem> _tapEffect;

    Ref<IAudioService> _audioManager;
    bool _isArmed = false;
};

}  // namespace fernwick
