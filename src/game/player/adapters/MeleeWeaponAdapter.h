#pragma once

#include "game/player/adapters/SwingAdapter.h"

namespace fernwick {

class HandsGrabber;
class IBreakable;
class PlayerCamera;

/// Anything that is swung at things, and may itself burst after a few blows.
class MeleeWeaponAdapter final : public SwingAdapter {
public:
    static void Describe(Schema<MeleeWeaponAdapter>& schema);

    void StartAttack() override;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnHit(Vec3 point);

    Ref<IBreakable> _breakable;  ///< Left out, it is the one on this object. Without any it lasts for ever.
    Vec2 _hitAmountTillBreak;    ///< Landed blows that it lasts: from x up to but not including y.
    Vec3 _explosionOffset;       ///< Where it bursts, from the camera.
    float _explosionForce = 3;
    float _explosionRadius = 1;  ///< Metres.

    Ref<HandsGrabber> _handsGrabber;
    Ref<PlayerCamera> _playerCamera;
    int _hitCount = 0;  ///< Never reset: once mended, it breaks on its first blow.
    int _hitAmountRequired = 0;
};

}  // namespace fernwick
