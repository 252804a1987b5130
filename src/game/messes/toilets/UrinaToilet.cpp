/*
 * Runs a urinal by handing its start, reset and flush to ToiletFlushing, which works on this
 * class's private fields as a friend. What it keeps for itself is the filling in SetAsUrined and
 * the guard in Flush.
 */
#include "game/messes/toilets/UrinaToilet.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/messes/toilets/ToiletFlushing.h"
#include "game/messes/toilets/ToiletWater.h"

namespace fernwick {

void UrinaToilet::Describe(Schema<UrinaToilet>& schema) { ToiletFlushing::DescribeFlush(schema); }

void UrinaToilet::Start() { ToiletFlushing::Start(*this); }

void UrinaToilet::SetAsUrined(float duration) {
    _isUrined = true;
    _toiletWater->UpdateUrinaProgress(1);
    // Start and Refresh pass 0 to have the water full at once, with no tween.
    if (duration == 0) {
        _waterPlane->SetPosition(_waterTopPoint->Position());
    } else {
        MoveLiquidPlane(duration, true);
    }
}

void UrinaToilet::SetAsDefault() { ToiletFlushing::SetAsDefault(*this); }

void UrinaToilet::Refresh() { SetAsUrined(0); }

void UrinaToilet::Flush() {
    // A press during a flush is dropped. Listeners hear of the flush before its routine starts, so
    // IsFlushing is still false for them.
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
