#pragma once

#include "engine/assets/Asset.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class AnimationClip;
class BoxCollider;
class Image;
class ParticleSystem;
class Text;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorsContainer;
class BowlingAimArrow;
class BowlingBall;
class BowlingConfig;
class BowlingLogic;
class BowlingModePanel;
class CameraService;
class CustomButton;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HandsGrabber;
class PlayerAnimatorService;
class SaveService;
class WorldButton;

/// The bowling game. The view goes behind the foul line and the player bowls ten balls: an arrow sweeps across the
/// lane, the throw button fixes it, holding charges the swing, and letting go rolls the ball, in turbo when charged
/// hard. Each ball scores the pins it fells; the rack comes back after every second ball, or when none stands. A
/// score above the best is kept at the end. Leaving early keeps nothing.
class BowlingEvent final : public ScriptedEvent {
public:
    static void Describe(Schema<BowlingEvent>& schema);

    /// After every throw, also one that felled nothing.
    Event<int> OnSessionScoreChanged;

    std::string_view EventName() const override { return "Bowling"; }
    int SessionScore() const { return _score; }
    int HighScore() const { return _highscore; }
    bool IsWaitingForThrow() const { return _waitingForThrow; }
    /// The throw button is held down and the meter swings, until it is let go.
    bool IsCharging() const { return _waitingForThrow && _throwPressDetected && _throwButtonHeld; }
    float Charge() const { return _charge; }
    const std::string& LaneText() const;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    Routine OnPlay() override;
    void OnStop() override;

    void EnterWorldState();
    void RestoreWorldState();
    Routine RunThrow();
    Routine PrepareBall();
    Routine ExecuteThrow(Vec3 direction, Vec3 launchOrigin, float chargeNormalized);
    Routine WaitUntilReady();
    Routine EnsureFreshPins(bool strikeHappened);
    Routine Finalize();
    void RemoveJunkFromArea();
    bool IsBowlingObject(const SceneObject& object) const;
    void EvictActorsInBowlingArea();
    static bool ShouldEvict(const Actor& actor);
    void EvictActor(Actor& actor) const;

    void HandleThrowButtonDown();
    void HandleThrowButtonUp();
    void HandleExitClicked();
    void HandleActorEnteredArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void HandleResultGetted(bool hit, int activeRemaining);

    void ShowText(std::string_view text);
    int LoadHighScore() const;
    void ShowIdleHighScore();
    void ShowReactionPhrase(int fallen, int activeRemaining);
    /// Scores a throw that left this many standing, and gives the pins it felled.
    int CommitScore(int activeRemaining);

    Ref<VirtualCamera> _bowlingCamera;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<WorldButton> _enterButton;
    Ref<CustomButton> _throwButton;
    Ref<BowlingModePanel> _modePanel;
    Ref<BowlingLogic> _bowlingLogic;
    Ref<BowlingBall> _ball;
    Ref<BowlingAimArrow> _aimArrow;
    Ref<BoxCollider> _playArea;
    Asset<BowlingConfig> config;
    Ref<Image> _powerSlider;
    Ref<Text> _scoreTmp;
    Ref<SceneObject> _scoreContainer;
    Ref<ParticleSystem> _highScoreFx;
    Asset<AnimationClip> _throwAnimationClip;
    Ref<DistanceCheckArea> _bowlingActorArea;

    Ref<CameraService> _cameraService;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<ActorsContainer> _actorsContainer;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<SaveService> _saveService;

    int _score = 0;
    int _highscore = 0;
    bool _recordCelebrated = false;
    int _lastActiveCount = 0;
    int _runtimeTotalPins = 0;
    bool _throwButtonHeld = false;
    bool _throwPressDetected = false;
    bool _waitingForThrow = false;
    bool _resultReceived = false;
    int _lastResultActive = 0;
    bool _restored = true;
    float _charge = 0;
    float _chargeTime = 0;
    bool _areaHandlerRegistered = false;
};

}  // namespace fernwick
