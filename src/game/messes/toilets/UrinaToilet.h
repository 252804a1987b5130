#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/services/Container.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/IAudioService.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace fernwick {

class ToiletWater;
struct ToiletFlushing;

/// A urinal on the wall: its water rises and yellows while a man uses it, and its flush clears it as a toilet's does.
class UrinaToilet final : public Component {
public:
    static void Describe(Schema<UrinaToilet>& schema);

    Event<UrinaToilet&> OnFlush;

    bool IsUrined() const { return _isUrined; }
    bool IsFlushing() const { return _isFlushing; }
    bool IsWaitingForRefresh() const { return _isWaitingForRefresh; }
    const Ref<ToiletWater>& Water() const { return _toiletWater; }

    void Piss(float duration) { SetAsUrined(duration); }
    /// The colour turns at once; the level rises over the time.
    void SetAsUrined(float duration);
    void SetAsDefault();
    void OnButtonPress() { Flush(); }
    void Flush();
    void Refresh();

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Start() override;
    Routine Flushing();
    Routine AnimateWaterFall(float duration);
    Tween MoveLiquidPlane(float duration, bool toTop);
    friend struct ToiletFlushing;

    Ref<SceneObject> _waterPlane;
    Ref<SceneObject> _waterDefaultPoint;
    Ref<SceneObject> _waterTopPoint;
    Ref<MeshRenderer> _waterfallRenderer;
    Ref<ToiletWater> _toiletWater;
    Asset<Sound> _flushSound;
    float _urinaHideDuration = 0.3f;
    float _flushShowDuration = 1;
    float _flushHideDuration = 1;
    Curve _urinaHideCurve;
    float _whirleShowDelay = 0.3f;
    float _whirleShowDuration = 0.3f;
    float _whirleHideDuration = 0.3f;
    float _mixColorDuration = 0.3f;
    std::vector<DynamicFx> _flushFxes;
    bool _isUrinedAtStart = false;

    Ref<IAudioService> _audioManager;
    Asset<Material> _waterfallMaterial;
    bool _isUrined = false;
    bool _isFlushing = false;
    bool _isWaitingForRefresh = false;
};

/// Where a man stands to use a urinal.
class UrinaToiletPoint final : public Component {
public:
    static void Describe(Schema<UrinaToiletPoint>& schema) {
        schema.Required("urinaToilet", &UrinaToiletPoint::_urinaToilet);
    }

    const Ref<UrinaToilet>& Toilet() const { return _urinaToilet; }
    void Piss(float duration) { _urinaToilet->Piss(duration); }
    void Flush() {}

private:
    Ref<UrinaToilet> _urinaToilet;
};

}  // namespace fernwick
