#pragma once

#include "engine/scene/services/Container.h"
#include "game/core/update/UpdateHandle.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"

namespace engine {
struct Texture;
}  // namespace engine

namespace fernwick {

class DirtyPlateBatchGroup;
class DirtyPlateController;
class HintTargeter;
class InstancedPainterTextureManager;
class PersistentUpdateService;

/// Keeps a few of the club's plates dirty: up to its cap as the club opens, and one more every so often while fewer
/// are dirty. Each dirt pattern is one of its compare textures.
class DirtyPlatesManager final : public Component, public IPlayerActivityLogic {
public:
    static void Describe(Schema<DirtyPlatesManager>& schema);

    Event<> OnAnyPlateCleaned;

    void Register(DirtyPlateController& plate);
    void Unregister(DirtyPlateController& plate);
    /// Leaves it out of the count of dirty plates, as one that was mended clean.
    void Forget(DirtyPlateController& plate);
    void MakeDirtyWithIndex(DirtyPlateController& plate, int dirtIndex);
    void MakeDirtyIfClean(DirtyPlateController& plate);
    void TryMakeRandomPlateDirty();
    void FillToMaxDirty();
    void MakeAllPlatesDirty();
    void NotifyPlateCleaned(DirtyPlateController& plate);
    void ResetAutoSpawnTimer() override { _timer = 0; }
    /// For a quest: the first clean plate, and dirt that ignores the cap and shows no hint.
    Ref<DirtyPlateController> FindCleanPlateForTask() const;
    void MakeDirtyForTask(DirtyPlateController& plate);

    std::span<const Ref<DirtyPlateController>> AllPlates() const { return _allPlates; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void UpdateStep(float deltaTime);
    bool IsLiveAndClean(const DirtyPlateController* plate) const;

    int _maxDirtyPlates = 3;
    float _dirtyInterval = 10;
    std::vector<Asset<Texture>> _dirtCompareTextures;
    std::vector<Ref<DirtyPlateBatchGroup>> _batchGroups;
    bool _debugMakeAllPlatesDirty = false;

    Ref<InstancedPainterTextureManager> _textureManager;
    Ref<HintTargeter> _hintTargeter;
    Ref<PersistentUpdateService> _updates;
    std::vector<Ref<DirtyPlateController>> _allPlates;
    std::vector<Ref<DirtyPlateController>> _dirtyPlates;
    std::vector<DirtyPlateController*> _cleanPlatesBuffer;
    UpdateHandle _updateHandle{this};
    float _timer = 0;
    bool _initialSpawnDone = false;
};

}  // namespace fernwick
