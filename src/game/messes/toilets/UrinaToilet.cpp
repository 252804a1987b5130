#include "game/messes/toilets/UrinaToilet.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/messes/toilets/ToiletWater.h"

namespace fernwick {
namespace {

using Self = UrinaToilet;

const PropertyId FlowId("_Flow");
const PropertyId StopFlowId("_StopFlow");

}  // namespace

void UrinaToilet::Describe(Schema<UrinaToilet>& schema) {
    schema.Required("waterPlane", &Self::_waterPlane)
        .Required("waterDefaultPoint", &Self::_waterDefaultPoint)
        .Required("waterTopPoint", &Self::_waterTopPoint)
        .Required("waterfallRenderer", &Self::_waterfallRenderer)
        .Required("toiletWater", &Self::_toiletWater)
        .Field("flushSound", &Self::_flushSound)
        .Field("urinaHideDuration", &Self::_urinaHideDuration)
        .Field("flushShowDuration", &Self::_flushShowDuration)
        .Field("flushHideDuration", &Self::_flushHideDuration)
        .Field("urinaHideCurve", &Self::_urinaHideCurve)
        .Field("whirleShowDelay", &Self::_whirleShowDelay)
        .Field("whirleShowDuration", &Self::_whirleShowDuration)
        .Field("whirleHideDuration", &Self::_whirleHideDuration)
        .Field("mixColorDuration", &Self::_mixColorDuration)
        .Field("flushFxes", &Self::_flushFxes)
        .Field("isUrinedAtStart", &Self::_isUrinedAtStart)
        .Method("OnButtonPress", &Self::OnButtonPress)
        .Method("Flush", &Self::Flush);
}

void UrinaToilet::Start() {
    if (_isUrinedAtStart) {
        SetAsUrined(0);
    } else {
        SetAsDefault();
    }
    _waterfallMaterial = _waterfallRenderer->OwnMaterial();
    _waterfallMaterial->SetFloat(FlowId, 0);
    _waterfallMaterial->SetFloat(StopFlowId, 0);
    for (DynamicFx& fx : _flushFxes) {
        fx.Initialize();
        fx.UpdateRate(0);
    }
    _isWaitingForRefresh = !_isUrinedAtStart;
}

void UrinaToilet::SetAsUrined(float duration) {
    _isUrined = true;
    _toiletWater->UpdateUrinaProgress(1);
    if (duration == 0) {
        _waterPlane->SetPosition(_waterTopPoint->Position());
    } else {
        MoveLiquidPlane(duration, true);
    }
}

void UrinaToilet::SetAsDefault() {
    _waterPlane->SetPosition(_waterDefaultPoint->Position());
    _toiletWater->UpdateUrinaProgress(0);
    _isUrined = false;
}

void UrinaToilet::Refresh() { SetAsUrined(0); }

void UrinaToilet::Flush() {
    if (_isFlushing) return;
    OnFlush(*this);
    StartRoutine(Flushing());
}

Tween UrinaToilet::MoveLiquidPlane(float duration, bool toTop) {
    const Ref<SceneObject> target = toTop ? _waterTopPoint : _waterDefaultPoint;
    const Ref<SceneObject> plane = _waterPlane;
    return Tweens::Move(*plane, target->Position(), duration).OnComplete([plane, target] {
        if (plane && target) plane->SetPosition(target->Position());
    });
}

Routine UrinaToilet::Flushing() {
    _isFlushing = true;
    const Ref<ToiletWater> water = _toiletWater;
    Tweens::Value(this, 0.f, 1.f, _whirleShowDuration, [water](float p) { water->UpdateWhirl(p); });
    co_await Seconds(_whirleShowDelay);

    if (_flushSound) _audioManager->PlaySound(_flushSound, Owner().Position());
    if (_isUrined) {
        Tween color =
            Tweens::Value(this, 1.f, 0.f, _mixColorDuration, [water](float p) { water->UpdateUrinaProgress(p); });
        Tween level = MoveLiquidPlane(_urinaHideDuration, false);
        if (!_urinaHideCurve.IsEmpty()) {
            color.SetEase(_urinaHideCurve);
            level.SetEase(_urinaHideCurve);
        }
    }
    StartRoutine(AnimateWaterFall(0.7f * _urinaHideDuration));
    Tweens::Value(this, 1.f, 0.f, _whirleHideDuration, [water](float p) {
        water->UpdateWhirl(p);
    }).SetDelay(0.7f * _urinaHideDuration);
    co_await Seconds(_urinaHideDuration);

    SetAsDefault();
    co_await NextFrame();
    _isFlushing = false;
}

Routine UrinaToilet::AnimateWaterFall(float duration) {
    const Asset<Material> material = _waterfallMaterial;
    Tweens::Value(this, material->GetFloat(FlowId), 1.f, _flushShowDuration,
                  [material](float flow) { material->SetFloat(FlowId, flow); });
    Tweens::Value(this, 0.f, 1.f, 0.5f, [this](float rate) {
        for (DynamicFx& fx : _flushFxes) fx.UpdateRate(rate);
    });
    co_await Seconds(duration);

    const Tween stop = Tweens::Value(this, material->GetFloat(StopFlowId), 1.f, _flushHideDuration,
                                     [material](float flow) { material->SetFloat(StopFlowId, flow); });
    for (DynamicFx& fx : _flushFxes) fx.UpdateRate(0);
    co_await Until([stop] { return !stop.IsActive(); });
    material->SetFloat(FlowId, 0);
    material->SetFloat(StopFlowId, 0);
}

}  // namespace fernwick
