/*
 * Burns a pickup once, and makes it whole again on request. FireAffect() takes it from the hand,
 * gives its renderers cloned burning materials, starts flames and runs a tween that eats the look
 * away. The end of the tween calls BurntAway(), which hides the thing, switches off the object if
 * it is one to be put back, and parks it lower down. Refresh() undoes the burning from either
 * stage, and `_isFired` holds from the first flame until then. The original materials noted in
 * Awake() are what both later steps restore.
 */
#include "game/props/fire/DissolvePickupFireAffectable.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/RefreshOnDisablePickup.h"
#include "game/props/fire/DynamicFireLogic.h"
#include "game/props/fire/FxOnMeshRenderer.h"
#include "game/spatial/activity/ObjectActivityLODs.h"

namespace fernwick {

namespace {
const PropertyId DissolveAmountId("_DissolveAmount");
}  // namespace

using Self = DissolvePickupFireAffectable;

void DissolvePickupFireAffectable::Describe(Schema<DissolvePickupFireAffectable>& schema) {
    schema.Field("mainRenderer", &Self::_mainRenderer)
        .Field("otherRenderers", &Self::_otherRenderers)
        .Field("fxFireRate", &Self::_fxFireRate)
        .Field("objectActivityLODs", &Self::_objectActivityLODs);
}

// Each of the three services may be absent: without the grabber nothing is dropped, without the
// pooler there are no flames, and without the fire logic no material has a burning twin.
void DissolvePickupFireAffectable::Inject(Container& services) {
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _dynamicFireLogic = services.TryResolve<DynamicFireLogic>();
}

void DissolvePickupFireAffectable::Awake() {
    _pickups = GetComponentsInChildren<Pickup>();
    if (!_mainRenderer) _mainRenderer = GetComponent<Renderer>();
    if (!_mainRenderer) throw std::invalid_argument(Owner().Path() + " burns, but has no renderer to show it");
    // The materials are noted before any flame can swap them, since ShowOwnLook() has no other
    // record of the whole look.
    _burning.push_back({_mainRenderer, _mainRenderer->SharedMaterials()});
    for (const Ref<Renderer>& renderer : _otherRenderers) {
        // A main renderer that is also listed among the others is skipped, or it would get a
        // second set of clones and a second flame.
        if (renderer && renderer != _mainRenderer) _burning.push_back({renderer, renderer->SharedMaterials()});
    }
    _lodGroup = GetComponent<LodGroup>();
    _refreshOnDisablePickup = GetComponent<RefreshOnDisablePickup>();
}

void DissolvePickupFireAffectable::Start() {
    if (_objectPooler) _fireFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::DynamicFireFx);
    // Caught by a flame, it could only be let go: the fire's map needs its material.
    if (_dynamicFireLogic && !BurningTwinOf(_mainRenderer->SharedMaterial()))
        Log::Error(
            "{}: DissolvePickupFireAffectable.mainRenderer has a material without a burning twin in "
            "DynamicFireLogic.materialMap",
            Owner().Path());
}

// An exact entry in the map wins over one that merely shares the shader, so a material can have
// its own twin while its relatives make do with a common one.
Asset<Material> DissolvePickupFireAffectable::BurningTwinOf(const Asset<Material>& material) const {
    if (!_dynamicFireLogic || !material) return {};
    if (Asset<Material> twin = _dynamicFireLogic->GetFireMatierialEquivalent(material)) return twin;
    return _dynamicFireLogic->GetFireMatierialEquivalentByShader(material);
}

// A pooled thing that burnt away comes back out of its pool whole and where it is put.
void DissolvePickupFireAffectable::OnEnable() {
    // When `RefreshOnDisablePickup` switches the object on again, this is what lifts the hold that
    // BurntAway() put on the pickups.
    if (_isFired) Refresh();
}

void DissolvePickupFireAffectable::OnDestroy() {
    // The tween's completion calls into this component, so it must not outlive it.
    _dissolve.Kill();
    StopFire();
}

