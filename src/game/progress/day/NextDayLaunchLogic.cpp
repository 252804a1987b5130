/*
 * Moves the game from one day to the next over two scenes. In the first, a launch saves the raised
 * day and loads the next-day scene after a wait; in the second, Start shows the old and new day,
 * turns the counter and loads the main scene.
 */
#include "game/progress/day/NextDayLaunchLogic.h"

#include <limits>

namespace fernwick {

void NextDayLaunchLogic::Describe(Schema<NextDayLaunchLogic>& schema) {
    using Self = NextDayLaunchLogic;
    schema.Field("currentDayCounterTmp", &Self::_currentDayCounterTmp)
        .Field("nextDayCounterTmp", &Self::_nextDayCounterTmp)
        .Field("counterAnimator", &Self::_counterAnimator)
        .Field("isNextDayScene", &Self::_isNextDayScene)
        .Field("delayToSwitchCounter", &Self::_delayToSwitchCounter)
        .Field("delayToSwitchScene", &Self::_delayToSwitchScene);
}

void NextDayLaunchLogic::Start() {
    UpdateDayCounterText();
    if (!_isNextDayScene) return;
    // Both routines run side by side. With the default delays the counter turns at 1.5 seconds,
    // and the main scene loads at 3 + 3 = 6 seconds.
    StartRoutine(SwitchCounterRoutine());
    StartRoutine(ReturnRoutine());
}

void NextDayLaunchLogic::UpdateDayCounterText() {
    // By the time of the next-day scene, the save holds the new day already.
    const int64_t day = int64_t{_saveService->GetCurrentDay()} - (_isNextDayScene ? 1 : 0);
    // With day 5 saved, the next-day scene shows 4 and 5, and the other scene 5 and 6.
    if (_currentDayCounterTmp) _currentDayCounterTmp->SetText(std::to_string(day));
    if (_nextDayCounterTmp) _nextDayCounterTmp->SetText(std::to_string(day + 1));
}

void NextDayLaunchLogic::LaunchNextDay() {
    // Later calls return here, so the day rises only once however often this is called during the
    // wait.
    if (std::exchange(_isLaunching, true)) return;
    // A day that cannot go higher stays, rather than overflowing to a negative one.
    const int day = _saveService->GetCurrentDay();
    _saveService->SetCurrentDay(day == std::numeric_limits<int>::max() ? day : day + 1);
    StartRoutine(SwitchSceneRoutine(SceneType::NextDayScene));
}

Routine NextDayLaunchLogic::SwitchCounterRoutine() {
    co_await Seconds(_delayToSwitchCounter);
    _counterAnimator->SetTrigger("Switch");
}

Routine NextDayLaunchLogic::ReturnRoutine() {
    co_await Seconds(_delayToSwitchScene);
    co_await SwitchSceneRoutine(SceneType::MainScene);
}

Routine NextDayLaunchLogic::SwitchSceneRoutine(SceneType scene) {
    constexpr float Delay = 3;
    co_await Seconds(Delay);
    _sceneLoadingService->LoadScene(scene);
}

}  // namespace fernwick
