#pragma once

#include "engine/physics/Physics.h"
#include "game/core/update/UpdateHandle.h"
#include "game/painting/brush/SimpleWorldspacePainter.h"

namespace fernwick {

class PersistentUpdateService;
class PlayerCamera;

/// While a tool is in use, paints whatever lies under the middle of the screen, wherever the tool itself may be.
class CameraRayPaintLogic : public Component {
public:
    static void Describe(Schema<CameraRayPaintLogic>& schema);

    void Paint() { _isPainting = true; }
    void StopPainting() { _isPainting = false; }

protected:
    explicit CameraRayPaintLogic(float distance) : _distance(distance) {}

    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    /// What the eye's ray met in this step, while the tool is in use. Paints it, if it can be painted.
    virtual void OnRayHit(const RaycastHit& hit) { DrawAt(hit); }
    /// False when the collider has no container beside it.
    bool DrawAt(const RaycastHit& hit);
    SimpleWorldspacePainter& GetPainter() const { return *_painter; }

private:
    void FixedUpdateStep(float);

    Ref<SimpleWorldspacePainter> _painter;
    float _distance = 5;  ///< Reach from the eye, in metres.
    LayerMask _layerMask;

    Ref<PlayerCamera> _playerCamera;
    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    bool _isPainting = false;
};

class MopPaintLogic final : public CameraRayPaintLogic {
public:
    static void Describe(Schema<MopPaintLogic>& schema);

    MopPaintLogic() : CameraRayPaintLogic(5) {}
};

class SpongePaintLogic final : public CameraRayPaintLogic {
public:
    static void Describe(Schema<SpongePaintLogic>& schema);

    SpongePaintLogic() : CameraRayPaintLogic(5) {}

    void Clean() { Paint(); }
    void StopCleaning() { StopPainting(); }
};

/// It has no reach until content gives it one.
class CleanBrushPaintLogic final : public CameraRayPaintLogic {
public:
    static void Describe(Schema<CleanBrushPaintLogic>& schema);

    CleanBrushPaintLogic() : CameraRayPaintLogic(0) {}
};

}  // namespace fernwick
