#pragma once

#include "game/painting/roller/PaintBucketColorData.h"
#include "game/painting/tools/CameraRayPaintLogic.h"

namespace fernwick {

class PaintBrushVarnish;
class PaintBucketColorArea;

/// The paint roller. While in use it paints, in the colour of the last bucket, whatever lies under the middle of the
/// screen; and rolled over a bucket's paint, it takes that paint up.
class PaintBrush final : public CameraRayPaintLogic {
public:
    static void Describe(Schema<PaintBrush>& schema);

    PaintBrush() : CameraRayPaintLogic(0) {}

    void Paint();
    void StopPainting();
    void SetColor(Color color) { GetPainter().SetColor(color); }
    /// The painter's own copy, for the coat to switch on.
    const Asset<Material>& PaintMaterial() const { return GetPainter().BaseMaterial(); }
    const Asset<PaintBucketColorData>& PaintColorData() const { return _paintColorData; }
    void SetPaintColorData(Asset<PaintBucketColorData> data) { _paintColorData = std::move(data); }

    Event<> OnStartPaint;
    Event<> OnUpdatePaint;
    Event<> OnEndPaint;

private:
    void Awake() override;
    void OnRayHit(const RaycastHit& hit) override;

    Ref<PaintBrushVarnish> _varnish;
    Asset<PaintBucketColorData> _paintColorData;
    Ref<PaintBucketColorArea> _dippedArea;  ///< Under the ray in the last step, so that one roll is one dip.
    std::optional<Vec3> _lastHeadPosition;
};

}  // namespace fernwick
