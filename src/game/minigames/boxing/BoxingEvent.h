#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class CameraImpulseSource;
class ParticleSystem;
class Text;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class BoxingBag;
class BoxingConfig;
class BoxingHands;
class BoxingModePanel;
class CameraService;
class HandsGrabber;
class HandsVisuals;
class SaveService;
class WorldButton;
enum class BoxingHitTier;

/// The boxing machine. The view swings to the machine, gloves take the place of the hands and the bag swings up. Three
/// times a marker slides across the power bar and the player hits as it crosses the target zone: the closer to its
/// middle, the harder the punch and its score, up to 333. The total counts up on the panel and on the machine, and a
/// total above the best is kept once the last punch has landed. Leaving early keeps nothing.
class BoxingEvent final : public ScriptedEvent {
public:
    static void Describe(Schema<BoxingEvent>& schema);

    /// After every punch that lands, with the session's total.
    Event<int> OnSessionScoreChanged;

    std::string_view EventName() const override { return "Boxing"; }
    int HighScore() const { return _highScore; }
    bool IsAcceptingInput() const { return _acceptingInput; }
    /// Where the marker stands on the bar, 0 to 1.
    float SlidePosition() const { return _slidePosition; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override { _machineScoreSequence.Kill(); }
    Routine OnPlay() override;
    void OnStop() override { RestoreWorldState(); }

    Routine RunAttempt(int attemptIndex);
    Routine ResolvePunch(float value, float center, int attemptIndex);
    Routine Finalize();
    void EnterWorldState();
    void RestoreWorldState();
    void HandleHitPressed();
    void HandleExitClicked();
    void HandleHit();
    void TryCelebrateRecord(int total);
    void SetMachineScore(int value);
    void SetMachineBest(int value);
    void AnimateMachineScore(int from, int to);
    int LoadHighScore() const;

    Asset<BoxingConfig> config;
    Ref<VirtualCamera> boxingCamera;
    Ref<CameraImpulseSource> shakeImpulseSource;
    std::vector<Ref<SceneObject>> uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> questPanel;
    Ref<WorldButton> enterButton;
    Ref<BoxingModePanel> panel;
    Ref<BoxingHands> hands;
    Ref<BoxingBag> bag;
    Ref<ParticleSystem> highScoreFx;
    Ref<Text> scoreText;
    Ref<Text> bestScoreText;
    float scorePunchScale = 0.15f;

    Ref<CameraService> _cameraService;
    Ref<HandsVisuals> _handsVisuals;
    Ref<HandsGrabber> _handsGrabber;
    Ref<SaveService> _saveService;

    bool _exitRequested = false;
    bool _restored = true;
    bool _recordCelebrated = false;
    bool _acceptingInput = false;
    bool _tapped = false;
    bool _hitLanded = false;
    bool _handlingHit = false;
    int _highScore = 0;
    int _sessionTotal = 0;
    float _slideTime = 0;
    float _slidePosition = 0;
    // The punch that is on its way, for the gloves' impact.
    BoxingHitTier _pendingTier{};
    float _pendingStrength = 0;
    int _pendingScore = 0;
    int _pendingFrom = 0;
    Sequence _machineScoreSequence;
};

}  // namespace fernwick
