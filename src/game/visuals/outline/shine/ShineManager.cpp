/*
 * Makes registered renderers glint one at a time at random intervals, and fades a global shine
 * colour by where the player is. Renderers list themselves when they are enabled and leave when
 * disabled. Late update does nothing while the list is empty. Otherwise it first tries a glint,
 * then refreshes the area check and the colour, so a glint goes by the previous frame's answer.
 */
#include "game/visuals/outline/shine/ShineManager.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Tweens.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/visuals/outline/OutlineProperties.h"
#include "game/visuals/outline/shine/ShineOutlineRenderer.h"

namespace fernwick {
namespace {

// At 60 frames a second, each frame covers about a sixth of the way that is left (10 / 60).
constexpr float ColorSharpness = 10;

}  // namespace

void ShineManager::Describe(Schema<ShineManager>& schema) {
    schema.Field("shineSpeedDiapason", &ShineManager::ShineSpeedDiapason)
        .Field("shineHeightRemapDiapason", &ShineManager::ShineHeightRemapDiapason)
        .Field("shineTextureRemapDiapason", &ShineManager::ShineTextureRemapDiapason)
        .Field("shineInterval", &ShineManager::_shineInterval)
        .Field("gameplayArea", &ShineManager::_gameplayArea)
        .Field("hiddenShineColor", &ShineManager::_hiddenShineColor)
        .Field("delayToSpawnSpark", &ShineManager::_delayToSpawnSpark)
        .Field("delayToDeactivate", &ShineManager::_delayToDeactivate);
}

void ShineManager::RegisterOutline(ShineOutlineRenderer& renderer) {
    // The flag on the renderer keeps a second call from listing it twice, which would raise its
    // chance of being drawn.
    if (!std::exchange(renderer._addedToShines, true)) _renderers.emplace_back(renderer);
}

void ShineManager::UnregisterOutline(ShineOutlineRenderer& renderer) {
    if (std::exchange(renderer._addedToShines, false)) std::erase(_renderers, Ref(&renderer));
}

void ShineManager::Awake() { ScheduleNext(); }

void ShineManager::LateUpdate() {
    if (_renderers.empty()) return;
    ShineIfDue();
    UpdateColor();
}

void ShineManager::ScheduleNext() { _nextShineTime = Time::Now() + Random::Range(_shineInterval.x, _shineInterval.y); }

void ShineManager::ShineIfDue() {
    if (Time::Now() <= _nextShineTime) return;
    const int count = static_cast<int>(_renderers.size());
    const int drawn = Random::Range(0, count);
    // A repeat moves on one place and wraps: with three renderers, last 2 and drawn 2, it takes 0.
    // A lone renderer comes out as 0 each time and still glints.
    _lastIndex = drawn == _lastIndex ? (drawn + 1) % count : drawn;
    if (_canShowSparks && _renderers[_lastIndex]) Shine(*_renderers[_lastIndex]);
    // Rescheduled even when nothing glinted, so a player who returns waits out the running
    // interval.
    ScheduleNext();
}

void ShineManager::Shine(ShineOutlineRenderer& renderer) const {
    renderer.Activate();
    renderer.SpawnShine();
    // These die with the renderer.
    Tweens::DelayedCall(&renderer, _delayToSpawnSpark, [&renderer] { renderer.SpawnSpark(); });
    Tweens::DelayedCall(&renderer, _delayToDeactivate, [&renderer] { renderer.Deactivate(); });
}

void ShineManager::UpdateColor() {
    _canShowSparks = IsPlayerInArea();
    // A share of 0 gives white and 1 gives the hidden colour.
    _hiddenShare = Lerp(_hiddenShare, _canShowSparks ? 0 : 1, Time::DeltaTime() * ColorSharpness);
    Rendering::Globals().SetColor(OutlineProperties::GlobalShineColor,
                                  Lerp(Color::White, _hiddenShineColor, _hiddenShare));
}

bool ShineManager::IsPlayerInArea() const {
    if (!_gameplayArea) return true;
    const Ref<DistanceCheckAgent> player = DistanceCheckAgent::OfPlayer();
    // Without a player the answer is no, unlike the case without an area.
    return player && std::count(player->Areas().begin(), player->Areas().end(), _gameplayArea) > 0;
}

void ShineManagerInstaller::InstallBindings(Container& services) { services.BindFromScene<ShineManager>(); }

}  // namespace fernwick
