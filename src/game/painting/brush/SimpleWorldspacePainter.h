#pragma once

#include "game/painting/core/Painter.h"
#include "game/painting/progress/IPaintableContainer.h"

namespace fernwick {

/// The brush of every tool. Each `Draw` adds a point to a stroke, which ends by itself two frames after the last.
class SimpleWorldspacePainter final : public Painter {
public:
    static void Describe(Schema<SimpleWorldspacePainter>& schema);

    /// Paints the container's surfaces of this brush's category at a world position. A negative size is its own.
    void Draw(IPaintableContainer& container, Vec3 position, float dynamicBrushSize = -1);
    /// On the container of the object or of its nearest parent that has one.
    void Draw(SceneObject& object, Vec3 position, float dynamicBrushSize = -1);

    PaintableCategory Category() const { return _category; }
    void SetCategory(PaintableCategory category) { _category = category; }
    void SetColor(Color color) { _color = color; }
    void SetDirtyColor(Color color) { _dirtyColor = color; }
    void SetPaintAtGreaterThan(float value) { _paintAtGreaterThan = value; }
    /// This brush's own copy, for a tool that has further values to give it.
    const Asset<Material>& BaseMaterial() const { return _baseMaterial; }

    Event<IPaintableContainer&> OnStartPaint;   ///< Once for each surface that it begins.
    Event<IPaintableContainer&> OnUpdatePaint;  ///< Once for each point.
    Event<> OnEndPaint;

private:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void BeginContainer(IPaintableContainer& container);
    void EndContainer();
    void EndDraw();
    void WriteBrush(bool dirty, float size);
    void WriteSegment(Vec3 position);

    Asset<Material> _paintMaterial;
    Color _color{1, 1, 1, 1};
    Color _dirtyColor{1, 1, 1, 1};  ///< On a container that is marked dirty.
    float _brushHardness = 0.5f;    ///< The share of the radius that gets full paint.
    int _brushSegments = 4;
    float _brushSize = 0.05f;               ///< Radius in metres.
    float _brushSegmentLengthLimit = 0.1f;  ///< Metres. Points further apart are not joined.
    float _paintAtGreaterThan = 0;          ///< A readable surface is painted only where its red lies between these.
    float _paintAtLessThan = 1;
    PaintableCategory _category = PaintableCategory::Dirt;

    Asset<Material> _baseMaterial;
    std::optional<Ref<IPaintableContainer>> _currentContainer;  ///< Set during a stroke, which may outlive it.
    std::optional<Vec3> _lastWorldPos;
    int64_t _lastDrawFrame = -1;
};

}  // namespace fernwick
