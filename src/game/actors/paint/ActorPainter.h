#pragma once

#include "game/actors/paint/IActorPaintableContainer.h"
#include "game/painting/core/Painter.h"

namespace fernwick {

/// The brush that paints on bodies: each `Draw` adds a point to a stroke on the paintables of its category, and the
/// stroke ends by itself two frames after the last point, or at once when the next point lands on another body.
class ActorPainter final : public Painter {
public:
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

private:
    void Awake() override;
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
};

}  // namespace fernwick
