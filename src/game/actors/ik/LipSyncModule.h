#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ActorCullingModule;
class LipSync;
class PersistentUpdateService;

/// Moves the actor's mouth with its speech just before the frame is drawn, but not while the actor is far and unseen.
class LipSyncModule final : public ActorModule {
public:
    static void Describe(Schema<LipSyncModule>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Step(float);

    Ref<LipSync> _lipSync;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ActorCullingModule> _actorCullingModule;
    UpdateHandle _handle{this};
};

}  // namespace fernwick
