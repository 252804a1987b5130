/*
 * Drives the roller's spray effects, at a rate that follows how far the roller moved between two
 * drawn points. The brush's events switch the effects on, measure the movement, place them and
 * begin a delayed switch-off, while a registered update turns the last movement into a rate.
 * `_moveDeltaMag` is what the two sides share. Dipping into a bucket recolours the effects.
 */
#include "game/painting/roller/PaintBrushProcessFx.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/roller/PaintBrush.h"
#include "game/painting/roller/PaintBrushVarnish.h"
#include "game/painting/roller/PaintBucketColorArea.h"

namespace fernwick {

namespace {
const PropertyId BrushColorProperty("_BrushColor");
constexpr float ProbeLength = 0.1f;    ///< Metres.
constexpr float FullRateMove = 0.01f;  ///< Metres between two drawn points that give full spray.
constexpr float SwitchOffDelay = 1;    ///< Seconds.
}  // namespace

void PaintBrushProcessFx::Describe(Schema<PaintBrushProcessFx>& schema) {
    schema.Field("processFxs", &PaintBrushProcessFx::_processFxs)
        .Field("detectPoints", &PaintBrushProcessFx::_detectPoints)
        .Field("fxOnMask", &PaintBrushProcessFx::_fxOnMask);
}

void PaintBrushProcessFx::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void PaintBrushProcessFx::Awake() {
    _paintBrush = GetComponent<PaintBrush>();
    for (DynamicFx& fx : _processFxs) {
        fx.Initialize();
        fx.UpdateRate(0);
        fx.Owner().SetActive(false);
    }
}

void PaintBrushProcessFx::OnEnable() {
    ListenWhileEnabled(_paintBrush, &PaintBrush::OnStartPaint, &PaintBrushProcessFx::OnStartPaint);
    ListenWhileEnabled(_paintBrush, &PaintBrush::OnUpdatePaint, &PaintBrushProcessFx::OnUpdatePaint);
    ListenWhileEnabled(_paintBrush, &PaintBrush::OnEndPaint, &PaintBrushProcessFx::OnEndPaint);
    ListenWhileEnabled(PaintBrushVarnish::OnWaterEnter, &PaintBrushProcessFx::OnWaterEnter);
}

void PaintBrushProcessFx::OnActivateObject() {
    if (_isRegistered) return;
    _isRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &PaintBrushProcessFx::UpdateStep},
                                             _updateHandle, false);
}

void PaintBrushProcessFx::OnDeactivateObject() {
    if (!_isRegistered) return;
    _isRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void PaintBrushProcessFx::SetFxActive(bool active) {
    for (DynamicFx& fx : _processFxs) fx.Owner().SetActive(active);
}

void PaintBrushProcessFx::OnStartPaint() {
    // A switch-off still pending from the stroke before could otherwise hide the effects during
    // this one.
    _disablingCor.Stop();
    SetFxActive(true);
    for (DynamicFx& fx : _processFxs) fx.UpdateRate(0);
    _moveDeltaMag = 0;
    // Without this, the first drawn point would count the whole way from where the last stroke
    // ended as movement.
    _savedPos = Owner().Position();
}

void PaintBrushProcessFx::OnUpdatePaint() {
    _moveDeltaMag = Distance(_savedPos, Owner().Position());
    _savedPos = Owner().Position();
    // The probes are tried in order and the first hit wins. If all of them miss, the last point
    // found is used again; until there has been one, the effects are not moved.
    for (const Ref<SceneObject>& probe : _detectPoints) {
        if (!probe) continue;
        if (const auto hit = Physics::Raycast({probe->Position(), probe->Forward()}, ProbeLength, _fxOnMask)) {
            _lastFxPos = hit->point;
            break;
        }
    }
    if (!_lastFxPos) return;
    for (DynamicFx& fx : _processFxs) {
        SceneObject& object = fx.Owner();
        object.SetPosition(*_lastFxPos);
        Vec3 local = object.LocalPosition();
        // Zeroing the local x keeps the effect on its parent's centre line along that axis, while
        // y and z follow the hit.
        local.x = 0;
        object.SetLocalPosition(local);
    }
}

void PaintBrushProcessFx::UpdateStep(float) {
    // No movement leaves the rate as it was; it is `OnEndPaint` that brings it down to 0.
    if (_moveDeltaMag <= 0) return;
    // A move of 0.005 m gives a rate of 0.5, and 0.01 m or more gives 1.
    for (DynamicFx& fx : _processFxs) fx.UpdateRate(Clamp01(_moveDeltaMag / FullRateMove));
}

void PaintBrushProcessFx::OnEndPaint() {
    _moveDeltaMag = 0;
    for (DynamicFx& fx : _processFxs) fx.UpdateRate(0);
    // The rate drops at once but the objects stay active for the delay, so that particles already
    // out are not cut off with them.
    RestartRoutine(_disablingCor, DisablingRoutine());
}

Routine PaintBrushProcessFx::DisablingRoutine() {
    co_await Seconds(SwitchOffDelay);
    // Movement drawn since the stroke ended means that the effects are in use again, so they stay
    // on.
    if (_moveDeltaMag <= 0) SetFxActive(false);
}

void PaintBrushProcessFx::OnWaterEnter(PaintBrushVarnish&, const RaycastHit&, PaintBucketColorArea& area, Vec3) {
    // A bucket without paint data leaves the effects in their present colour.
    if (!area.PaintData()) return;
    const Color color = area.PaintData()->nailBrushMaterial->GetColor(BrushColorProperty);
    for (DynamicFx& fx : _processFxs) fx.ChangeStartColor(color);
}

}  // namespace fernwick
