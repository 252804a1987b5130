#pragma once

#include "engine/physics/Physics.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class PaintBrush;
class PaintBrushVarnish;
class PaintBucketColorArea;
class PersistentUpdateService;

/// The spray and splashes where a roller touches the wall. They run while it moves, take the colour of the last
/// bucket, and switch off a second after the roller stops.
class PaintBrushProcessFx final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<PaintBrushProcessFx>& schema);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;

    void UpdateStep(float);
    void OnStartPaint();
    void OnUpdatePaint();
    void OnEndPaint();
    void OnWaterEnter(PaintBrushVarnish&, const RaycastHit&, PaintBucketColorArea& area, Vec3);
    Routine DisablingRoutine();
    void SetFxActive(bool active);

    std::vector<DynamicFx> _processFxs;
    std::vector<Ref<SceneObject>> _detectPoints;  ///< Short probes along the roller, each along its own forward.
    LayerMask _fxOnMask;

    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<PaintBrush> _paintBrush;
    UpdateHandle _updateHandle{this};
    RoutineHandle _disablingCor;
    Vec3 _savedPos;
    std::optional<Vec3> _lastFxPos;  ///< Until a probe first finds the wall, the effects stay where they were made.
    float _moveDeltaMag = 0;
    bool _isRegistered = false;
};

}  // namespace fernwick
