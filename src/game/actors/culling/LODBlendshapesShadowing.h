#pragma once

#include "game/core/update/UpdateHandle.h"

namespace engine {
class LodGroup;
}

namespace fernwick {

class CullingGroupElement;
class PersistentUpdateService;

/// Makes the plainer levels of a face show what the nearest one shows: a smile that the far mesh forgot would pop
/// in and out as the guest walks past.
class LODBlendshapesShadowing final : public Component {
public:
    static void Describe(Schema<LODBlendshapesShadowing>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step(float);

    Ref<LodGroup> _lodGroup;  ///< On its own object, unless given.
    /// Whose visibility it works by.
    Ref<CullingGroupElement> _actorCullingModule;

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
