#pragma once

#include "engine/scene/services/Container.h"
#include "game/core/Game.h"
#include "game/grab/hints/IHintableTarget.h"

namespace engine {
class Renderer;
struct Texture;
}  // namespace engine

namespace fernwick {

class Breakable;
class DirtyPlateBatchElement;
class DirtyPlatesManager;
class DistanceCheckAgent;
class InstancedPainterTextureManager;
class InstancedWorldspacePaintable;
class Plate;

/// Whether a plate is clean or dirty, and how its dirt shows: on the plate, where a sponge wipes it off, and on its
/// shards when it breaks. A dirty plate stays out of the merged plates of its area.
class DirtyPlateController final : public Component {
public:
    enum class PlateState { Clean, Dirty, Broken };

    static void Describe(Schema<DirtyPlateController>& schema);

    /// Only a clean plate takes dirt.
    void MakeDirty(int dirtIndex, Asset<Texture> compareTexture);
    /// Shows the dirt on the shards that the plate broke into.
    void Break(std::span<const Ref<Renderer>> shardRenderers);

    PlateState CurrentState() const { return _currentState; }
    int DirtIndex() const { return _dirtIndex; }
    int PaintableIndex() const { return _paintableIndex; }
    const Ref<DistanceCheckAgent>& GetDistanceCheckAgent() const { return _distanceCheckAgent; }
    const Ref<Plate>& GetPlate() const { return _plate; }
    const Ref<InstancedWorldspacePaintable>& Paintable() const { return _paintable; }
    const Ref<DirtyPlateBatchElement>& BatchElement() const { return _batchElement; }

    Event<> OnBecameDirty;
    Event<> OnCleaned;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ApplyInstancingData();
    void ShowDirt(bool shown);
    void OnStartDraw();
    void OnEvicted();
    void OnPaintableCleared();
    void OnBreak(Breakable& breakable);
    void OnRepair(Breakable& breakable);
    void BecomeClean();
    Routine ShardsRoutine(std::vector<Ref<Renderer>> shards);

    Ref<InstancedWorldspacePaintable> _paintable;
    Ref<DirtyPlateBatchElement> _batchElement;
    int _initialDirtIndex = -1;
    float _shardDisappearTime = 5;

    Ref<DirtyPlatesManager> _dirtyPlatesManager;
    Ref<InstancedPainterTextureManager> _textureManager;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Ref<Plate> _plate;
    Ref<Breakable> _breakable;
    PlateState _currentState = PlateState::Clean;
    int _dirtIndex = -1;
    int _paintableIndex = -1;
    RoutineHandle _shards;
};

/// What a hint points at for a dirty plate.
class Plate final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<Plate>& schema);

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::DirtyPlate; }
    const Ref<DirtyPlateController>& Controller() const { return _dirtyPlateController; }

private:
    void OnEnable() override;

    Vec3 _hintOffset{0, 0.3f, 0};
    Ref<DirtyPlateController> _dirtyPlateController;
};

}  // namespace fernwick
