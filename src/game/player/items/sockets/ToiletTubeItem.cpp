/*
 * Switches a pipe's capabilities by whether it sits in a socket, and destroys a crushed one after
 * removal. Fitted, it offers only the external use; loose, only the interaction. Detaching updates
 * whether it may be fitted again, and a later collision plays an effect and deactivates the
 * object.
 */
#include "game/player/items/sockets/ToiletTubeItem.h"

#include "game/grab/sockets/Socketable.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void ToiletTubeItem::Describe(Schema<ToiletTubeItem>& schema) {
    schema.Required("socketable", &ToiletTubeItem::_socketable).Field("crushed", &ToiletTubeItem::_crushed);
}

Ref<IInteractable> ToiletTubeItem::Interactable() const {
    return _socketable->IsAttached() ? nullptr : ItemBase::Interactable();
}

Ref<IExternalUsable> ToiletTubeItem::ExternalUsable() const {
    return _socketable->IsAttached() ? ItemBase::ExternalUsable() : nullptr;
}

void ToiletTubeItem::Inject(Container& services) {
    _crushFxPool = services.Resolve<ObjectPooler>()->GetPooler<ParticlesPool>(ObjectPoolType::FlyswatterHitFx);
}

void ToiletTubeItem::OnEnable() {
    // Applies to a crushed pipe too, so that it can be seated at first; its ban comes only with
    // the detachment.
    _socketable->SetIsAttachable(true);
    ListenWhileEnabled(_socketable, &Socketable::OnUnattach, &ToiletTubeItem::MakeUnattachable);
}

void ToiletTubeItem::MakeUnattachable() { _socketable->SetIsAttachable(!_crushed); }

void ToiletTubeItem::OnCollisionEnter(const Collision&) {
    // Contacts while fitted are ignored, or a crushed pipe would burst in its own socket.
    if (!_crushed || _socketable->IsAttached()) return;
    _crushFxPool->PlayAt(Owner().Position());
    // This also makes Available() false, so the player can no longer select it.
    Owner().SetActive(false);
}

}  // namespace fernwick
