/*
 * Keeps an element registered with the culling system while it is enabled, and stores the changes
 * that the system hands to `ChangeState`.
 */
#include "game/spatial/culling/CullingGroupElement.h"

#include "game/spatial/culling/CullingGroupSystem.h"

namespace fernwick {

void CullingGroupElement::Describe(Schema<CullingGroupElement>& schema) {
    schema.Field("radius", &CullingGroupElement::_radius);
}

void CullingGroupElement::Inject(Container& services) { services.Fill(_cullingGroupSystem); }

void CullingGroupElement::OnEnable() { _cullingGroupSystem->Register(*this); }

void CullingGroupElement::OnDisable() {
    // The system can be gone first, as when a scene closes.
    if (_cullingGroupSystem) _cullingGroupSystem->Unregister(*this);
}

void CullingGroupElement::ChangeState(const CullingEvent& change) {
    // Listeners can still compare the old state in the getters with the new one in `change`.
    OnCullingStateChanged(change);
    _isVisible = change.isVisible;
    // These two flags hold until the next change, not just for a frame.
    _hasBecomeVisible = change.HasBecomeVisible();
    _hasBecomeInvisible = change.HasBecomeInvisible();
    _lodDistance = change.currentBand;
}

}  // namespace fernwick
