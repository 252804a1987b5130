#include "soak/Watchdog.h"

#include <bit>

#include "engine/base/Hash.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick::soak {
namespace {

constexpr int FramesBetweenLooks = 30;
/// Metres round a room's zone that still count as the room: its walls and doorways.
constexpr float WallThickness = 0.3f;

bool IsInARoom(Vec3 point) {
    return std::ranges::any_of(Scenes::Find("Zones")->Children(), [&](const SceneObject* zone) {
        const Ref<DistanceCheckArea> area = zone->GetComponent<DistanceCheckArea>();
        return area && area->GetWorldBounds().Padded(WallThickness).Contains(point);
    });
}

bool MovesFreely(const SceneObject& object) {
    const Ref<RigidBody> body = object.GetComponent<RigidBody>();
    return (body && !body->IsKinematic()) || object.GetComponent<PlayerMovement>();
}

}  // namespace

Watchdog::Watchdog() { FrameLoop::Insert(Phase::BeginRender, "Watchdog", this, &Watchdog::OnFrame); }

void Watchdog::OnFrame() {
    if (++_frames % FramesBetweenLooks != 0) return;
    _outsideBefore = std::exchange(_outsideNow, {});
    for (SceneObject* root : Scenes::Roots()) Inspect(*root);
}

void Watchdog::Inspect(SceneObject& object) {
    if (!object.IsActive()) return;
    const Pose pose = object.WorldPose();
    if (!IsFinite(pose)) return Report(object, "has a pose that is not a number");
    if (MovesFreely(object) && !IsInARoom(pose.position)) {
        // Once is not enough: a pool wakes its new items for a moment beneath the floor.
        _outsideNow.emplace(object);
        if (_outsideBefore.contains(object)) Report(object, "is outside the club");
    }

    const auto& [at, turn] = pose;
    for (const float value : {at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w}) {
        _hash = CombineHashes(_hash, std::bit_cast<uint32_t>(value));
    }
    for (SceneObject* child : object.Children()) Inspect(*child);
}

void Watchdog::Report(SceneObject& object, std::string_view what) {
    if (!_lost.emplace(object).second) return;
    Log::Warning("Frame {}: {} {}, at {:.2f}", _frames, object.Path(), what, object.Position());
}

}  // namespace fernwick::soak
