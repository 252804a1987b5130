/*
 * Scans along the pointing ray each frame and, on request, flies the hovered pickup to the hand.
 * Update keeps the result of one of two scans in _pickupHover; OnGrabRight takes that pickup,
 * chooses a grip and starts FlightRoutine, which moves the body under a claim of its own. At the
 * end of the flight the item goes to HandsGrabber::Grab, and the ordinary grab takes over.
 */
#include "game/grab/hand/HandAttractor.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/utilities/GeometryUtilities.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/core/utilities/VisibilityUtilities.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

namespace {
constexpr size_t MostHits = 100;
constexpr Vec3 VisibilityBox{0.05f, 0.05f, 0.05f};
}  // namespace

void HandAttractor::Describe(Schema<HandAttractor>& schema) {
    schema.Required("hand", &HandAttractor::_hand)
        .Required("raycastPoint", &HandAttractor::_raycastPoint)
        .Field("handType", &HandAttractor::_handType)
        .Field("otherAttractor", &HandAttractor::_otherAttractor)
        .Required("gripLayerMask", &HandAttractor::_gripLayerMask)
        .Field("gripBlockLayerMask", &HandAttractor::_gripBlockLayerMask)
        .Field("transitionSpeed", &HandAttractor::_transitionSpeed)
        .Field("sphereCastRadius", &HandAttractor::_sphereCastRadius)
        .Field("sphereCastDistance", &HandAttractor::_sphereCastDistance)
        .Field("isCheaperRaycast", &HandAttractor::_isCheaperRaycast)
        .Field("attractionSound", &HandAttractor::_attractionSound);
}

void HandAttractor::Inject(Container& services) { services.Fill(_handsGrabber, _audioManager, _activationZoneLogic); }

void HandAttractor::Update() {
    const Ref<Pickup> found = _isCheaperRaycast ? CheaperScan() : FullScan();
    if (_pickupHover) _pickupHover->OutlineHide();
    if (found && found != _pickupHover) found->OnHovered(_handType);
    _pickupHover = found;
}

Ref<Pickup> HandAttractor::CheaperScan() const {
    const std::optional<RaycastHit> hit =
        Physics::SphereCast(ScanRay(), _sphereCastRadius, _sphereCastDistance, _gripLayerMask);
    if (!hit) return nullptr;
    const Ref<Pickup> pickup = Utilities::FindRootParent<Pickup>(hit->collider->Owner());
    // The first hit may be a collider with no pickup above it, and only then is the full scan paid
    // for. A cast that hits nothing has already returned, as the full scan uses the same ray,
    // radius, distance and mask.
    return pickup ? pickup : FullScan();
}

Ref<Pickup> HandAttractor::FullScan() const {
    const Ray ray = ScanRay();
    std::array<RaycastHit, MostHits> hits;
    const int count = Physics::SphereCastAll(ray, _sphereCastRadius, hits, _sphereCastDistance, _gripLayerMask);

    Ref<Pickup> nearest;
    float least = Infinity;
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        const Ref<Pickup> pickup = CandidateAt(hit);
        if (!pickup) continue;
        // Ranks by how far the item's origin lies off the pointing line, not by how far away it
        // is: one 4 m off and 0.1 m beside the line (0.01) beats one 1 m off and 0.2 m beside it
        // (0.04).
        const float distance =
            Utilities::GetClosestSqrDistanceToInfiniteLine(pickup->Owner().Position(), ray.origin, ray.direction);
        if (distance < least) {
            least = distance;
            nearest = pickup;
        }
    }
    return nearest;
}

Ref<Pickup> HandAttractor::CandidateAt(const RaycastHit& hit) const {
    const Ref<GripBase> grip = hit.collider->GetComponent<GripBase>();
    const Ref<Pickup> pickup = grip && grip->Accepts(_handType) ? grip->GetPickup() : nullptr;
    if (!pickup || !pickup->IsActiveAndEnabled() || !pickup->IsGrabbable() || !pickup->IsAttractable() ||
        !pickup->Body())
        return nullptr;
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !Utilities::IsVisible(pickup->Owner().Position(), VisibilityBox, *camera)) return nullptr;
    // The line ends at the hit point, not at the item's origin, so what stands behind the touched
    // surface does not block it.
    return Physics::Linecast(_raycastPoint->Position(), hit.point, _gripBlockLayerMask) ? nullptr : pickup;
}

void HandAttractor::OnGrabRight() {
    const Ref<Pickup> pickup = _pickupHover;
    if (!pickup || !pickup->RootBody() || _flight || _handsGrabber->IsGrabbed()) return;
    if (_otherAttractor && _otherAttractor->_flight && _otherAttractor->_pickupHover == pickup) return;
    const Ref<GripBase> grip = pickup->GrabMainGrip() && pickup->MainGrip()
                                   ? pickup->MainGrip()
                                   : pickup->GetNearestGrip(Owner().Position(), _handType);
    if (!grip) return;

    if (const auto pooled = pickup->GetComponentInParent<PickupPoolingItem>()) pooled->ReleaseFromHolder();
    pickup->OnStartGrab(HandType::Right);
    pickup->OutlineHide();
    if (_attractionSound) _audioManager->PlaySound(_attractionSound, Owner().Position());
    _activationZoneLogic->ActivateZoneIn(pickup->Owner().Position(), 0.3f, 0.4f);
    _flight = StartRoutine(FlightRoutine(pickup, grip));
}

Routine HandAttractor::FlightRoutine(Ref<Pickup> pickup, Ref<GripBase> grip) {
    const Ref<PhysicsBody> body = pickup->RootBody();
    const Pose start = pickup->Owner().WorldPose();
    // Fixed at the start: 3 m at 2 metres per second gives 1.5 s, however the hand moves
    // meanwhile.
    const float duration = Distance(start.position, _hand->Position()) / _transitionSpeed;
    const auto isStillWanted = [&] { return body && grip && pickup && pickup->IsGrabbable(); };

    // Led through the air like the hand leads it, but for the time of the flight only.
    ScopedBodyClaim flight(
        *pickup, this,
        {.reason = PickupHolding::Attracted, .mode = pickup->IsRigidbody() ? BodyMode::Ghost : BodyMode::Dynamic});
    for (float elapsed = Time::DeltaTime(); elapsed < duration && isStillWanted(); elapsed += Time::DeltaTime()) {
        const Pose hand = _hand->WorldPose();
        // The inner product is the item's pose as seen from its grab point; set on the hand, it
        // brings that point there. It is worked out anew each frame because the hand moves.
        const Pose target = hand * (Inverse(grip->GetGrabPointRight(hand)) * pickup->Owner().WorldPose());
        // Squared progress starts slowly and ends fast: halfway through the time, the item is a
        // quarter of the way along.
        body->Teleport(Lerp(start, target, Square(elapsed / duration)));
        body->Stop();
        co_await NextFrame();
    }

    if (!pickup || !body) co_return;
    // The flight's claim goes before the grab, which makes the hand's own claim on the same
    // pickup. An item that stopped being grabbable midway is released here and not grabbed.
    flight.Release();
    if (isStillWanted()) _handsGrabber->Grab(grip, _handType);
}

}  // namespace fernwick
