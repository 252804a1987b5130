#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class HandsGrabber;
class Pickup;

/// Keeps the hands where they can work. They reach further than the player's body does, so without this an item that
/// is let go next to a wall would come out on its other side: they are drawn back from a wall, and what they hold stops
/// at whatever solid it would pass into, a wall, a bin or somebody's face. And looking steeply down, the hands, which
/// turn with the view, would bring what they hold in under the chin, inside the player: they follow the look down only
/// as far as keeps a thing carried out in front of the body, over what the player looks down at.
class HandClearance final : public Component {
public:
    static void Describe(Schema<HandClearance>& schema);

private:
    void Start() override;
    void Update() override;

    /// Degrees that the hands must turn up from the view for the held item to stay clear of the body, where it will be
    /// once it has come into the hand, with the hands drawn back from a wall by `handsBack`.
    float LiftFor(const Pickup& held, const SceneObject& camera, Vec3 handsBack) const;
    /// Metres that the held item must come nearer the eyes, as measured along the view, to stop at what it meets.
    float HeldRetreat(const Pickup& held, const SceneObject& camera) const;
    /// The same for the box of the item or of one of its parts, probed from this point.
    float ProbedRetreat(const Pickup& held, Vec3 from, const Bounds& bounds) const;
    /// The way from the eyes to the middle of the held item, in the camera's space, as it would be with the hands not
    /// drawn back: the way they are drawn back, towards the eyes.
    Vec3 EyeLineTo(const Pickup& held, const SceneObject& camera) const;
    Ref<Pickup> HeldPickup() const;
    bool IsHeldOut(const Pickup& held) const;

    LayerMask _obstacles;
    Vec3 _probeOrigin;          ///< Metres from the camera; the probe must start inside the player's capsule.
    float _probeRadius = 0.1f;  ///< Metres.
    float _reach = 0.5f;        ///< Metres of room that the hands need.
    float _returnSpeed = 1.5f;  ///< Metres a second. Drawing back takes no time.
    /// What a held item stops at: these, and the bodies that stand still on the layers that the hands stop at, as the
    /// wheelie bin does; a thing carried, the walls and furniture of those layers too. Tools are meant to meet the
    /// walls and floors that they work on, and the hands keep them from reaching through.
    LayerMask _heldObstacles;
    float _heldProbeRadius = 0.15f;  ///< Metres, at the most: a held item is probed as a ball no wider than itself.
    /// Metres that a held item keeps from the player's body, and the body's own radius when it has no capsule.
    float _bodyRoom = 0.05f;
    float _bodyRadius = 0.28f;
    float _chin = 0.25f;           ///< Metres below the eyes where the body begins.
    float _liftReturnSpeed = 180;  ///< Degrees a second. Lifting takes no time.
    /// Things that are carried, to be put down or binned, rather than worked with: looking down, the hands hold them
    /// out in front. A tool, a gun or a pan held over a basket turns with the view all the way, for its business end to
    /// go where the player looks, and a drink goes to the mouth.
    std::vector<PickupTypes> _heldOut;
    /// Degrees that the hands turn to the left and up by touch while they hold one of `_touchTurned`, tools carried so
    /// low that the buttons would cover them.
    Vec2 _touchTurn;
    std::vector<PickupTypes> _touchTurned;

    Ref<HandsGrabber> _grabber;
    float _retreat = 0;
    float _heldRetreat = 0;
    Vec3 _eyeLine = Vector::Forward;  ///< In the camera's space: see `EyeLineTo`. Straight ahead with nothing held.
    float _lift = 0;  ///< Degrees that the hands are turned up from the view, to keep what they hold out of the body.
};

}  // namespace fernwick
