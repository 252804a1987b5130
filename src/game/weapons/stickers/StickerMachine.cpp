/*
 * Keeps one pooled sticker in the machine's slot and puts in another each time one stays on a
 * surface. CreateSticker seats and shows a sticker, which reports back through two events: pinned,
 * and come off. While it is pinned, LateUpdate measures how far the machine has drawn away and
 * tears it loose past a limit. Once it comes off, OnStickered passes the hit on and calls
 * CreateSticker again. The event handlers follow activeSticker, so they must leave the old sticker
 * before the next one takes its place.
 */
#include "game/weapons/stickers/StickerMachine.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/stickers/Sticker.h"
#include "game/weapons/stickers/StickersPool.h"

namespace fernwick {

void StickerMachine::Describe(Schema<StickerMachine>& schema) {
    using Self = StickerMachine;
    schema.Required("stickerPoint", &Self::stickerPoint)
        .Required("spawnPoint", &Self::spawnPoint)
        .Field("unjointStickerProjection", &Self::unjointStickerProjection)
        .Field("cost", &Self::cost)
        .Field("peelSound", &Self::peelSound)
        .Field("onStickerSticked", &Self::OnStickerSticked);
}

void StickerMachine::Inject(Container& services) { services.Fill(pool, _audioManager); }

void StickerMachine::Awake() {
    colliders = GetComponentsInChildren<Collider>(Inactive::Include);
    _pickup = GetComponent<Pickup>();
}

// Waits for Start because the pool fills its queue in Awake; an earlier call could find it empty.
void StickerMachine::Start() { CreateSticker(); }

// Listening again here, rather than only when a sticker is shown, is what keeps a machine that was switched off and
// on again handing out stickers.
void StickerMachine::OnEnable() {
    if (!activeSticker) return;
    Listen(*activeSticker, true);
    if (activeSticker->IsJointed()) savedPos = Owner().Position();
}

void StickerMachine::OnDisable() {
    if (activeSticker) Listen(*activeSticker, false);
}

void StickerMachine::Listen(Sticker& sticker, bool listen) {
    // Asking for the state already held does nothing, so handlers are not added twice. The flag
    // belongs to the machine, not to a sticker: unless the old sticker is let go first, a new one
    // gets no handlers.
    if (std::exchange(_listening, listen) == listen) return;
    if (listen) {
        sticker.OnStickered.Add(this, &StickerMachine::OnStickered);
        sticker.OnJointed.Add(this, &StickerMachine::OnStickerJointed);
    } else {
        sticker.OnStickered.Remove(this, &StickerMachine::OnStickered);
        sticker.OnJointed.Remove(this, &StickerMachine::OnStickerJointed);
    }
}

void StickerMachine::CreateSticker() {
    const Ref<Sticker> sticker = pool ? pool->GetSticker() : nullptr;
    if (!sticker) return;
    activeSticker = sticker;
    SceneObject& object = sticker->Owner();
    object.SetPosition(stickerPoint->Position());
    object.SetRotation(stickerPoint->Rotation());
    object.SetParent(stickerPoint, Keep::WorldPose);
    if (const Ref<ArticulationBody> slide = sticker->ArticulationBody()) {
        slide->SetJoint(ArticulationJointType::Prismatic, Axis::X);
        // The slide's zero is the slot, whatever the pose that the sticker had on its last surface.
        slide->SetAnchor(slide->Anchor());
    }
    // Moved after the slide is anchored; done earlier, this would put the slide's zero at
    // spawnPoint instead of the slot.
    object.SetPosition(spawnPoint->Position());
    // A machine that is switched off skips this, and OnEnable catches up through activeSticker.
    if (IsActiveAndEnabled()) Listen(*sticker, true);
    SetCollisionsWith(*sticker, false);
    sticker->Show(*this);
}

void StickerMachine::SetCollisionsWith(Sticker& sticker, bool collide) {
    for (const Ref<Collider>& mine : colliders) {
        for (const Ref<Collider>& its : sticker.Colliders()) {
            if (mine && its) mine->IgnoreCollision(*its, !collide);
        }
    }
}

void StickerMachine::OnStickerJointed() { savedPos = Owner().Position(); }

float StickerMachine::ProjectionLength(Vec3 offset, Vec3 axis) {
    const float length = Length(axis);
    // Keeps a zero axis from being divided by its own length. Otherwise an offset of (-0.3, 0.4,
    // 0) on the axis (2, 0, 0) gives 0.3: the axis is scaled to length 1 and the sign is lost, so
    // both directions count alike.
    if (length < std::numeric_limits<float>::min()) return 0;
    const Vec3 along = axis / length;
    return Length(along * Dot(offset, along));
}

void StickerMachine::LateUpdate() {
    if (!activeSticker || !activeSticker->IsJointed() || !activeSticker->AnchorObject()) return;
    const Vec3 position = Owner().Position();
    moveDir = Normalized(position - savedPos);
    savedPos = position;
    const SceneObject& anchor = *activeSticker->AnchorObject();
    // Sideways movement does not count. With the limit at 0.3, a machine 0.5 m aside and 0.1 m
    // along the anchor's forward axis keeps its sticker pinned; 0.35 m along it does not.
    unjointProjection = ProjectionLength(position - anchor.Position(), anchor.Forward());
    if (unjointProjection > unjointStickerProjection) activeSticker->UnJoint();
}

void StickerMachine::OnStickered(const RaycastHit& hit) {
    // Held in a local because CreateSticker replaces activeSticker.
    const Ref<Sticker> sticker = activeSticker;
    if (sticker) Listen(*sticker, false);
    OnStickerSticked(hit);
    if (sticker) {
        SetCollisionsWith(*sticker, true);
        if (_audioManager && peelSound) _audioManager->PlaySound(peelSound, sticker->Owner().Position());
    }
    // Comes last because a small pool may hand back the very sticker that just came off. Its
    // collisions with the machine have to be restored before CreateSticker turns them off again,
    // not after.
    CreateSticker();
}

}  // namespace fernwick
