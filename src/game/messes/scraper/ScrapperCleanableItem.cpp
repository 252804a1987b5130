/*
 * Offers a patch to the hand only if at least one of its parts carries a Gum, which is settled
 * once in Start. A grab is then passed on to the interactable of one gum part that is still
 * connected.
 */
#include "game/messes/scraper/ScrapperCleanableItem.h"

#include "engine/render/pipeline/Camera.h"
#include "game/messes/scraper/Gum.h"
#include "game/messes/scraper/ScrapperCleanable.h"

namespace fernwick {

void ScrapperCleanableItem::Describe(Schema<ScrapperCleanableItem>& schema) {
    schema.Required("container", &ScrapperCleanableItem::_container);
}

void ScrapperCleanableItem::Start() {
    _stretches = std::ranges::any_of(
        _container->Parts(), [](const Ref<ScrapperCleanable>& part) { return bool(part->GetComponent<Gum>()); });
}

Ref<IInteractable> ScrapperCleanableItem::Interactable() const {
    return _stretches ? Ref<IInteractable>(const_cast<ScrapperCleanableItem*>(this)) : nullptr;
}

void ScrapperCleanableItem::Interact() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vec3 eye = camera->Owner().Position();
    const Vec3 aim = camera->Owner().Forward();
    Ref<ScrapperCleanable> nearest;
    float least = std::numeric_limits<float>::max();
    for (const Ref<ScrapperCleanable>& part : _container->Parts()) {
        if (!part->IsConnected() || !part->GetComponent<Gum>()) continue;
        const Ref<IInteractable> grab = part->GetComponent<IInteractable>();
        if (!grab) continue;
        // Off the line of sight, by how far it lies aside.
        const Vec3 out = part->Owner().Position() - eye;
        // Taking away the share of the offset along the aim leaves the sideways distance: a part 2
        // ahead and 0.3 to the right counts as 0.3, however far off it is.
        const float aside = Length(out - aim * Dot(out, aim));
        if (aside < least) {
            least = aside;
            nearest = part;
        }
    }
    if (!nearest) return;
    // Must precede the grab, because a stuck piece keeps its pickup closed to hands.
    nearest->AllowTaking();
    nearest->GetComponent<IInteractable>()->Interact();
}

}  // namespace fernwick
