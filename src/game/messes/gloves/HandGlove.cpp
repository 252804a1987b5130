/*
 * Lets a glove be taken up, worn and pulled off again. A grab, or a touch by the matching hand
 * while the glove is held, leads to Equip, which hangs it on _wornParent, claims the pickup and
 * poses its joints like the hand's; Step repeats that pose before each render. A grab with nothing
 * starts a pull on the glove put on last. Step then moves and stretches the cuff along its line
 * and calls UnEquip once the pull is long enough, while a pull that falls short ends in EndSlap.
 */
#include "game/messes/gloves/HandGlove.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/rig/HandColliderHumanoid.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/systems/InteractionInputSystem.h"

namespace fernwick {
namespace {

using Self = HandGlove;

constexpr float DropDelay = 0.01f;   ///< Seconds before the hand lets go of a glove that it has put on.
constexpr float SlapReturn = 0.3f;   ///< Seconds for the cuff to spring back.
constexpr float PoseReturn = 0.2f;   ///< Seconds for the fingers to go limp again.
constexpr float PullLength = 0.65f;  ///< Seconds that one pull at the cuff lasts.

// Shared by all gloves. UnEquip leaves it set, so LastEquipped checks that the glove is still worn
// before handing it out.
Ref<HandGlove> lastEquipped;

}  // namespace

void HandGlove::Describe(Schema<HandGlove>& schema) {
    schema.Required("handType", &Self::_handType)
        .Required("childJoints", &Self::_childJoints)
        .Required("targetJoints", &Self::_targetJoints)
        .Required("collidersObject", &Self::_collidersObject)
        .Field("correctHandGrip", &Self::_correctHandGrip)
        .Field("otherHandGrip", &Self::_otherHandGrip)
        .Field("slapHandGrip", &Self::_slapHandGrip)
        .Required("slapPoint", &Self::_slapPoint)
        .Required("slapDefaultPoint", &Self::_slapDefaultPoint)
        .Required("slapExitPoint", &Self::_slapExitPoint)
        .Required("slapScalePoint", &Self::_slapScalePoint)
        .Field("unequipDistance", &Self::_unequipDistance)
        .Field("slapScaleMultiplier", &Self::_slapScaleMultiplier)
        .Field("unequipDelay", &Self::_unequipDelay)
        .Required("wornParent", &Self::_wornParent)
        .Field("handAffectable", &Self::_handAffectable)
        .Field("pullClip", &Self::_pullClip);
}

Ref<HandGlove> HandGlove::LastEquipped() { return lastEquipped && lastEquipped->IsEquipped() ? lastEquipped : nullptr; }

void HandGlove::Inject(Container& services) {
    services.Fill(_handsGrabber, _updates);
    _input = services.TryResolve<InteractionInputSystem>();
    _animator = services.TryResolve<PlayerAnimatorService>();
}

void HandGlove::Awake() {
    // Joints are paired by index, so lists of different lengths would leave bones without a
    // partner or read past the end.
    if (_childJoints.size() != _targetJoints.size())
        throw std::invalid_argument(Owner().Name() + ": a glove needs as many bones as the hand that it follows");
    // Remembers the limp pose before any hand has bent the fingers; ResetToDefaultPose returns to
    // it.
    for (const Ref<SceneObject>& joint : _childJoints) _defaultPoses.push_back(joint->LocalPose());
    _pickup = GetComponent<Pickup>();
    if (_slapHandGrip) _slapHandGrip->Owner().SetActive(false);
    // _unequipDistance is a share of the cuff's path: points 0.1 apart and a share of 0.8 give a
    // threshold of 0.08. Step clamps the pull to the path's length and asks for more than the
    // threshold, so under an unscaled parent a share of 1 would never let the glove off.
    _slapMoveDistance = Distance(_slapDefaultPoint->Position(), _slapExitPoint->Position()) * _unequipDistance;
}

void HandGlove::OnEnable() {
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnBeginGrab, &Self::OnBeginGrab);
    if (_input) {
        ListenWhileEnabled(_input, &InteractionInputSystem::OnGrabWithNothing, [this] {
            // Each glove hears the empty grab, but only the one put on last answers, so one grab
            // never pulls at two gloves.
            if (LastEquipped().Get() == this) BeginSlap();
        });
    }
    _updates->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &Self::Step}, _updateHandle, true);
}

void HandGlove::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::BeforeRender, _updateHandle); }

void HandGlove::OnDestroy() { _scaleTween.Kill(); }

// The one hand that grabs puts either glove on the hand that it was made for.
void HandGlove::OnBeginGrab(GripBase& grip, HandType) {
    if (grip.GetPickup().Get() != _pickup.Get() || _isEquipped) return;
    ChangeGrip(true);
    Equip();
}

