#include "game/player/pause/GamePauseService.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace fernwick {

// The clock outlives the scene, and nobody in the next one could release these requests.
void GamePauseService::Dispose() {
    if (IsPaused()) Restore();
}

void GamePauseService::Pause() {
    _previousTimeScale = Time::Scale();
    _wasSimulating = Physics::IsSimulating();
    Time::SetScale(0.0f);
    Physics::SetSimulating(false);
    TimeScaleChanged();
}

void GamePauseService::Resume() {
    Restore();
    TimeScaleChanged();
}

void GamePauseService::Restore() const {
    Time::SetScale(_previousTimeScale);
    Physics::SetSimulating(_wasSimulating);
}

}  // namespace fernwick
