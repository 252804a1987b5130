#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/routines/Routine.h"
#include "engine/scene/tweens/Ease.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"

namespace fernwick {

class SuckPistollBullet;

/// A toy gun with one suction-cup dart: a press shoots it, and the next pulls it off what it stuck to and flies it
/// home, after which it is loaded again.
class SuckPistoll final : public Component {
public:
    static void Describe(Schema<SuckPistoll>& schema);

    void OnPressed();
    void OnUnpressed() {}
    /// Launches the dart, if it is loaded.
    void Shoot();
    /// Brings the dart home, at once or in a flight at `returnSpeed`. A flight on its way is not begun again.
    void Return(bool immediate);

    bool IsLoaded() const { return _isHaveBullet; }
    bool IsReturning() const { return _returnTweener.IsActive(); }
    Ref<SuckPistollBullet> Bullet() const { return _suckPistollBullet; }

private:
    void Awake() override;
    void Start() override;
    void IgnoreDart(bool ignore);
    Routine ChangeCollision();
    void Load();

    Ref<SuckPistollBullet> _suckPistollBullet;
    float _shootForce = 5;  ///< Newton seconds given to the dart.
    Ref<SceneObject> _firePoint;
    float _returnSpeed = 1;  ///< Metres a second on its way home.
    Ease _returnCurve = Ease::Linear;

    bool _isHaveBullet = true;
    std::vector<Ref<Collider>> _colliders;
    Tween _returnTweener;
    RoutineHandle _changeCollisionCor;
};

/// The suction pistol's button: a press shoots the dart, or calls it back.
class SuckPistollAdapter final : public GadgetTriggerOf<SuckPistoll, &SuckPistoll::OnPressed> {
public:
    static void Describe(Schema<SuckPistollAdapter>& schema);
};

}  // namespace fernwick
