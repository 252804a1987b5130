#pragma once

#include "engine/jobs/JobHandle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/renderers/InstancedRenderer.h"
#include "game/club/stroboscopes/StroboscopeUpdateJob.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

/// Runs all the stroboscopes below it in one job, and shows the result a frame later: all beams in one draw, all spots
/// in another. The fixtures must be built alike, since the beams' poses are taken from the first.
class StroboscopesLogic final : public Component {
public:
    static void Describe(Schema<StroboscopesLogic>& schema);

    const std::vector<Ref<Stroboscope>>& Stroboscopes() const { return _stroboscopes; }

private:
    void Inject(Container& services) override { services.Fill(_persistentUpdateService); }
    void OnEnable() override { RegisterRegularUpdate(); }
    void Start() override;
    void OnDisable() override;
    void RegisterRegularUpdate();
    void RemoveRegularUpdate();
    void UpdateStep(float deltaTime);
    void ShowResults();
    void CapturePoses();

    Ref<InstancedRenderer> _stroboLines;
    Ref<InstancedRenderer> _stroboShadows;
    Ref<InstancedRenderer> _stroboHeads;   ///< Optional: draws the heads at once too.
    Ref<BoxCollider> _dancePlaneCollider;  ///< Only its object's position and its own size are read.
    Ref<BoxCollider> _floorPlaneCollider;
    float _shadowSize = 0.36f;  ///< Metres across a spot.

    Ref<PersistentUpdateService> _persistentUpdateService;

    std::vector<Ref<Stroboscope>> _stroboscopes;
    std::vector<NativeStroboscope> _nativeStroboscopes;  ///< The workers' own until `_previousHandle` is complete.
    StroboscopeUpdateJob _stroboscopesUpdateJob;
    JobHandle _previousHandle;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
