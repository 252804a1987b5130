#pragma once

#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"

namespace fernwick {

class InterstitialService;

/// The panel that counts down to an advertisement break, and then starts it.
class AdTimer final : public Component {
public:
    static void Describe(Schema<AdTimer>& schema);

    /// The two largest units: "0m:14s", "2h:05m" or "1d:03h".
    static std::string ToTimer(float seconds);

    /// Ignored while a countdown runs.
    void StartTimer();
    void Appear() { Slide(_appearPosition, _appearDuration, _appearCurve); }
    /// The countdown goes on out of sight.
    void Hide() { Slide(_hidePosition, _hideDuration, _hideCurve); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Slide(Vec3 position, float duration, Ease ease);
    Routine CountdownRoutine();
    void OnInterstisialComplete();

    Ref<SceneObject> _rectTransform;  ///< The panel.
    Ref<Text> _timerText;
    Vec3 _hidePosition;            ///< Local.
    Vec3 _appearPosition;          ///< Local.
    float _appearDuration = 0.4f;  ///< Seconds.
    float _hideDuration = 0.3f;    ///< Seconds.
    Ease _appearCurve = Ease::OutBack;
    Ease _hideCurve = Ease::InQuad;

    Ref<InterstitialService> _interstitialService;

    float _timerDuration = 10;
    Tween _slide;
    RoutineHandle _countdown;
};

}  // namespace fernwick
