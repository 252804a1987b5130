#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/paint/IActorPaintableContainer.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ActorCullingModule;
class PersistentUpdateService;

/// The paintable parts of a guest's body. While the guest is in sight of culling it sums, every frame, the progress
/// of the paintables of each category that has been started and not ended.
class ActorPaintableContainerModule final : public ActorModule, public IActorPaintableContainer {
public:
    static void Describe(Schema<ActorPaintableContainerModule>& schema);

    void InitializeModule() override {}

    std::span<const Ref<ActorPaintable>> Paintables() const override { return _paintables; }
    float GetPaintableProgress(ActorPaintableCategory category) const override;
    void StartPaintProgress(ActorPaintableCategory category);
    void EndPaintProgress(ActorPaintableCategory category);
    /// Clears every paintable to its default colour.
    void ResetPaintables();
    void Tick(float deltaTime);

    Event<> OnProgressChanged;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsMeasured(ActorPaintableCategory category) const;

    std::vector<Ref<ActorPaintable>> _paintables;
    float _progressActionThresold = 0.001f;  ///< A change of the total below this goes unannounced.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ActorCullingModule> _actorCullingModule;
    std::map<ActorPaintableCategory, float> _paintablesProgress;
    std::map<ActorPaintableCategory, int> _paintablesCount;
    std::vector<ActorPaintableCategory> _startedCategories;
    std::vector<ActorPaintableCategory> _endedCategories;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
