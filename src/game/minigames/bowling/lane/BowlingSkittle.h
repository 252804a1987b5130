#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

class Pickup;

/// A pin of the bowling lane. It tells the lane of every contact with what can knock it over while it is in play, and
/// says whether it still stands: upright enough, and within the lane's check area.
class BowlingSkittle final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<BowlingSkittle>& schema);

    Event<BowlingSkittle&, const Collision&> OnHitted;

    bool IsStanding() const { return isStanding && isInHitArea; }
    bool IsMoving() const;
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<Pickup> GetPickup() const { return _pickup; }

    void ChangePlayAreaState(bool inArea) { isInPlayArea = inArea; }
    void ChangeHitAreaState(bool inArea) { isInHitArea = inArea; }
    void Show(bool immediate);
    void Hide(bool immediate);
    /// Stands while its up axis is within this dot product of world up.
    void CheckForStanding(float standingThreshold);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _scaleTweener.Kill(); }
    void OnCollisionEnter(const Collision& collision) override;
    void ScaleTo(float scale, bool immediate);

    LayerMask detectHitsMask;  ///< What knocks it: balls and pins, never the floor.

    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    bool isStanding = true;
    bool isInHitArea = true;
    bool isInPlayArea = true;
    Tween _scaleTweener;
};

}  // namespace fernwick