// A glove lying loose is not put on by a touch: it must be held, and the hand it meets must be of
// its own type.
void HandGlove::OnCollisionEnter(const Collision& collision) {
    if (_isEquipped || !_pickup->CheckIsGrabbed()) return;
    const Ref<HandColliderHumanoid> hand = collision.OtherObject().GetComponentInParent<HandColliderHumanoid>();
    if (hand && hand->GetHandType() == _handType) Equip();
}

// Leaves one of the two grips active, and does not switch a grip that is already right. Equip
// turns both off straight afterwards, unless the unequip delay refuses it.
void HandGlove::ChangeGrip(bool correctHand) {
    if (_correctHandGrip && _correctHandGrip->Owner().IsActiveSelf() != correctHand)
        _correctHandGrip->Owner().SetActive(correctHand);
    if (_otherHandGrip && _otherHandGrip->Owner().IsActiveSelf() == correctHand)
        _otherHandGrip->Owner().SetActive(!correctHand);
}

void HandGlove::Equip() {
    // The delay keeps a glove that has just been pulled off from going straight back on at the
    // next grab or touch.
    if (_currentUnequipDelay > 0 || _isEquipped) return;
    _pickup->OutlineHide(true);
    _pickup->SetIsAttractable(false);
    _pickup->SetStopUpdateKinematikness(true);
    _isEquipped = true;
    // The colliders, the grips, the liquid blocker entry and the claim on the body are all set the
    // other way in UnEquip, so a change to one side needs its match on the other.
    _collidersObject->SetActive(false);
    if (_correctHandGrip) _correctHandGrip->Owner().SetActive(false);
    if (_otherHandGrip) _otherHandGrip->Owner().SetActive(false);
    if (_slapHandGrip) _slapHandGrip->Owner().SetActive(true);
    lastEquipped = *this;
    if (_handAffectable) _handAffectable->LiquidBlockers().push_back(this);
    WearOnHand();
    OnEquipped();
    // The hand had begun to take it; once it lets go, the glove stays on.
    _wearDelay = Tweens::DelayedCall(this, DropDelay, [this] {
        // Drops only if the hand still holds this glove, so that something else grabbed in the
        // meantime is not let go.
        if (_handsGrabber->GrabbedPickup().Get() == _pickup.Get()) _handsGrabber->Drop(HandType::Right);
        // Worn a second time because the drop may change the parent or the body that the first
        // call had set.
        if (_isEquipped) WearOnHand();
    });
}

void HandGlove::WearOnHand() {
    Owner().SetParent(_wornParent.Get(), Keep::WorldPose);
    // An empty local pose puts the glove exactly on its worn parent, whatever world pose it was
    // brought in with.
    Owner().SetLocalPose({});
    _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Ghost});
    OnUpdateHandsPose();
}

void HandGlove::UnEquip() {
    _currentUnequipDelay = _unequipDelay;
    // Pulled off, the pull's clip lets the hand go: its end would otherwise hold the hand back for good.
    if (_isSlapHeld && _animator && _pullClip) _animator->StopActionAnimation();
    // This handle holds either the drop after putting on or the end of a pull. Stopped here,
    // EndSlap cannot run later on a glove that is already off.
    _wearDelay.Kill();
    _pickup->SetIsAttractable(true);
    _pickup->SetStopUpdateKinematikness(false);
    // Keeps the world pose, so the loose glove starts from where it was on the hand.
    Owner().SetParent(nullptr, Keep::WorldPose);
    _pickup->Arbiter().Release(this);
    _isEquipped = false;
    _isSlapHeld = false;
    _collidersObject->SetActive(true);
    if (_correctHandGrip) _correctHandGrip->Owner().SetActive(true);
    if (_otherHandGrip) _otherHandGrip->Owner().SetActive(true);
    if (_slapHandGrip) _slapHandGrip->Owner().SetActive(false);
    if (_handAffectable)
        std::erase(_handAffectable->LiquidBlockers(), static_cast<IHandAffectableLiquidBlocker*>(this));
    // A sleeping body would hang in the air where it was let go until something touched it.
    if (const Ref<PhysicsBody> body = _pickup->Body()) body->WakeUp();
    _slapPointTween.Kill();
    _slapPointTween = Tweens::LocalMove(*_slapPoint, _slapDefaultPoint->LocalPosition(), SlapReturn);
    ResetToDefaultPose();
    OnUnequipped();
}

void HandGlove::BeginSlap() {
    if (!_isEquipped) return;
    _isSlapHeld = true;
    // The pull is measured from where the hand is now, not from the cuff, so the hand need not
    // touch the cuff to begin.
    _secondaryHandInitPosition = RightHandPosition();
    if (_animator && _pullClip) _animator->PlayActionAnimation(_pullClip);
    // The pull ends after this time however far the hand has come, unless UnEquip stops the timer
    // first.
    _wearDelay = Tweens::DelayedCall(this, PullLength, [this] { EndSlap(); });
}

