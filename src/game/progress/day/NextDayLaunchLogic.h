#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/SceneLoadingService.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

/// In the club it ends the day. In the next-day scene it shows the change of day, and goes back to the club.
class NextDayLaunchLogic final : public Component {
public:
    static void Describe(Schema<NextDayLaunchLogic>& schema);

    /// Saves the new day at once, and leaves the club a little later. Works once in each scene.
    void LaunchNextDay();

private:
    void Inject(Container& services) override { services.Fill(_sceneLoadingService, _saveService); }
    void Start() override;
    void UpdateDayCounterText();
    Routine SwitchCounterRoutine();
    Routine ReturnRoutine();
    Routine SwitchSceneRoutine(SceneType scene);

    Ref<Text> _currentDayCounterTmp;
    Ref<Text> _nextDayCounterTmp;
    Ref<Animator> _counterAnimator;
    bool _isNextDayScene = false;
    float _delayToSwitchCounter = 1.5f;  ///< Seconds until the counter turns over.
    float _delayToSwitchScene = 3;       ///< Seconds until the way back begins.

    Ref<SceneLoadingService> _sceneLoadingService;
    Ref<SaveService> _saveService;
    bool _isLaunching = false;
};

}  // namespace fernwick
