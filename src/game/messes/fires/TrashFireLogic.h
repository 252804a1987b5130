#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/tweens/Ease.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/IAudioService.h"
#include "game/messes/fires/TrashFire.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HintTargeter;
class ToiletFlashLight;
class ToiletVent;

/// The restroom's answer to its burning bins. While any burns the room fills with smoke and the alarm over the door
/// flashes and wails; the fan button clears the air, and the alarm stops once the fan has run with every fire out,
/// else the smoke comes back. The fires burn on only while the player is in the room. It also looks after the bins that
/// burn elsewhere, in the smoking room: they are marked and paid for like the restroom's, but fill no room with smoke,
/// sound no alarm and burn on wherever the player is.
class TrashFireLogic final : public Component {
public:
    static void Describe(Schema<TrashFireLogic>& schema);

    const std::vector<Ref<TrashFire>>& TrashFires() const { return _trashFires; }
    const std::vector<Ref<TrashFire>>& OtherTrashFires() const { return _otherTrashFires; }
    /// True without fires.
    bool IsAllFiresCleared() const;
    /// 0 full of smoke, 1 cleared.
    float ClearProgress() const { return _clearProgress; }
    bool IsFanRunning() const { return _fanTween.IsActive(); }
    bool IsPlayerInArea() const { return _isPlayerInArea; }

    void OnPressFanButton();
    void CheckForSmoke();
    void UpdateGradientSettings();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    Routine SetupRoutine();
    Routine DisableFiresIfAway();
    void OnFireReset();
    void OnOtherFireReset() { RegisterBurningHints(); }
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);
    bool IsPlayerInToilet(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const;
    void SetFiresActive(bool active);
    void RegisterBurningHints();

    Ref<ToiletFlashLight> _toiletFlashLight;
    std::vector<Ref<Renderer>> _smokeEntranceDoorRenderer;  ///< The door's leaves: the second takes the first's look.
    float _progressMultiplier = 0.3f;                       ///< How far cleared air goes towards clear.
    std::vector<Asset<Material>> _toiletMaterials;          ///< The restroom's own, which show smoke and alarm.
    Vec4 _overlayedHighGradientSettings;                    ///< Full of smoke.
    Vec4 _clearHighGradientSettings;
    float _clearDuration = 1;    ///< Seconds the fan takes to clear the air.
    float _resmokeDuration = 1;  ///< Seconds for the smoke to come back.
    Ease _clearEase = Ease::OutQuad;
    Ease _resmokeEase = Ease::InQuad;
    Asset<Sound> _fanSound;
    Ref<DistanceCheckArea> _toiletArea;
    CheckAgentType _playerAgentType;
    Ref<ToiletVent> _toiletVent;
    std::vector<Ref<TrashFire>> _trashFires;
    std::vector<Ref<TrashFire>> _otherTrashFires;  ///< Out of the restroom.

    Ref<IAudioService> _audioManager;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<HintTargeter> _hintTargeter;

    float _clearProgress = 0;
    Tween _fanTween;
    Tween _smokeTween;
    PlayingSound _fan;
    bool _isFanSoundPlaying = false;
    bool _isPlayerInArea = false;
};

}  // namespace fernwick
