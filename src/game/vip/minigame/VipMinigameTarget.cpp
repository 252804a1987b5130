/*
 * Keeps one star's fill between 0 and 1 and hands it to the renderer's material property. Activate
 * shows the star empty, AddFill and Decay then move the fill, and Deactivate hides it.
 */
#include "game/vip/minigame/VipMinigameTarget.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/Renderer.h"

namespace fernwick {

void VipMinigameTarget::Describe(Schema<VipMinigameTarget>& schema) {
    schema.Field("fillRenderer", &VipMinigameTarget::fillRenderer).Field("burstFx", &VipMinigameTarget::burstFx);
}

void VipMinigameTarget::Awake() { _burstParent = Owner().Parent(); }

void VipMinigameTarget::Activate(Vec3 position) {
    Owner().SetActive(true);
    Owner().SetPosition(position);
    _fill = 0;
    _isActive = true;
    UpdateVisual();
}

void VipMinigameTarget::Deactivate() {
    _fill = 0;
    _isActive = false;
    Owner().SetActive(false);
}

bool VipMinigameTarget::AddFill(float amount) {
    _fill = Clamp01(_fill + amount);
    UpdateVisual();
    return _fill >= 1;
}

void VipMinigameTarget::Decay(float amount) {
    // An empty star stops here, so idle stars don't write to the renderer on every tick.
    if (_fill <= 0) return;
    _fill = std::max(0.0f, _fill - amount);
    UpdateVisual();
}

void VipMinigameTarget::UpdateVisual() {
    if (fillRenderer) fillRenderer->Properties().SetFloat(_fillAmountId, _fill);
}

// The burst stays where the star was, whatever the star does next.
void VipMinigameTarget::PlayBurst() {
    if (!burstFx) return;
    SceneObject& burst = burstFx->Owner();
    // The first burst moves the effect to the parent noted in Awake, so hiding the star doesn't
    // hide it; later bursts find it there already.
    if (burst.Parent() != _burstParent.Get()) burst.SetParent(_burstParent.Get());
    burst.SetPosition(Owner().Position());
    burstFx->Play();
}

}  // namespace fernwick
