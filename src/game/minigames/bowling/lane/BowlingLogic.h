#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace fernwick {

class BowlingBall;
class BowlingBallsSpawner;
class BowlingConfig;
class BowlingHidePanel;
class BowlingSkittle;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class DynamicActivationZoneLogic;
class HandsGrabber;
class IAudioService;

/// The games room's bowling lane. It plays without any game: a ball rolled down it knocks the pins, a second later it
/// counts those still standing and names the throw, and once none stands the sweep clears the deck and the rack comes
/// back. The bowling game and the guests drive the same lane, and hear the same results.
class BowlingLogic final : public Component {
public:
    static void Describe(Schema<BowlingLogic>& schema);

    /// After every result check: whether a pin's hit started it, and how many pins still stand.
    Event<bool, int> OnResultGetted;
    /// The same, first, when the ball of the throw is known.
    Event<BowlingBall&, bool, int> OnBowlingBallResultGetted;

    const std::vector<Ref<BowlingSkittle>>& ActiveSkittles() const { return activeSkittles; }
    const std::vector<Ref<BowlingSkittle>>& AllSkittles() const { return skittles; }
    int ThrowedBallsCount() const;
    void ResetThrowedBallsCount();
    bool IsResetingSkittles() const { return _isResetingSkittles; }
    /// Only clears the flag: a reset under way goes on.
    void CancelReset() { _isResetingSkittles = false; }
    bool IsLockedForEvent() const { return _isLockedForEvent; }
    void SetLockedForEvent(bool locked) { _isLockedForEvent = locked; }
    bool IsChecking() const { return resultCheckCor.IsRunning(); }
    const std::string& ResultText() const;
    Ref<BowlingBallsSpawner> BallsSpawner() const { return _ballsSpawner; }

    /// Sweeps the deck and puts the rack back.
    Routine ResetSkittles();
    /// Lays the rack out at once if a reset was cut short with the pins put away, as when a game is left during
    /// one; a reset still running is left to finish.
    void FinishInterruptedReset();
    /// A turbo ball met a pin here.
    void TriggerPowerThrowExplosion(Vec3 origin);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CheckSettings();

    Routine FirstFrame();
    void OnSkittleHitted(BowlingSkittle& skittle, const Collision& collision);
    void HandleHit(Ref<BowlingSkittle> skittle, const Collision* collision);
    void OnBallEnteredHideArea(BowlingBall& ball);
    Routine DetectingNoHits();
    Routine ResultCheck(Ref<BowlingSkittle> skittle, Ref<BowlingBall> collisionBall);
    Routine ShowResult(bool hitStarted, int fallenCount);
    void ShowText(std::string_view text);
    void HideText();
    void OnAgentEntered(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeft(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void SubscribeArea(const Ref<DistanceCheckArea>& area, bool subscribe);
    void LayOutRack();
    /// The player's hand drops the pin if it holds it.
    void LetGoOf(const BowlingSkittle& pin);
    void PutSkittlesAway();

    Ref<BowlingHidePanel> hidePanel;
    std::vector<Ref<BowlingSkittle>> skittles;
    std::vector<Ref<SceneObject>> skittlesSpots;  ///< Marks on the deck, which shrink and grow back with a reset.
    float checkDuration = 1;                      ///< Seconds from the first hit to the count.
    Ref<SceneObject> resultTextContainer;
    Ref<Text> resultTMP;
    float standingDot = 0.5f;  ///< A pin tilted further than this from upright has fallen.
    float resetDelay = 2;      ///< Seconds before the sweep comes down.
    Ref<DistanceCheckArea> _checkArea;
    Ref<DistanceCheckArea> _playArea;
    std::vector<std::string> resultPhrases;
    std::vector<std::string> missedPhrases;
    Ref<ParticleSystem> completeFx;
    Asset<Sound> skittleHitSound;
    Asset<BowlingConfig> config;
    Ref<ParticleSystem> _powerThrowExplosionFx;
    float _powerThrowExplosionForce = 12;  ///< Newton seconds on each standing pin.
    float _powerThrowExplosionRadius = 3;
    float _powerThrowExplosionUpwardsModifier = 1;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<HandsGrabber> _handsGrabber;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;

    Ref<BowlingBallsSpawner> _ballsSpawner;
    std::vector<Quat> startRots;
    std::vector<Vec3> startPoses;
    RoutineHandle resultCheckCor;
    std::vector<Ref<BowlingSkittle>> activeSkittles;
    RoutineHandle detectingNoHitsCor;
    Ref<BowlingBall> _fallbackBall;
    RoutineHandle _resultTextCor;
    Tween _textScaleTweener;
    bool _isResetingSkittles = false;
    bool _isRackPutAway = false;  ///< The pins hidden and still, between the sweep and their return.
    float _lastSkittleHitTime = -1000;
    float _lastHitSoundTime = -1000;
    std::vector<Tween> _skittleTweeners;
    bool _isLockedForEvent = false;
    bool _isSetUp = false;
};

}  // namespace fernwick
