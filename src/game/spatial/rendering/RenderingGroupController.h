#pragma once

#include "engine/render/renderers/BlackoutVolume.h"
#include "engine/render/renderers/Renderer.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/rendering/RenderingGroupCondition.h"

namespace fernwick {

/// Draws a part of the club only while the player can see it: all of it from within its areas, and a chosen subset
/// while one of the conditions on or below its object holds.
class RenderingGroupController final : public Component {
public:
    enum class ActiveMode { Off, Condition, Full };

    static void Describe(Schema<RenderingGroupController>& schema);

    ActiveMode Mode() const { return _activeMode; }
    void ActivateGroup() { Activate(ActiveMode::Full); }
    void DeactivateGroup() { SetMode(ActiveMode::Off); }

private:
    using Renderers = std::vector<Ref<Renderer>>;

    void Awake() override;
    void FixedUpdate() override { ApplyAreasChanges(); }

    /// Those under the associated objects, but for a body's, which its own activity hides.
    void CollectRenderers();
    void CollectRenderersFrom(const SceneObject& object);
    void CollectConditionRenderersFrom(const SceneObject& object);
    void RemoveConditionRenderersFrom(const SceneObject& object);

    void ApplyAreasChanges();
    bool IsPlayerInAreas() const;
    bool CheckAllConditionsCorrect() const;
    void Activate(ActiveMode mode);
    void SetMode(ActiveMode newMode);

    /// What lies below these joins `_renderers`, unless it is loose and could be carried out of the room.
    std::vector<Ref<SceneObject>> _assosiatedRendererObjects;
    std::vector<Ref<SceneObject>> _conditionRendererObjects;     ///< What lies below these is seen from outside,
    std::vector<Ref<SceneObject>> _nonConditionRendererObjects;  ///< except what lies below these.
    Renderers _renderers;
    Renderers _conditionRenderers;  ///< A subset of `_renderers`. Empty stands for all of them.
    /// Enabled while the group is off, for what no list can hold: props, their batches and people.
    std::vector<Ref<BlackoutVolume>> _blackoutVolumes;
    std::vector<Ref<DistanceCheckArea>> _distanceCheckAreas;
    float _deactivationDelay = 0;          ///< Seconds that it stays drawn once it is out of sight.
    Ref<DistanceCheckAgent> _playerAgent;  ///< Without one, the main camera's.

    std::vector<Ref<RenderingGroupCondition>> _renderingGroupConditions;
    Renderers _nonConditionRenderers;
    ActiveMode _activeMode = ActiveMode::Full;
    float _lastActivation = 0;
};

}  // namespace fernwick
