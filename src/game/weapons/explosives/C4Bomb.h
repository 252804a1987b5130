#pragma once

#include "game/weapons/explosives/Explosive.h"

namespace engine {
class Text;
}

namespace fernwick {

class ArticulateActivator;
class GripBase;

/// A bomb with a countdown: pressed, it counts whole seconds down on its display with ever quicker beeps, and at
/// zero it leaves whatever hand holds it and blows, throwing what lies about away from it. It is back where it lay
/// a few seconds later.
class C4Bomb final : public Explosive {
public:
    static void Describe(Schema<C4Bomb>& schema);

    C4Bomb() : Explosive(ObjectPoolType::C4Explosion) {}

    GunType GetGunType() const override { return GunType::Grenade; }
    bool IsExplode() const { return _isExplode; }

    /// Starts the countdown, unless one runs or the bomb is gone.
    void OnPressed();
    void OnUnpressed() {}
    /// A countdown without the click, whatever else runs.
    void Launch();

private:
    void Start() override;
    Routine Countdown();
    void Explode();
    void LetGo() const;
    void ChangeExplodeState(bool state) override;
    Pose BackPose() const override { return StartPose(); }
    void ShowCount(int seconds) const;

    Ref<ArticulateActivator> _button;
    Ref<Text> _counterText;
    int _delayToExplode = 4;  ///< Seconds of countdown.
    float _explodeForce = 0;  ///< Newton seconds given to the bodies about it, and told to their receivers.
    float _explodeActorsForce = 0;
    float _explodeRange = 1;    ///< Metres.
    float _fearReactRange = 1;  ///< Metres.
    LayerMask actorsMask;
    LayerMask dynamicMask;
    Asset<Sound> _clickSound;
    Asset<Sound> _explodeSound;
    Asset<Sound> _countdownSound;
    Ref<GripBase> _gripBase;

    bool _isExplode = false;
};

}  // namespace fernwick