void DissolvePickupFireAffectable::FireAffect(float) {
    // A flame reports once for each collider and may do so again while it burns; only the first
    // report counts.
    if (_isFired) return;
    for (const Ref<Pickup>& pickup : _pickups) {
        if (_handsGrabber && _handsGrabber->GrabbedPickup() == pickup) _handsGrabber->Drop(HandType::Right);
        pickup->SetIsGrabbable(false);
    }
    // Set before the look is checked, so that a thing without a twin is not dropped anew at every
    // touch of the flame.
    _isFired = true;

    // Without a burning look it is let go and left as it is, until it is put right.
    if (!BurningTwinOf(_mainRenderer->SharedMaterial())) return;

    // Every slot of every piece burns with its own twin; a slot that has none burns with the main one's.
    const Asset<Material> mainTwin = BurningTwinOf(_mainRenderer->SharedMaterial());
    // One flat list for the tween: a main renderer with two slots and a strip with one give three
    // clones, which fade together.
    std::vector<Asset<Material>> burningLooks;
    for (const Burning& burning : _burning) {
        std::vector<Asset<Material>> looks;
        for (const Asset<Material>& own : burning.own) {
            const Asset<Material> twin = BurningTwinOf(own);
            // Cloned because the tween writes to the material: on the shared twin, everything that
            // shows it would fade too. `mainTwin` cannot be empty here, as the check above has
            // returned in that case.
            looks.push_back((twin ? twin : mainTwin)->Clone());
            looks.back()->SetFloat(DissolveAmountId, 0);
            burningLooks.push_back(looks.back());
        }
        burning.renderer->SetSharedMaterials(std::move(looks));
    }
    // Everything is hidden first and only the burning pieces are shown again. Otherwise other
    // detail levels, which keep their own materials, could still be drawn whole over the fire.
    ChangeVisualState(false);
    for (const Burning& burning : _burning) burning.renderer->SetEnabled(true);

    if (_fireFxPool) {
        for (const Burning& burning : _burning) {
            const Ref<MeshRenderer> mesh = burning.renderer->Owner().GetComponent<MeshRenderer>();
            // A piece without a `MeshRenderer` still dissolves, but gets no flames.
            if (!mesh) continue;
            ParticleSystem& flames = _fireFxPool->GetParticle();
            flames.Owner().SetWorldPose(burning.renderer->Owner().WorldPose());
            if (const Ref<FxOnMeshRenderer> onMesh = flames.GetComponent<FxOnMeshRenderer>())
                onMesh->ApplyFxData(*mesh, _fxFireRate);
            flames.Play();
            _fireFx.push_back(flames);
        }
    }

    // The callback owns the list of clones, which has to last beyond this call.
    _dissolve = Tweens::Custom(this, DissolveDuration, [looks = std::move(burningLooks)](float t) {
                    for (const Asset<Material>& look : looks) look->SetFloat(DissolveAmountId, t);
                }).OnComplete([this] { BurntAway(); });
}

void DissolvePickupFireAffectable::BurntAway() {
    _dissolve = {};
    OnBeginDisable();
    ChangeVisualState(false);
    OnFireAffected();
    // Only a thing with a `RefreshOnDisablePickup` is switched off; any other stays active, with
    // its renderers hidden.
    if (_refreshOnDisablePickup) _refreshOnDisablePickup->Owner().SetActive(false);
    // Swaps the materials while the renderers are off, so the whole look does not flash up and the
    // faded clones are not left on.
    ShowOwnLook();
    StopFire();
    // Measured from where it burnt: at a height of 1.5 it ends at -8.5. Refresh() does not take
    // this back, so whoever restores the thing has to place it.
    Owner().SetPosition(Owner().Position() + Vector::Up * -DropDistance);
    // Out of the way, it stays there rather than fall for ever.
    for (const Ref<Pickup>& pickup : _pickups) {
        // Claimed under `this`, the same key by which Refresh() releases it.
        pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    }
}

void DissolvePickupFireAffectable::ShowOwnLook() {
    for (const Burning& burning : _burning) {
        if (burning.renderer) burning.renderer->SetSharedMaterials(burning.own);
    }
}

void DissolvePickupFireAffectable::StopFire() {
    // The list is emptied as it is read, so a further call, as from OnDestroy() after a burn,
    // stops nothing twice.
    for (const Ref<ParticleSystem>& flames : std::exchange(_fireFx, {})) {
        if (flames) flames->Stop();
    }
}

void DissolvePickupFireAffectable::Refresh() {
    // Put right while it still burns: the flames and the burning stop there.
    _dissolve.Kill();
    _dissolve = {};
    StopFire();
    _isFired = false;
    ChangeVisualState(true);
    ShowOwnLook();
    for (const Ref<Pickup>& pickup : _pickups) {
        // Needed only after BurntAway(); a thing put right while still burning has no claim from
        // here yet.
        pickup->Arbiter().Release(this);
        pickup->SetIsGrabbable(true);
    }
}

// Its renderers are switched, not their objects: a thing's own renderer is usually on the thing itself.
void DissolvePickupFireAffectable::ChangeVisualState(bool visible) {
    const auto show = [visible](const Ref<Renderer>& renderer) {
        if (renderer) renderer->SetEnabled(visible);
    };
    // Just one source decides what is switched: the detail levels if there are any, else the
    // activity looks, else the burning pieces themselves.
    if (_lodGroup) {
        for (const LodGroup::Level& level : _lodGroup->Levels()) std::ranges::for_each(level, show);
    } else if (_objectActivityLODs) {
        std::ranges::for_each(_objectActivityLODs->RenderersOnActive(), show);
        std::ranges::for_each(_objectActivityLODs->RenderersOnInactive(), show);
    } else {
        for (const Burning& burning : _burning) show(burning.renderer);
    }
}

}  // namespace fernwick
