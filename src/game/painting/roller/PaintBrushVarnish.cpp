#include "game/painting/roller/PaintBrushVarnish.h"

#include "engine/render/material/MaterialTweens.h"
#include "game/painting/roller/PaintBrush.h"

namespace fernwick {

namespace {
const PropertyId BrushColorId("_BrushColor");
const PropertyId BaseColorId("_BaseColor");
const PropertyId BrushOpacityId("_BrushOpacity");
constexpr float TweenSeconds = 0.3f;
/// Colours closer than this, squared over all four channels, are the same paint.
constexpr float SameColor = 1e-10f;
}  // namespace

Event<PaintBrushVarnish&, const RaycastHit&, PaintBucketColorArea&, Vec3> PaintBrushVarnish::OnWaterEnter;

void PaintBrushVarnish::Describe(Schema<PaintBrushVarnish>& schema) {
    schema.Field("brushRenderer", &PaintBrushVarnish::_brushRenderer)
        .Required("paintBrush", &PaintBrushVarnish::_paintBrush)
        .Field("initializeOpacityOnStart", &PaintBrushVarnish::_initializeOpacityOnStart)
        .Field("droplesFx", &PaintBrushVarnish::_droplesFx)
        .Field("droplesPoint1", &PaintBrushVarnish::_droplesPoint1)
        .Field("droplesPoint2", &PaintBrushVarnish::_droplesPoint2)
        .Field("bigDroppleTransform", &PaintBrushVarnish::_bigDroppleTransform)
        .Field("bigDroppleRenderer", &PaintBrushVarnish::_bigDroppleRenderer)
        .Field("bigDroppleHideScale", &PaintBrushVarnish::_bigDroppleHideScale)
        .Method("UpdateDropplesStartPosition", &PaintBrushVarnish::UpdateDropplesStartPosition);
}

void PaintBrushVarnish::Awake() {
    if (_brushRenderer) _material = _brushRenderer->OwnMaterial();
    if (_droplesFx) _droplesRate = _droplesFx->Settings().rate;
    _targetFxRate = 0;
}

void PaintBrushVarnish::Start() {
    if (_droplesFx) _droplesFx->Settings().rate = _droplesRate * _targetFxRate;
    if (_bigDroppleTransform) _bigDroppleTransform->SetLocalScale(_bigDroppleHideScale);
    _started = true;
    StartRoutine(InitializeNextFrame());
}

// A pool puts a new roller away soon after it starts, which stops the wait for its coat; it waits again when it is
// next switched on.
void PaintBrushVarnish::OnEnable() {
    if (_started && _initializeOpacityOnStart && !_opacityInitialized) StartRoutine(InitializeNextFrame());
}

Routine PaintBrushVarnish::InitializeNextFrame() {
    co_await Seconds(0);
    if (_initializeOpacityOnStart && !_opacityInitialized) InitializeOpacity();
}

void PaintBrushVarnish::UpdateVisual(const Material& targetMaterial) {
    const Color color = targetMaterial.GetColor(BrushColorId);
    const Vec4 change = Vec4(color.r, color.g, color.b, color.a) -
                        Vec4(_lastGettedColor.r, _lastGettedColor.g, _lastGettedColor.b, _lastGettedColor.a);
    if (glm::dot(change, change) < SameColor) return;

    _brushColorTweener.Kill();
    if (_material) _brushColorTweener = Tweens::MaterialColor(*_material, BrushColorId, color, TweenSeconds);
    if (_bigDroppleRenderer) _bigDroppleRenderer->Properties().SetColor(BaseColorId, color);
    if (_droplesFx) _droplesFx->Settings().color = color;
    _lastGettedColor = color;
}

void PaintBrushVarnish::InitializeOpacity() {
    _opacityInitialized = true;
    _paintBrush->PaintMaterial()->SetFloat(BrushOpacityId, 1);
    if (_material) Tweens::MaterialFloat(*_material, BrushOpacityId, 1, TweenSeconds);
}

void PaintBrushVarnish::UpdateDropplesStartPosition() {
    if (!_droplesFx || !_droplesPoint1 || !_droplesPoint2) return;
    const SceneObject& lower =
        _droplesPoint1->Position().y < _droplesPoint2->Position().y ? *_droplesPoint1 : *_droplesPoint2;
    _droplesFx->Owner().SetPosition(lower.Position());
}

}  // namespace fernwick
