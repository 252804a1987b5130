/*
 * Switches a listed set of colliders off and on by listening to the imposter module's two events.
 * It does nothing when disabled in the data or when the actor has no imposter module. SyncBones is
 * a separate static helper that touches none of this state.
 */
#include "game/actors/culling/ImposterBoneSwapModule.h"

#include "engine/physics/Collider.h"
#include "game/actors/culling/ImposterModule.h"

namespace fernwick {
namespace {

using Self = ImposterBoneSwapModule;

}  // namespace

void ImposterBoneSwapModule::Describe(Schema<ImposterBoneSwapModule>& schema) {
    schema.Field("isEnabled", &Self::isEnabled).Field("colliders", &Self::colliders);
}

void ImposterBoneSwapModule::Inject(Container& services) { _imposterModule = services.TryResolve<ImposterModule>(); }

void ImposterBoneSwapModule::InitializeModule() {
    if (!isEnabled || !_imposterModule) return;
    _imposterModule->OnImposterActivated.Add(this, &Self::OnImposterActivated);
    _imposterModule->OnImposterDeactivated.Add(this, &Self::OnImposterDeactivated);
    _subscribed = true;
    // The imposter may have been activated before this module subscribed, and that event will not
    // come again, so the present state is applied by hand.
    if (_imposterModule->IsImposter()) SetCollidersEnabled(false);
}

void ImposterBoneSwapModule::OnDestroy() {
    // Handlers are removed only if InitializeModule got as far as adding them.
    if (!_subscribed || !_imposterModule) return;
    _imposterModule->OnImposterActivated.Remove(this, &Self::OnImposterActivated);
    _imposterModule->OnImposterDeactivated.Remove(this, &Self::OnImposterDeactivated);
}

void ImposterBoneSwapModule::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : colliders) {
        if (collider) collider->SetEnabled(enabled);
    }
}

void ImposterBoneSwapModule::SyncBones(std::span<const Ref<SceneObject>> from, std::span<const Ref<SceneObject>> to) {
    // Stops at the shorter list: five sources and three targets move three bones. An empty entry
    // on either side leaves that target where it is.
    for (size_t i = 0; i < Min(from.size(), to.size()); ++i) {
        if (from[i] && to[i]) to[i]->SetWorldPose(from[i]->WorldPose());
    }
}

}  // namespace fernwick