void HandGlove::EndSlap() {
    if (_animator && _pullClip) _animator->StopActionAnimation();
    _isSlapHeld = false;
    _slapPointTween.Kill();
    _slapPointTween = Tweens::LocalMove(*_slapPoint, _slapDefaultPoint->LocalPosition(), SlapReturn);
    _scaleTween.Kill();
    _scaleTween = Tweens::Scale(*_slapScalePoint, Vec3(1), SlapReturn).OnComplete([this] {
        _slapScalePoint->SetLocalScale(Vec3(1));
    });
    if (!_isEquipped && _slapHandGrip) _slapHandGrip->Owner().SetActive(false);
}

// Without an attach point, the start and the present place of the hand read the same, so the pull
// is zero and the glove stays on.
Vec3 HandGlove::RightHandPosition() const {
    const Ref<SceneObject> goal = _handsGrabber->AttachPointRight();
    return goal ? goal->Position() : Vec3();
}

// Sets world poses in list order. Where bones are nested, a parent must come before its children,
// since moving it later would carry them away from their targets.
void HandGlove::OnUpdateHandsPose() {
    for (size_t i = 0; i < _childJoints.size(); ++i) {
        if (_childJoints[i] && _targetJoints[i]) _childJoints[i]->SetWorldPose(_targetJoints[i]->WorldPose());
    }
}

void HandGlove::ResetToDefaultPose() {
    _poseTween.Kill();
    std::vector<Pose> from;
    for (const Ref<SceneObject>& joint : _childJoints) from.push_back(joint->LocalPose());
    // The starting poses are copied into the callback, which runs on after this method has
    // returned.
    _poseTween = Tweens::Custom(this, PoseReturn, [this, from](float t) {
                     for (size_t i = 0; i < _childJoints.size(); ++i) {
                         _childJoints[i]->SetLocalPose(Lerp(from[i], _defaultPoses[i], t));
                     }
                 }).OnComplete([this] {
        for (size_t i = 0; i < _childJoints.size(); ++i) _childJoints[i]->SetLocalPose(_defaultPoses[i]);
    });
    _scaleTween.Kill();
    _scaleTween = Tweens::Scale(*_slapScalePoint, Vec3(1), SlapReturn).OnComplete([this] {
        _slapScalePoint->SetLocalScale(Vec3(1));
    });
}

// Logs the whole path of the cuff, not the share of it that takes the glove off.
void HandGlove::GetSlapMoveDistance() const {
    Log::Info("slap distance: {}", Distance(_slapDefaultPoint->Position(), _slapExitPoint->Position()));
}

// Worn, its bones go where the hand's went this frame; pulled at the cuff, the pull runs along its line.
void HandGlove::Step(float deltaTime) {
    // Counts down whether the glove is worn or not, and stops at exactly 0, which is what Equip
    // waits for.
    _currentUnequipDelay = std::max(0.f, _currentUnequipDelay - deltaTime);
    if (_isEquipped) OnUpdateHandsPose();
    if (!_isEquipped || !_isSlapHeld) return;
    SceneObject* parent = _slapPoint->Parent();
    const Vec3 pull = RightHandPosition() - _secondaryHandInitPosition;
    // The cuff's points are local positions, so the hand's movement is turned into their parent's
    // space before the two are compared.
    const Vec3 localPull = parent ? parent->InverseTransformDirection(pull) : pull;
    const Vec3 a = _slapDefaultPoint->LocalPosition();
    const Vec3 b = _slapExitPoint->LocalPosition();
    const float length = Distance(a, b);
    float d = 0;
    // Points that coincide give no direction to divide out; d then stays 0 and the glove cannot
    // come off.
    if (length > 0.00001f) {
        const Vec3 direction = (b - a) / length;
        const float along = Dot(localPull, direction);
        // A hand that comes up to the cuff from behind takes it where it reaches it.
        if (along < 0) _secondaryHandInitPosition = RightHandPosition();
        d = std::clamp(along, 0.f, length);
        _slapPoint->SetLocalPosition(a + direction * d);
    }
    // With a threshold of 0.08 and a multiplier of 1.5, a pull of 0.04 gives t = 0.5 and stretches
    // the cuff to 1.25 along its z axis. At a threshold of 0 the cuff is not stretched at all.
    const float t = _slapMoveDistance > 0 ? Clamp01(d / _slapMoveDistance) : 0;
    _slapScalePoint->SetLocalScale({1, 1, 1 + (_slapScaleMultiplier - 1) * t});
    // Comes last, because UnEquip starts the tweens that bring the cuff back from the place and
    // scale set just above.
    if (d > _slapMoveDistance) UnEquip();
}

}  // namespace fernwick
