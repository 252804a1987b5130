#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"
#include "game/spatial/sound/IBilliardItem.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class BilliardLogic;
class GripBase;
class Pickup;

/// A cue from the rack. It tells the table when the player takes it up or puts it down, sparks at the tip when it
/// strikes a ball hard, and can push a ball with a spring-loaded jab.
class BilliardCue final : public Component, public IBilliardItem, public ICollisionListener {
public:
    static void Describe(Schema<BilliardCue>& schema);

    Event<> OnGrabbed;
    Event<> OnReleased;

    bool IsGrabbing() const { return _isGrabbing; }

    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }
    /// While the table's game runs, nobody takes a cue up.
    void SetEventLocked(bool locked);
    /// Slackens the second hand's hold while lining up a stroke.
    void SetAimingJoint(bool aiming);
    /// Pulls the cue's body back by the charge and lets it spring forward.
    void SpringHit();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    void OnMainGrabbed(HandType hand);
    void OnMainReleased(bool regrab);
    void OnSecondGrabbed(HandType hand);
    void OnSecondReleased(bool regrab);
    void SetSecondGripSlack(bool slack);
    Routine SpringHitRoutine();

    // Settings
    Ref<GripBase> _mainGrip;
    Ref<GripBase> _secondGrip;
    Ref<SceneObject> _hitPoint;
    Ref<LineRenderer> _hitLineRenderrer;
    Ref<SceneObject> _aimHitFxTransform;
    Ref<ParticleSystem> _hitFx;
    Ref<SceneObject> _center;
    Ref<SceneObject> _triggerMaxSpringHitPoint;
    Vec2 _hitForceFxLimits{0};    ///< Newton seconds of a tip's blow, mapped to the size of its burst.
    Vec2 _minMaxHitParticles{0};  ///< Fewest and most particles of that burst.
    float _triggerSpringHitDuration = 1;
    float _hitForce = 1;
    Ref<Collider> _mainGrabCollider;

    Ref<BilliardLogic> _billiardLogic;

    Ref<Pickup> _pickup;
    float _springHitCapacity = 0;
    bool _isSpringHitting = false;
    bool _isGrabbing = false;
    bool _active = false;
    RoutineHandle _springHit;
};

}  // namespace fernwick
