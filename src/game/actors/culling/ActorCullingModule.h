#pragma once

#include "engine/render/pipeline/CullingGroup.h"
#include "game/actors/culling/ActorCullingEvent.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class CullingGroupElement;

/// Whether an actor is worth its per-frame work: while it is in the nearest band, in view, or forced to count as
/// seen. Hair, lip sync, paint and the like use it as the activity of their update handles.
class ActorCullingModule final : public ActorModule, public IUpdateHandleActivity {
public:
    static void Describe(Schema<ActorCullingModule>& schema);

    bool IsActive() const override { return _isActive; }
    /// Counts it as seen whatever the camera says; ignored for an actor that is always visible.
    void SetForceVisible(bool isVisible);

    Event<const ActorCullingEvent&> OnCullingStateChanged;

private:
    void Awake() override;
    void OnDestroy() override;
    void InitializeModule() override {}
    void OnElementChanged(const CullingEvent& change);

    Ref<CullingGroupElement> _cullingGroupElement;  ///< On its own object, unless given.
    bool alwaysVisible = false;                     ///< Counts as active at all times.
    bool _forceVisible = false;

    /// A new element counts as unseen in the nearest band, which is active.
    bool _isActive = true;
};

}  // namespace fernwick
