/*
 * Picks the hovered grip anew each frame: an overlap sphere gathers colliders, IsCandidate drops
 * the grips that this hand may not take, and Measure ranks the rest, the lowest winning.
 */
#include "game/grab/hand/GripDetector.h"

#include "engine/physics/Physics.h"

namespace fernwick {

namespace {
constexpr size_t MostColliders = 32;
}

void GripDetector::Describe(Schema<GripDetector>& schema) {
    schema.Required("gripLayerMask", &GripDetector::_gripLayerMask)
        .Field("handType", &GripDetector::_handType)
        .Required("detectorPivot", &GripDetector::_detectorPivot)
        .Field("radius", &GripDetector::_radius);
}

void GripDetector::Update() {
    std::array<Ref<Collider>, MostColliders> found;
    const int count = Physics::OverlapSphere(_detectorPivot->Position(), _radius, found, _gripLayerMask);

    Ref<GripBase> nearest;
    for (const Collider* collider : std::span(found).first(count)) {
        const Ref<GripBase> grip = collider->GetComponentInParent<GripBase>();
        if (grip && IsCandidate(*grip) && (!nearest || Measure(*grip) < Measure(*nearest))) nearest = grip;
    }
    if (_gripHover && _gripHover->GetPickup()) _gripHover->GetPickup()->OutlineHide();
    _gripHover = nearest;
}

bool GripDetector::IsCandidate(const GripBase& grip) const {
    // Bars only a hand other than the right one from a grip that the right hand holds, unless that
    // grip allows regrabbing.
    const bool keptByOtherHand = !grip.RegrabAllowed() && grip.IsGrabbedRight() && _handType != HandType::Right;
    return grip.IsActiveAndEnabled() && grip.Accepts(_handType) && !keptByOtherHand;
}

float GripDetector::Measure(const GripBase& grip) const {
    const Vec3 pivot = _detectorPivot->Position();
    // Weight shortens the distance: 0.2 m squared is 0.04, and a weight of 4 makes it 0.01, the
    // same as 0.1 m at weight 1.
    return grip.IsSelfPivot() ? DistanceSquared(grip.Owner().Position(), pivot) / grip.Weight()
                              : grip.GetDistanceSquaredRight(pivot);
}

}  // namespace fernwick
