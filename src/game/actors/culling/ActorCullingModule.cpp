/*
 * Merges what the culling element reports with two overrides into one activity flag, and tells
 * listeners about it. Changes arrive either from the element or through SetForceVisible, and both
 * paths write the same flag and raise the same event.
 */
#include "game/actors/culling/ActorCullingModule.h"

#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {
namespace {

using Self = ActorCullingModule;

}  // namespace

void ActorCullingModule::Describe(Schema<ActorCullingModule>& schema) {
    schema.Field("cullingGroupElement", &Self::_cullingGroupElement)
        .Field("alwaysVisible", &Self::alwaysVisible)
        .Field("forceVisible", &Self::_forceVisible);
}

// An element given in the data wins over one on the same object. With neither, the error is logged
// and the flag keeps its initial true until SetForceVisible changes it.
void ActorCullingModule::Awake() {
    if (!_cullingGroupElement) _cullingGroupElement = GetComponent<CullingGroupElement>();
    if (!_cullingGroupElement) {
        Log::Error("{} has no CullingGroupElement", Owner().Path());
        return;
    }
    _cullingGroupElement->OnCullingStateChanged.Add(this, &Self::OnElementChanged);
}

void ActorCullingModule::OnDestroy() {
    if (_cullingGroupElement) _cullingGroupElement->OnCullingStateChanged.Remove(this, &Self::OnElementChanged);
}

void ActorCullingModule::OnElementChanged(const CullingEvent& change) {
    // Leaving view in band 0 keeps the actor active, so neither edge flag is set; leaving view in
    // band 2 with no override sets hasBecomeInvisible.
    const bool nearAndUnseen = change.currentBand == 0 && !change.isVisible;
    _isActive = nearAndUnseen || change.isVisible || _forceVisible || alwaysVisible;
    OnCullingStateChanged({.isVisible = _isActive,
                           .wasVisible = change.wasVisible,
                           .hasBecomeVisible = !change.wasVisible && _isActive,
                           .hasBecomeInvisible = change.wasVisible && !_isActive});
}

void ActorCullingModule::SetForceVisible(bool isVisible) {
    if (alwaysVisible) return;
    const bool changed = _forceVisible != isVisible;
    _forceVisible = isVisible;
    const bool seen = _cullingGroupElement && _cullingGroupElement->IsActive();
    if (changed && isVisible) {
        // An actor that its element already holds active gains nothing by being forced, so no
        // event is raised.
        if (!seen) OnCullingStateChanged({.isVisible = true, .hasBecomeVisible = true});
        _isActive = true;
    } else if (changed) {
        if (!seen) OnCullingStateChanged({.wasVisible = true, .hasBecomeInvisible = true});
        // Dropping the force falls back to the element's own state, not straight to inactive.
        _isActive = seen;
    } else {
        _isActive = isVisible || seen;
    }
}

}  // namespace fernwick
