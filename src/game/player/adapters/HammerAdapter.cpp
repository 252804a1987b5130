#include "game/player/adapters/HammerAdapter.h"

#include "game/player/finder/ItemFinderService.h"
#include "game/player/melee/IHammerUseReceiver.h"

namespace fernwick {

void HammerAdapter::Describe(Schema<HammerAdapter>& schema) { schema.Extends<SwingAdapter>(); }

void HammerAdapter::Inject(Container& services) {
    SwingAdapter::Inject(services);
    services.Fill(_itemFinderService);
}

void HammerAdapter::StartAttack() {
    if (!TrySwing()) return;
    const Ref<SceneObject> target = _itemFinderService->LookAtObject();
    const Ref<IHammerUseReceiver> receiver = target ? target->GetComponent<IHammerUseReceiver>() : nullptr;
    if (receiver) return receiver->OnHammerUsed();
    Strike();
}

}  // namespace fernwick
