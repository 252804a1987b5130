#pragma once

#include "engine/render/material/Material.h"
#include "engine/scene/Tweens.h"
#include "game/messes/toilets/ToiletWater.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

/// How a toilet and a urinal flush, which they do alike: the whirl shows, the flush sounds, a yellowed water clears and
/// sinks back to its level while the waterfall runs, and the whirl goes. Each fixture keeps its own settings under the
/// same names; this describes them and runs them.
struct ToiletFlushing {
    static inline const PropertyId FlowId{"_Flow"};
    static inline const PropertyId StopFlowId{"_StopFlow"};

    /// The water's parts, the flush's settings and the button's two methods, which both fixtures name alike.
    template <class Fixture>
    static void DescribeFlush(Schema<Fixture>& schema) {
        schema.Required("waterPlane", &Fixture::_waterPlane)
            .Required("waterDefaultPoint", &Fixture::_waterDefaultPoint)
            .Required("waterTopPoint", &Fixture::_waterTopPoint)
            .Required("waterfallRenderer", &Fixture::_waterfallRenderer)
            .Required("toiletWater", &Fixture::_toiletWater)
            .Field("flushSound", &Fixture::_flushSound)
            .Field("urinaHideDuration", &Fixture::_urinaHideDuration)
            .Field("flushShowDuration", &Fixture::_flushShowDuration)
            .Field("flushHideDuration", &Fixture::_flushHideDuration)
            .Field("urinaHideCurve", &Fixture::_urinaHideCurve)
            .Field("whirleShowDelay", &Fixture::_whirleShowDelay)
            .Field("whirleShowDuration", &Fixture::_whirleShowDuration)
            .Field("whirleHideDuration", &Fixture::_whirleHideDuration)
            .Field("mixColorDuration", &Fixture::_mixColorDuration)
            .Field("flushFxes", &Fixture::_flushFxes)
            .Field("isUrinedAtStart", &Fixture::_isUrinedAtStart)
            .Method("OnButtonPress", &Fixture::OnButtonPress)
            .Method("Flush", &Fixture::Flush);
    }

    /// The water as content asks it to be at the start, the waterfall still on a material of its own, and the flush's
    /// effects ready but off. A fixture that starts clean waits for its first refresh.
    template <class Fixture>
    static void Start(Fixture& fixture) {
        if (fixture._isUrinedAtStart) {
            fixture.SetAsUrined(0);
        } else {
            SetAsDefault(fixture);
        }
        fixture._waterfallMaterial = fixture._waterfallRenderer->OwnMaterial();
        fixture._waterfallMaterial->SetFloat(FlowId, 0);
        fixture._waterfallMaterial->SetFloat(StopFlowId, 0);
        for (DynamicFx& fx : fixture._flushFxes) {
            fx.Initialize();
            fx.UpdateRate(0);
        }
        fixture._isWaitingForRefresh = !fixture._isUrinedAtStart;
    }

    /// Clear water at its own level.
    template <class Fixture>
    static void SetAsDefault(Fixture& fixture) {
        fixture._waterPlane->SetPosition(fixture._waterDefaultPoint->Position());
        fixture._toiletWater->UpdateUrinaProgress(0);
        fixture._isUrined = false;
    }

    template <class Fixture>
    static Tween MoveLiquidPlane(Fixture& fixture, float duration, bool toTop) {
        const auto target = [toTop](const Fixture& of) -> const Ref<SceneObject>& {
            return toTop ? of._waterTopPoint : of._waterDefaultPoint;
        };
        // The point may have moved meanwhile: the plane ends where it is now. The tween is the plane's, below the
        // fixture, and ends with it: the fixture held by address is small enough for the tween to keep in place.
        return Tweens::Move(*fixture._waterPlane, target(fixture)->Position(), duration).OnComplete([&fixture, target] {
            if (fixture._waterPlane && target(fixture)) fixture._waterPlane->SetPosition(target(fixture)->Position());
        });
    }

    template <class Fixture>
    static Routine Flush(Fixture& fixture) {
        fixture._isFlushing = true;
        // The tweens hold the fixture, whose own they are and with which they end, rather than a reference to each
        // part: small enough for the tween to keep in place, a flush takes no new memory for them.
        Tweens::Value(&fixture, 0.f, 1.f, fixture._whirleShowDuration,
                      [&fixture](float p) { fixture._toiletWater->UpdateWhirl(p); });
        co_await Seconds(fixture._whirleShowDelay);

        if (fixture._flushSound) fixture._audioManager->PlaySound(fixture._flushSound, fixture.Owner().Position());
        if (fixture._isUrined) {
            Tween color = Tweens::Value(&fixture, 1.f, 0.f, fixture._mixColorDuration,
                                        [&fixture](float p) { fixture._toiletWater->UpdateUrinaProgress(p); });
            Tween level = MoveLiquidPlane(fixture, fixture._urinaHideDuration, false);
            if (!fixture._urinaHideCurve.IsEmpty()) {
                color.SetEase(fixture._urinaHideCurve);
                level.SetEase(fixture._urinaHideCurve);
            }
        }
        fixture.StartRoutine(AnimateWaterFall(fixture, 0.7f * fixture._urinaHideDuration));
        Tweens::Value(&fixture, 1.f, 0.f, fixture._whirleHideDuration, [&fixture](float p) {
            fixture._toiletWater->UpdateWhirl(p);
        }).SetDelay(0.7f * fixture._urinaHideDuration);
        co_await Seconds(fixture._urinaHideDuration);

        fixture.SetAsDefault();
        co_await NextFrame();
        fixture._isFlushing = false;
    }

    template <class Fixture>
    static Routine AnimateWaterFall(Fixture& fixture, float duration) {
        const Asset<Material> material = fixture._waterfallMaterial;
        Tweens::Value(&fixture, material->GetFloat(FlowId), 1.f, fixture._flushShowDuration,
                      [&fixture](float flow) { fixture._waterfallMaterial->SetFloat(FlowId, flow); });
        Tweens::Value(&fixture, 0.f, 1.f, 0.5f, [&fixture](float rate) {
            for (DynamicFx& fx : fixture._flushFxes) fx.UpdateRate(rate);
        });
        co_await Seconds(duration);

        const Tween stop =
            Tweens::Value(&fixture, material->GetFloat(StopFlowId), 1.f, fixture._flushHideDuration,
                          [&fixture](float flow) { fixture._waterfallMaterial->SetFloat(StopFlowId, flow); });
        for (DynamicFx& fx : fixture._flushFxes) fx.UpdateRate(0);
        co_await Until([stop] { return !stop.IsActive(); });
        material->SetFloat(FlowId, 0);
        material->SetFloat(StopFlowId, 0);
    }
};

}  // namespace fernwick
