#pragma once

#include "engine/render/pipeline/CullingGroup.h"
#include "game/core/collections/StaticList.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class CullingGroupSystem;

/// Knows whether a sphere round its object is in the main camera's view, and in which band of distance.
class CullingGroupElement final : public Component, public IStaticListElement, public IUpdateHandleActivity {
public:
    static void Describe(Schema<CullingGroupElement>& schema);

    /// True while it is in view.
    bool IsActive() const override { return _isVisible; }
    /// What the latest change was.
    bool HasBecomeVisible() const { return _hasBecomeVisible; }
    bool HasBecomeInvisible() const { return _hasBecomeInvisible; }
    /// 0 is the nearest band.
    int LODDistance() const { return _lodDistance; }

    /// Raised before the getters above take on the new state.
    Event<const CullingEvent&> OnCullingStateChanged;

private:
    friend class CullingGroupSystem;

    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void ChangeState(const CullingEvent& change);

    float _radius = 1;  ///< Metres.

    Ref<CullingGroupSystem> _cullingGroupSystem;
    bool _isVisible = false;
    bool _hasBecomeVisible = false;
    bool _hasBecomeInvisible = false;
    int _lodDistance = 0;
};

}  // namespace fernwick
