#pragma once

#include "engine/scene/services/Container.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;

/// The water spreading on the floor under an open joint. It grows for as long as it is fed, and a while after the
/// last of it, it soaks away.
class WaterPuddle final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<WaterPuddle>& schema);

    /// Grows it by `scaleStep` of its full size, or shrinks it by a negative one.
    void UpdateScale(float scaleStep);

    float CurrentScale() const { return _currentScale; }
    bool IsShown() const;

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void UpdateStep(float deltaTime);
    void Hide();

    Ref<MeshRenderer> _waterPuddleRenderer;
    float _delayToHide = 2;
    float _hideSpeed = 3;
    float _showSpeed = 3;

    Ref<PersistentUpdateService> _updates;
    Asset<Material> _waterPuddleMaterial;
    float _startDissolveValue = 0;
    float _dissolveValue = 0;
    float _noUpdateTime = 0;
    float _currentScale = 0;
    bool _isHided = false;
    bool _isRegistered = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
