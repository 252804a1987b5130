#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Query.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

class PaintBrush;
class PaintBucketColorArea;

/// The coat of paint on a roller: the head's tint, the fat drop hanging from it and the drips, all in the colour of
/// the last bucket. A roller paints only once its coat is on, and it never comes off.
class PaintBrushVarnish final : public Component {
public:
    static void Describe(Schema<PaintBrushVarnish>& schema);

    /// A roller head has gone into a bucket's paint at the hit, moving at the velocity. For every roller.
    static Event<PaintBrushVarnish&, const RaycastHit&, PaintBucketColorArea&, Vec3> OnWaterEnter;

    bool OpacityInitialized() const { return _opacityInitialized; }
    const Ref<PaintBrush>& GetPaintBrush() const { return _paintBrush; }
    Color LastGettedColor() const { return _lastGettedColor; }

    /// Takes on the _BrushColor of a paint's look.
    void UpdateVisual(const Material& targetMaterial);
    void InitializeOpacity();
    /// Drips from the lower of its two drip points.
    void UpdateDropplesStartPosition();

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    Routine InitializeNextFrame();

    Ref<Renderer> _brushRenderer;
    Ref<PaintBrush> _paintBrush;
    bool _initializeOpacityOnStart = false;  ///< Loaded with its painter's own colour one frame after it starts.
    Ref<ParticleSystem> _droplesFx;
    Ref<SceneObject> _droplesPoint1;
    Ref<SceneObject> _droplesPoint2;
    Ref<SceneObject> _bigDroppleTransform;
    Ref<MeshRenderer> _bigDroppleRenderer;
    Vec3 _bigDroppleHideScale{0};

    Asset<Material> _material;  ///< The head's own copy.
    bool _opacityInitialized = false;
    bool _started = false;
    Color _lastGettedColor{0, 0, 0, 0};
    Tween _brushColorTweener;
    float _targetFxRate = 0;
    float _droplesRate = 0;  ///< Of the drip effect as authored, per second.
};

}  // namespace fernwick
