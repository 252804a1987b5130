/*
 * Keeps a toilet's stain, water and flush state, and leaves the flush itself to ToiletFlushing, a
 * friend that works on the private fields. A guest's visit comes in through Piss and ResetPooDirt,
 * the button through Flush, and the brush through the container's OnPainted. Stain and water are
 * separate: filling never touches the stain, and scrubbing never touches the water. While enabled,
 * the toilet also turns its whirl on each regular update.
 */
#include "game/messes/toilets/Toilet.h"

#include "engine/base/Random.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/messes/toilets/ToiletFlushing.h"
#include "game/messes/toilets/ToiletWater.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/player/world/WorldButton.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {
namespace {

using Self = Toilet;

}  // namespace

Event<> Toilet::OnAnyCleaned;

void Toilet::Describe(Schema<Toilet>& schema) {
    schema.Extends<PoopableSit>()
        .Required("paintableContainer", &Self::_paintableContainer)
        .Required("button", &Self::_button)
        .Required("whirlCenter", &Self::_whirlCenter)
        .Required("pooPaintable", &Self::_pooPaintable)
        .Required("actorSitPoint", &Self::_actorSitPoint)
        .Required("hintTargetPoint", &Self::_hintTargetPoint)
        .Field("centerRotateSpeed", &Self::_centerRotateSpeed);
    ToiletFlushing::DescribeFlush(schema);
}

void Toilet::Inject(Container& services) { services.Fill(_audioManager, _updates); }

void Toilet::Awake() {
    // Measured once, in world axes, so a toilet turned later keeps the old offset. With the point
    // at height 1 and the toilet at 0.2, the offset is 0.8 up and HintOffset gives 1.1.
    _hintOffsetFromToilet = _hintTargetPoint->Position() - Owner().Position();
    if (const Ref<ObjectActivityController> activity = GetComponentInParent<ObjectActivityController>()) {
        _updateHandle.AddHandleActivity(activity);
    }
}

void Toilet::Start() { ToiletFlushing::Start(*this); }

void Toilet::OnEnable() {
    _paintableContainer->OnPainted.Add(this, &Self::OnPainted);
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, false);
}

void Toilet::OnDisable() {
    if (_paintableContainer) _paintableContainer->OnPainted.Remove(this, &Self::OnPainted);
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

// Turned by a fixed step each update rather than by time, as the whirl always has been.
void Toilet::UpdateStep(float) {
    // At a speed of 3 and a whirl progress of 0.5 the centre turns 1.5 degrees in this update; at
    // no progress it is left alone.
    const float degrees = _centerRotateSpeed * _toiletWater->WhirlProgress();
    if (degrees != 0) _whirlCenter->SetLocalRotation(_whirlCenter->LocalRotation() * AngleAxis(degrees, Vec3(0, 1, 0)));
}

bool Toilet::IsCleaned() const { return _paintableContainer && _paintableContainer->IsPainted(); }

void Toilet::OnPainted() {
    OnCompleteHint();
    // The hint is completed on every report, but OnAnyCleaned is raised once until ResetPooDirt
    // clears the flag.
    if (_isCleanRegistered) return;
    _isCleanRegistered = true;
    OnAnyCleaned();
}

void Toilet::ResetPooDirt() {
    _isCleanRegistered = false;
    _pooPaintable->ResetTexture();
    // The detectors too, or a soiled bowl would still read as clean.
    for (PaintableProgressDetector* detector :
         _paintableContainer->GetComponentsInChildren<PaintableProgressDetector>()) {
        detector->ResetProgress();
    }
}

void Toilet::SetAsUrined(float duration) {
    _isUrined = true;
    // Refresh comes this way through Piss(0): level and tint are put at their end state at once,
    // without tweens.
    if (duration == 0) {
        _waterPlane->SetPosition(_waterTopPoint->Position());
        _toiletWater->UpdateUrinaProgress(1);
        return;
    }
    // The level and the tint run over the same duration, while _isUrined already holds from the
    // start of the filling.
    MoveLiquidPlane(duration, true);
    Tweens::Value(this, 0.f, 1.f, duration, [water = _toiletWater](float p) { water->UpdateUrinaProgress(p); });
}

void Toilet::SetAsDefault() { ToiletFlushing::SetAsDefault(*this); }

void Toilet::Flush() {
    if (_isFlushing) return;
    // Listeners hear of the flush before its routine is started, and a refused press raises
    // nothing.
    OnFlush(*this);
    _flushCor = StartRoutine(Flushing());
}

void Toilet::Refresh() {
    // A draw of 73 soils the bowl; a draw of 20 leaves the stain as it is, scrubbed or not.
    if (Random::Range(0.f, 100.f) > 50) ResetPooDirt();
    Piss(0);
}

Tween Toilet::MoveLiquidPlane(float duration, bool toTop) {
    return ToiletFlushing::MoveLiquidPlane(*this, duration, toTop);
}

Routine Toilet::Flushing() { return ToiletFlushing::Flush(*this); }

Routine Toilet::AnimateWaterFall(float duration) { return ToiletFlushing::AnimateWaterFall(*this, duration); }

}  // namespace fernwick
