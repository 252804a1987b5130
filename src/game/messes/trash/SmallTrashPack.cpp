#include "game/messes/trash/SmallTrashPack.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

namespace {
Quat RandomTurn(bool tilted) {
    const auto angle = [] { return static_cast<float>(Random::Range(0, 360)); };
    if (!tilted) return Euler(0, angle(), 0);
    const float x = angle();
    const float y = angle();
    return Euler(x, y, angle());
}

/// The height of the lowest point of what it collides with, or of its origin if nothing.
float LowestPoint(const SceneObject& piece) {
    float lowest = Infinity;
    for (const Ref<Collider>& collider : piece.GetComponentsInChildren<Collider>(Inactive::Include)) {
        if (!collider->IsTrigger()) lowest = Min(lowest, collider->WorldBounds().Min().y);
    }
    return lowest == Infinity ? piece.Position().y : lowest;
}

/// Turned about its origin, the middle of its underside, a piece would dip into the floor or stand off it, and the
/// physics would fling it out of the floor anywhere; so it is lifted or lowered until it rests as low as before.
void TurnOnTheSpot(SceneObject& piece, Quat rotation) {
    const float height = LowestPoint(piece);
    piece.SetRotation(rotation);
    piece.SetPosition(piece.Position() + Vec3(0, height - LowestPoint(piece), 0));
}
}  // namespace

void SmallTrashPack::Describe(Schema<SmallTrashPack>& schema) {
    schema.Field("trashCapacity", &SmallTrashPack::_trashCapacity);
}

void SmallTrashPack::Awake() { _vacuumableObjects = GetComponentsInChildren<VacuumableObject>(Inactive::Include); }

void SmallTrashPack::Start() {
    for (const Ref<VacuumableObject>& piece : _vacuumableObjects) _startPoses.push_back(piece->Owner().WorldPose());
    Randomize();
}

void SmallTrashPack::OnEnable() {
    for (const Ref<VacuumableObject>& piece : _vacuumableObjects)
        ListenWhileEnabled(piece, &VacuumableObject::OnCleared, &SmallTrashPack::OnPieceCleared);
}

void SmallTrashPack::OnPieceCleared(VacuumableObject&) {
    _isInClearProcess = true;
    OnWorkStarted(*this);
    OnWorkStopped(*this);
    OnClearedPart(*this);
}

void SmallTrashPack::Randomize() {
    for (const Ref<VacuumableObject>& piece : _vacuumableObjects) {
        const int drawn = Random::Range(0, 100);
        const bool shown = _trashCapacity * 100 >= static_cast<float>(drawn);
        piece->Owner().SetActive(shown);
        if (shown) TurnOnTheSpot(piece->Owner(), RandomTurn(true));
    }
    Owner().SetRotation(RandomTurn(false));
    _strewnPoses.clear();
    for (const Ref<VacuumableObject>& piece : _vacuumableObjects) _strewnPoses.push_back(piece->Owner().WorldPose());
}

// A heap that the first draw of the evening hides is put away a moment after it was strewn, while its pieces still
// tumble, and a falling straw's end dips into the floor as it lands: frozen there, it would come back sunk.
void SmallTrashPack::SetShown(bool shown) {
    const bool hidden = !Owner().IsActiveSelf();
    Mess::SetShown(shown);
    if (!shown || !hidden) return;
    for (size_t i = 0; i < _vacuumableObjects.size() && i < _strewnPoses.size(); ++i) {
        VacuumableObject& piece = *_vacuumableObjects[i];
        if (!piece.Owner().IsActiveSelf()) continue;
        piece.Owner().SetWorldPose(_strewnPoses[i]);
        Release(piece);
    }
}

void SmallTrashPack::Release(VacuumableObject& piece) {
    if (const Ref<Pickup> pickup = piece.GetComponent<Pickup>()) {
        pickup->Arbiter().ReleaseRests();
    } else if (piece.Rigidbody()) {
        piece.Rigidbody()->SetKinematic(false);
    }
}

void SmallTrashPack::ResetState() {
    _isInClearProcess = false;
    _isReseted = true;
    for (size_t i = 0; i < _vacuumableObjects.size() && i < _startPoses.size(); ++i) {
        VacuumableObject& piece = *_vacuumableObjects[i];
        piece.Owner().SetWorldPose(_startPoses[i]);
        piece.Owner().SetLocalScale(Vec3(1));
        // Laid out again, it settles where it lies, whatever froze it where it was.
        Release(piece);
        piece.ResetState();
    }
    Randomize();
}

}  // namespace fernwick
