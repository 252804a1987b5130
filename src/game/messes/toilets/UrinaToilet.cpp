#include "game/messes/toilets/UrinaToilet.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/messes/toilets/ToiletFlushing.h"
#include "game/messes/toilets/ToiletWater.h"

namespace fernwick {
namespace {

using Self = UrinaToilet;

const PropertyId& FlowId = ToiletFlushing::FlowId;
const PropertyId& StopFlowId = ToiletFlushing::StopFlowId;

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
    return ToiletFlushing::MoveLiquidPlane(*this, duration, toTop);
}

Routine UrinaToilet::Flushing() { return ToiletFlushing::Flush(*this); }

Routine UrinaToilet::AnimateWaterFall(float duration) { return ToiletFlushing::AnimateWaterFall(*this, duration); }

}  // namespace fernwick
