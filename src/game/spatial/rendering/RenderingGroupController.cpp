/*
 * Decides on every fixed step how much of a group of renderers is drawn, and forces the rest off.
 * Awake sorts the renderers once into a condition list and its complement, and both stay fixed
 * from then on. ApplyAreasChanges turns the player's areas, the conditions and a delay into a
 * mode, and SetMode touches just the lists that the change of mode concerns. A mode set from
 * outside through the public methods holds until the next step decides otherwise.
 */
#include "game/spatial/rendering/RenderingGroupController.h"

#include "engine/base/Lists.h"
#include "engine/physics/PhysicsBody.h"

namespace fernwick {
namespace {

using Self = RenderingGroupController;

void ForceOff(const std::vector<Ref<Renderer>>& renderers, bool off) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetForcedOff(off);
    }
}

}  // namespace

void RenderingGroupController::Describe(Schema<RenderingGroupController>& schema) {
    schema.Field("assosiatedRendererObjects", &Self::_assosiatedRendererObjects)
        .Field("conditionRendererObjects", &Self::_conditionRendererObjects)
        .Field("nonConditionRendererObjects", &Self::_nonConditionRendererObjects)
        .Field("renderers", &Self::_renderers)
        .Field("conditionRenderers", &Self::_conditionRenderers)
        .Field("blackoutVolumes", &Self::_blackoutVolumes)
        .Field("distanceCheckAreas", &Self::_distanceCheckAreas)
        .Field("deactivationDelay", &Self::_deactivationDelay)
        .Field("playerAgent", &Self::_playerAgent);
}

void RenderingGroupController::Awake() {
    if (!_playerAgent) _playerAgent = DistanceCheckAgent::OfPlayer();
    _renderingGroupConditions = GetComponentsInChildren<RenderingGroupCondition>();

    // The order matters. Condition renderers are accepted only if they are already in
    // `_renderers`, exclusions come after inclusions so that they win, and the complement is taken
    // once the condition list is final.
    CollectRenderers();
    for (const Ref<SceneObject>& object : _conditionRendererObjects) CollectConditionRenderersFrom(*object);
    for (const Ref<SceneObject>& object : _nonConditionRendererObjects) RemoveConditionRenderersFrom(*object);
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!Contains(_conditionRenderers, renderer)) _nonConditionRenderers.push_back(renderer);
    }
}

void RenderingGroupController::CollectRenderers() {
    for (const Ref<SceneObject>& object : _assosiatedRendererObjects) CollectRenderersFrom(*object);
}

void RenderingGroupController::CollectRenderersFrom(const SceneObject& object) {
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->GetComponentInParent<PhysicsBody>()) AddOnce(_renderers, renderer);
    }
}

void RenderingGroupController::CollectConditionRenderersFrom(const SceneObject& object) {
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!Contains(_renderers, renderer)) {
            Log::Warning("[RenderingGroupController] '{}' was skipped because it is not in renderers.",
                         renderer->Owner().Name());
        } else if (!Contains(_conditionRenderers, renderer)) {
            _conditionRenderers.push_back(renderer);
        }
    }
}

void RenderingGroupController::RemoveConditionRenderersFrom(const SceneObject& object) {
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        std::erase(_conditionRenderers, renderer);
    }
}

void RenderingGroupController::ApplyAreasChanges() {
    // Areas go before conditions, so a player inside gets the whole group even while a condition
    // also holds.
    if (IsPlayerInAreas()) {
        Activate(ActiveMode::Full);
    } else if (CheckAllConditionsCorrect()) {
        // With no condition renderers, every renderer sits in the complement, which Condition mode
        // forces off. Full is chosen instead, or the whole group would vanish.
        Activate(_conditionRenderers.empty() ? ActiveMode::Full : ActiveMode::Condition);
    } else if (Time::SinceSceneLoad() - _lastActivation > _deactivationDelay) {
        // Until the delay has passed the last mode stays, be it Full or Condition. With a delay of
        // 2 and a last activation at 10, the group goes off on the first step after 12.
        SetMode(ActiveMode::Off);
    }
}

bool RenderingGroupController::IsPlayerInAreas() const {
    return _playerAgent && std::ranges::any_of(_playerAgent->Areas(), [this](const auto& area) {
               return Contains(_distanceCheckAreas, area);
           });
}

bool RenderingGroupController::CheckAllConditionsCorrect() const {
    // One condition that holds is enough, and a group without conditions gets false.
    return std::ranges::any_of(_renderingGroupConditions,
                               [](const auto& condition) { return condition && condition->ConditionResult(); });
}

void RenderingGroupController::Activate(ActiveMode mode) {
    SetMode(mode);
    _lastActivation = Time::SinceSceneLoad();
}

void RenderingGroupController::SetMode(ActiveMode newMode) {
    const ActiveMode oldMode = std::exchange(_activeMode, newMode);
    const bool off = newMode == ActiveMode::Off;
    const bool full = newMode == ActiveMode::Full;
    // From Off to Condition, the condition renderers come back and the volumes go off, while the
    // complement stays hidden. From Full to Condition, just the complement changes. A repeated
    // mode does nothing.
    if (off != (oldMode == ActiveMode::Off)) {
        ForceOff(_conditionRenderers, off);
        for (const Ref<BlackoutVolume>& volume : _blackoutVolumes) volume->SetEnabled(off);
    }
    if (full != (oldMode == ActiveMode::Full)) ForceOff(_nonConditionRenderers, !full);
}

}  // namespace fernwick
