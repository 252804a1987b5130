#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/services/Container.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/toilets/PoopableSit.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace fernwick {

class InstancedWorldspacePaintable;
class PaintableContainer;
class PersistentUpdateService;
class ToiletWater;
struct ToiletFlushing;
class WorldButton;

/// A toilet: guests soil its bowl and colour its water, the flush clears the water, and the brush scrubs the bowl.
class Toilet final : public PoopableSit, public IHintableTarget {
public:
    static void Describe(Schema<Toilet>& schema);

    /// The first cleaning of any toilet after it was soiled.
    static Event<> OnAnyCleaned;
    /// A flush begins.
    Event<Toilet&> OnFlush;

    SceneObject& ActorSitPoint() const override { return *_actorSitPoint; }
    void ResetPooDirt() override;
    void Piss(float duration) override { SetAsUrined(duration); }

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffsetFromToilet + Vec3(0, 0.3f, 0); }
    IncomeType GetIncomeType() const override { return IncomeType::ToiletClean; }

    bool IsUrined() const { return _isUrined; }
    bool IsFlushing() const { return _isFlushing; }
    bool IsWaitingForRefresh() const { return _isWaitingForRefresh; }
    /// Every detector of the bowl's stain is painted.
    bool IsCleaned() const;
    const Ref<PaintableContainer>& PooContainer() const { return _paintableContainer; }

    void SetAsUrined(float duration);
    void SetAsDefault();
    void OnButtonPress() { Flush(); }
    /// Refused while a flush runs.
    void Flush();
    /// Soils it half the time, and fills it.
    void Refresh();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float);
    void OnPainted();
    Routine Flushing();
    Routine AnimateWaterFall(float duration);
    Tween MoveLiquidPlane(float duration, bool toTop);
    friend struct ToiletFlushing;

    Ref<PaintableContainer> _paintableContainer;
    Ref<SceneObject> _waterPlane;
    Ref<SceneObject> _waterDefaultPoint;
    Ref<SceneObject> _waterTopPoint;
    Ref<MeshRenderer> _waterfallRenderer;
    Ref<WorldButton> _button;
    Ref<ToiletWater> _toiletWater;
    Ref<SceneObject> _whirlCenter;
    Asset<Sound> _flushSound;
    Ref<InstancedWorldspacePaintable> _pooPaintable;
    Ref<SceneObject> _actorSitPoint;
    Ref<SceneObject> _hintTargetPoint;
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
    float _centerRotateSpeed = 0;  ///< Degrees a step at full whirl.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    RoutineHandle _flushCor;
    Asset<Material> _waterfallMaterial;
    Vec3 _hintOffsetFromToilet{};
    bool _isUrined = false;
    bool _isFlushing = false;
    bool _isCleanRegistered = false;
    bool _isWaitingForRefresh = false;
};

}  // namespace fernwick
