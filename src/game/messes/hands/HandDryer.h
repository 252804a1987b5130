/*
 * Pairs a dryer with the component on the same object that dries hands. The dryer turns arrivals
 * in its check area into events, and the affector turns those into a list of hands to dry in its
 * late step. The affector's own active flag depends on hands alone, so an agent with no hand runs
 * the dryer but gets nothing dried.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/services/Container.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HandAffectable;
class PersistentUpdateService;

/// A hand dryer: it blows warm air, with its light on, while something of its kind is in the space under it.
class HandDryer final : public Component {
public:
    static void Describe(Schema<HandDryer>& schema);

    // Raised once for each listed arrival, and ahead of OnStartDry when that arrival turns the
    // dryer on.
    Event<DistanceCheckAgent&> OnStartDryAgent;
    Event<DistanceCheckAgent&> OnStopDryAgent;
    // Raised only by the area handlers as they turn the dryer on or off; calling ActivateDry or
    // StopDry directly does not raise it.
    Event<> OnStartDry;
    Event<> OnStopDry;

    bool IsActive() const { return _isActive; }
    void ActivateDry();
    void StopDry();

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea&);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&);
    void TryToPlaySound();
    void TryStopMoveSound();

    Ref<MeshRenderer> _signalRenderer;
    Ref<MeshRenderer> _windRenderer;
    int _indexOfSignalMaterial = 0;
    Color _signalDefaultColor;
    Color _signalActiveColor;
    Ref<SceneObject> _signalFx;
    Ref<DistanceCheckArea> _checkArea;
    std::vector<DynamicFx> _dryFxs;
    CheckAgentType _areaCheckType;
    Asset<Sound> _loopSound;

    Ref<IAudioService> _audioManager;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Asset<Material> _signalMaterial;
    Asset<Material> _windMaterial;
    // Holds each agent once; a reference to a destroyed agent may stay until the next leave event.
    std::vector<Ref<DistanceCheckAgent>> _agentsInArea;
    PlayingSound _audioSource;
    bool _isPlayingSound = false;
    bool _isActive = false;
};

/// The drying side of a hand dryer: a hand under it running dries fast and is tinted by the warm air.
class HandDryerLiquidAffector final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<HandDryerLiquidAffector>& schema);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    // The object registers by itself at start, without waiting for an activation call.
    void Start() override { OnActivateObject(); }
    void OnEnable() override;
    void OnStartDryAgent(DistanceCheckAgent& agent);
    void OnStopDryAgent(DistanceCheckAgent& agent);
    void LateStep(float deltaTime);

    float _liquidAffectSpeed = 1;
    Color _affectFadeColor;
    float _fadeDuration = 1;

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    bool _isRegistered = false;
    Ref<HandDryer> _handDryer;
    // True while a hand is listed, so that the late step can return early.
    bool _isActive = false;
    std::vector<Ref<HandAffectable>> _liquidAffectables;
};

}  // namespace fernwick
