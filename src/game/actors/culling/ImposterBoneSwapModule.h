#pragma once

#include "game/actors/framework/ActorModule.h"

namespace engine {
class Collider;
}

namespace fernwick {

class ImposterModule;

/// Takes the body's colliders away while the imposter is shown, and gives them back with the full body.
class ImposterBoneSwapModule final : public ActorModule {
public:
    static void Describe(Schema<ImposterBoneSwapModule>& schema);

    /// Puts each of `to` where the one of `from` at the same place in the list is, in the world.
    static void SyncBones(std::span<const Ref<SceneObject>> from, std::span<const Ref<SceneObject>> to);

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnDestroy() override;
    void OnImposterActivated() { SetCollidersEnabled(false); }
    void OnImposterDeactivated() { SetCollidersEnabled(true); }
    void SetCollidersEnabled(bool enabled);

    bool isEnabled = true;
    std::vector<Ref<Collider>> colliders;

    Ref<ImposterModule> _imposterModule;
    bool _subscribed = false;
};

}  // namespace fernwick
