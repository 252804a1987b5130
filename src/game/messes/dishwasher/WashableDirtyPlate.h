#pragma once

#include "game/core/Game.h"
#include "game/messes/dishwasher/IWashableObject.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fernwick {

class DirtyPlateBatchElement;
class DirtyPlateController;
class InstancedWorldspacePaintable;
class ObjectActivityController;

/// A dirty plate in the dishwasher: the water washes its food away until the plate is clean, as a sponge would.
class WashableDirtyPlate final : public Component, public IWashableObject {
public:
    static void Describe(Schema<WashableDirtyPlate>& schema);

    bool IsWashed() const override;
    void UpdateWashProgress(float progress) override;
    float WashProgress() const { return _washProgress; }
    /// The plates in the basket are drawn alone.
    void SleepBatching();
    void WakeBatching();

private:
    void Awake() override;
    void OnDisable() override;
    void BeginWash();
    void EndWash();

    float _startWashOffset = -0.1f;
    Ref<DirtyPlateController> _controller;
    Ref<DirtyPlateBatchElement> _batchElement;
    Ref<InstancedWorldspacePaintable> _paintable;

    float _washProgress = 0;
    Ref<ObjectActivityController> _activityController;
    bool _savedIsCatPresensDependent = false;
    std::vector<Ref<Renderer>> _renderers;
    std::vector<Asset<Material>> _savedMaterials;
    Asset<Material> _materialCopy;
    bool _isWashing = false;
};

}  // namespace fernwick
