#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsTargeterBase.h"

namespace fernwick {

struct GrabOptions {
    bool playSound = true;
    bool fromRegrab = false;  ///< Passed on to the grip that is let go to make room.
    bool instant = false;     ///< The item is in the hand when the call returns.
};

/// The player's hand: flies an item in, holds it and lets it go. A held item has no colliders. A rigid one hangs below
/// the attach point; an articulated one is put there after every physics step. One that hangs on a link of something
/// else (a lever, a turntable) stays where it is, solid: the hand pulls it after itself as far as its joint lets it,
/// and lets go once it is left too far behind. Calls for the left hand do nothing.
class HandsGrabber final : public Component {
public:
    static void Describe(Schema<HandsGrabber>& schema);

    /// Raised while the hand still holds what it held before.
    Event<GripBase&, HandType> OnBeginGrab;
    /// The item has arrived.
    Event<GripBase&, HandType> OnEndGrab;
    Event<GripBase&, HandType> OnEndUngrab;

    /// These three count an item that is still on its way.
    bool IsGrabbed() const { return _isGrabbed; }
    Ref<GripBase> GrabbedGrip() const { return _grabbedGrip; }
    Ref<Pickup> GrabbedPickup() const { return _grabbedPickup; }
    /// During the flight, and for as long as an articulated item is held.
    bool PickupInTransition() const { return _lifecycle.IsRunning(); }
    /// Whether the hand holds the item where it stands, on a joint of something else, rather than carrying it.
    static bool IsTethered(const Pickup& pickup);
    Ref<SceneObject> AttachPointRight() const { return _attachPoint; }
    Ref<SceneObject> HandGoalRight() const { return _handsTargeter ? _handsTargeter->HandGoalDefaultRight() : nullptr; }

    void Grab(GripBase* grip, HandType hand, GrabOptions options = {});
    /// Drops what it holds, and takes this by its main grip.
    void Grab(Pickup* pickup, bool instant = false);
    /// The item comes out dynamic and grows to scale 1. With `returnPooledToPool`, one from the pool vanishes instead.
    void Drop(HandType hand = HandType::Right, bool fromRegrab = false, bool returnPooledToPool = false);
    /// Lets go of what the hand holds to make room for `taken` (or for something not yet at hand, when null), drawn
    /// back out of the scenery as one let go with the grab button is.
    void LetGoToTake(const Pickup* taken, HandType hand = HandType::Right, bool fromRegrab = false);
    enum class LetGo { Dropped, Thrown };
    /// Draws an item just let go back towards the eyes, until none of it lies through the scenery, into which the hand
    /// holds it untouchable: one dropped where the hand had reached through a wall, and one about to be thrown that
    /// reaches through one, so that it does not fly on beyond it. What is about to be taken in its place is no scenery.
    void DrawBackFromScenery(const Pickup& pickup, LetGo letGo, const Pickup* taken = nullptr) const;
    /// Seats the held item again, after its pose in the hand has changed.
    void RegrabRight();
    /// Where the item is held, in the world.
    Pose ComputeGripTargetPose(const Pickup& pickup) const { return _attachPoint->WorldPose() * pickup.PoseInHand(); }

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Start() override;
    void Update() override;

    bool Admit(GripBase& grip) const;
    Routine GrabLifecycle(Ref<GripBase> grip, bool instant);
    Routine FlyIn(Ref<Pickup> pickup);
    /// Leads a tethered item, keeping the pose in the hand that it had when it was taken.
    Routine Tow(Ref<Pickup> pickup, std::function<bool()> stillHeld);
    void TakeOverBody(Pickup& pickup);
    void GiveBackBody(Pickup& pickup, bool returnPooledToPool);
    void HangOnAttachPoint(const Pickup& pickup);
    void DrawBack(RigidBody& body, const SceneObject& eye, LetGo letGo) const;

    float FlyProgress(float elapsed) const;
    void StartDropScaleAnimation(SceneObject& target);
    Routine AnimateDropScale(Ref<SceneObject> target);
    void SetHandSolid(bool solid);
    Routine DisableTriggerCollidersRight();

    Ref<SceneObject> _attachPoint;
    Ref<SceneObject> _handColliderRight;  ///< The root of the hand's own colliders.
    Ref<HandsTargeterBase> _handsTargeter;
    Asset<Sound> _grabSound;
    float _flyDuration = 0.25f;  ///< Seconds, for the flight and for growing back after a drop.
    Curve _flyEase = Curve::EaseInOut(0, 0, 1, 1);
    float _towReach = 1.5f;  ///< Metres that a tethered item may be left behind the hand before it lets go.

    Ref<IAudioService> _audioManager;

    Ref<GripBase> _grabbedGrip;
    Ref<Pickup> _grabbedPickup;
    bool _isGrabbed = false;
    int _grabCount = 0;
    std::vector<Ref<Collider>> _collidersRight;
    std::vector<Ref<Collider>> _heldHierarchyColliders;
    Ref<SceneObject> _dropScaleTarget;
    RoutineHandle _lifecycle;
    RoutineHandle _dropScale;
    RoutineHandle _solidTimer;
};

}  // namespace fernwick
