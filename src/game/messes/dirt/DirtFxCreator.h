#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/painting/tools/IToolUseEffects.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class IPaintableContainer;
class PersistentUpdateService;
class SimpleWorldspacePainter;

/// The splashes and the scrubbing sound of a cleaning tool. Both swell while dirt is really coming off; the splashes
/// take the stain's colour, and fly further the faster the tool moves.
class DirtFxCreator final : public Component, public IToolUseEffects, public IActivationHandler {
public:
    static void Describe(Schema<DirtFxCreator>& schema);

    void StartUse() override { _useActive = true; }
    void StopUse() override { _useActive = false; }
    void TryStopMoveSound();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override { OnActivateObject(); }
    void OnDisable() override;

    void OnStartPaint(IPaintableContainer& container);
    void OnUpdatePaint(IPaintableContainer& container);
    void OnEndPaint();
    void TintFrom(const IPaintableContainer& container);
    void UpdateStep(float deltaTime);

    std::vector<DynamicFx> _processFxs;
    Ref<SimpleWorldspacePainter> _painter;
    float _fxHideSpeed = 0.5f;       ///< How fast a gain in progress is forgotten, per second.
    float _detectStrength = 1;       ///< A factor on emission, speed and volume.
    float _baseEmissionRate = 0.3f;  ///< The level in use while nothing comes off, in 0..1.
    Asset<Sound> _loopSound;
    Ref<SceneObject> _soundCenter;

    Ref<IAudioService> _audio;
    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    PlayingSound _loop;
    Vec3 _savedPos;
    float _moveDeltaMag = 0;
    float _lastSavedProgress = 0;
    float _progressDelta = 0;
    float _currentSoundVolume = 0;
    bool _useActive = false;
};

}  // namespace fernwick
