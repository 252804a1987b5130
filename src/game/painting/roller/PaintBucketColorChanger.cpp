#include "game/painting/roller/PaintBucketColorChanger.h"

#include "engine/render/pipeline/Rendering.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/roller/PaintBrush.h"
#include "game/painting/roller/PaintBrushVarnish.h"
#include "game/painting/roller/PaintBucketColorArea.h"

namespace fernwick {

namespace {
const PropertyId BrushColorProperty("_BrushColor");
const PropertyId SoftBodyTimeProperty("_WaterSoftBodyTime");
}  // namespace

void PaintBucketColorChanger::ColorPallete::Describe(Schema<ColorPallete>& schema) {
    schema.Field("paintData", &ColorPallete::paintData).Field("colorArea", &ColorPallete::colorArea);
}

void PaintBucketColorChanger::Describe(Schema<PaintBucketColorChanger>& schema) {
    schema.Field("colorPalletes", &PaintBucketColorChanger::_colorPalletes)
        .Field("slapPower", &PaintBucketColorChanger::_slapPower)
        .Field("slapMaxPower", &PaintBucketColorChanger::_slapMaxPower)
        .Field("minMaxRadius", &PaintBucketColorChanger::_minMaxRadius)
        .Field("boundsCenters", &PaintBucketColorChanger::_boundsCenters)
        .Field("collisionSound", &PaintBucketColorChanger::_collisionSound)
        .Field("boundsSize", &PaintBucketColorChanger::_boundsSize);
}

void PaintBucketColorChanger::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void PaintBucketColorChanger::Awake() {
    for (const Ref<SceneObject>& center : _boundsCenters) {
        if (center) _domainBounds.push_back(Bounds::FromCenterSize(center->Position(), _boundsSize));
    }
}

void PaintBucketColorChanger::Start() {
    for (const ColorPallete& pallete : _colorPalletes) {
        if (pallete.colorArea && pallete.paintData) pallete.colorArea->Initialize(pallete.paintData);
    }
}

void PaintBucketColorChanger::OnEnable() {
    ListenWhileEnabled(PaintBrushVarnish::OnWaterEnter, &PaintBucketColorChanger::OnWaterEnter);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed,
                                             {this, &PaintBucketColorChanger::FixedUpdateStep}, _updateHandle, true);
}

void PaintBucketColorChanger::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
}

void PaintBucketColorChanger::FixedUpdateStep(float) {
    _time = Time::Now();
    Rendering::Globals().SetFloat(SoftBodyTimeProperty, _time);
}

bool PaintBucketColorChanger::IsBoundsContain(Vec3 point) const {
    return std::ranges::any_of(_domainBounds, [&](const Bounds& bounds) { return bounds.Contains(point); });
}

void PaintBucketColorChanger::FindColorAreas(bool rewriteAllAreas) {
    if (_colorPalletes.empty()) return;
    const std::vector<Ref<PaintBucketColorArea>> areas = GetComponentsInChildren<PaintBucketColorArea>();
    for (size_t i = 0; i < _colorPalletes.size() && i < areas.size(); ++i) {
        if (rewriteAllAreas || !_colorPalletes[i].colorArea) _colorPalletes[i].colorArea = areas[i];
    }
}

void PaintBucketColorChanger::OnWaterEnter(PaintBrushVarnish& varnish, const RaycastHit& hit,
                                           PaintBucketColorArea& area, Vec3 velocity) {
    if (!varnish.OpacityInitialized()) varnish.InitializeOpacity();

    const Asset<PaintBucketColorData>& paint = area.PaintData();
    PaintBrush& roller = *varnish.GetPaintBrush();
    if (paint) {
        roller.SetColor(paint->paintColor);
        varnish.UpdateVisual(*paint->nailBrushMaterial);
        roller.SetPaintColorData(paint);
        roller.PaintMaterial()->SetColor(BrushColorProperty, paint->paintColor);
    }

    const float speed = Length(velocity);
    const float power = Clamp(speed * _slapPower, 0.0f, _slapMaxPower);
    const float t = _slapMaxPower > 0 ? Clamp01(power / _slapMaxPower) : 0;
    area.Slap(hit.point, -power, Lerp(_minMaxRadius.x, _minMaxRadius.y, t));

    if (!_collisionSound) return;
    if (const PlayingSound sound = _audioManager->PlaySound(_collisionSound, Owner().Position()))
        sound->SetVolume(Min(speed * 100, 1.0f));
}

}  // namespace fernwick
