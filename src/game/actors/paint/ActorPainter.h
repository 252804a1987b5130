#pragma once

#include "game/actors/paint/IActorPaintableContainer.h"
#include "game/painting/core/Painter.h"

namespace fernwick {

/// One point of a stroke on a body, painted along the segment from where the stroke was before.
struct BrushSpot {
    Vec3 position;
    Vec3 segmentStart;
    float size = 0;
    Color color;
};

/// The brush that paints on bodies: each `Draw` adds a point to a stroke on the paintables of its category, and the
/// stroke ends by itself two frames after the last point, or at once when the next point lands on another body. The
/// points given between two runs of the painting pass are painted together, in the order they came; while the stroke
/// lasts, a run without a new point paints the last one again.
class ActorPainter final : public Painter {
public:
    /// More in one frame on one body are painted at once, as the next comes.
    static constexpr int MaxSpotsAFrame = 16;

    static void Describe(Schema<ActorPainter>& schema);

    /// A negative size is the brush's own.
    void Draw(IActorPaintableContainer& container, Vec3 position, float dynamicBrushSize = -1);
    /// On the container of the object or of its nearest parent that has one.
    void Draw(SceneObject& target, Vec3 position, float dynamicBrushSize = -1);
    void EndDraw();

    ActorPaintableCategory Category() const { return _category; }
    void SetCategory(ActorPaintableCategory category) { _category = category; }
    void SetColor(Color color) { _color = color; }
    void SetPaintAtGreaterThan(float value) { _paintAtGreaterThan = value; }
    const Asset<Material>& BaseMaterial() const { return _baseMaterial; }

    /// What the painting pass paints now: the points given since it last ran, or else the stroke's last.
    std::span<const BrushSpot> SpotsToPaint() const;
    /// Whether it paints only where the paint already lies between its two values, and so must read it.
    bool ReadsPaintBelow() const { return _paintAtGreaterThan > 0 || _paintAtLessThan < 1; }

private:
    void Awake() override;
    /// Warms the brush up on the first of its own body's paintables that it paints.
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void EndPaintables();

    Asset<Material> _paintMaterial;
    Color _color{1, 1, 1, 1};
    float _brushHardness = 0.5f;  ///< The share of the radius that gets full paint.
    int _brushSegments = 4;
    float _brushSize = 0.05f;               ///< Radius in metres.
    float _brushSegmentLengthLimit = 0.1f;  ///< Metres. Points further apart are not joined.
    float _paintAtGreaterThan = 0;          ///< A readable paint is painted only where its red lies between these.
    float _paintAtLessThan = 1;
    ActorPaintableCategory _category = ActorPaintableCategory::Default;

    Asset<Material> _baseMaterial;
    std::optional<Ref<IActorPaintableContainer>> _currentContainer;  ///< Set during a stroke.
    std::vector<Ref<ActorPaintable>> _currentPaintables;
    bool _isDrawing = false;
    Vec3 _lastWorldPos{};
    int64_t _lastDrawFrame = -1;
    std::array<BrushSpot, MaxSpotsAFrame> _spots;
    int _spotCount = 0;
    int64_t _spotsRun = -1;  ///< The painting pass's run that the points are for.
};

}  // namespace fernwick
