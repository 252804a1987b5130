/*
 * Brings the bot to a toilet's doorway over repeated calls. No state is kept in between: each call
 * looks for the door and measures the distances afresh, and a shut door is dealt with before the
 * doorway.
 */
#include "soak/purposes/Restroom.h"

#include "game/messes/toilets/ToiletCabineDoor.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// The door nearest the toilet, if one hangs close enough to be its cabin's.
Ref<ToiletCabineDoor> DoorOf(const SceneObject& toilet) {
    Ref<ToiletCabineDoor> nearest;
    // A door at 1.6 or farther does not count; without a nearer one the result is null, and the
    // caller heads straight for the doorway.
    float best = 1.6f;
    for (const Ref<ToiletCabineDoor>& door : FindComponents<ToiletCabineDoor>()) {
        const float distance = Distance(door->Owner().Position(), toilet.Position());
        if (distance < best) {
            best = distance;
            nearest = door;
        }
    }
    return nearest;
}

}  // namespace

std::optional<Progress> IntoTheCabin(Bot& bot, const SceneObject& toilet) {
    test::Player& player = bot.Player();
    if (const Ref<ToiletCabineDoor> door = DoorOf(toilet); door && !door->IsOpen()) {
        const Vec3 hinge = door->Owner().Position();
        // Offset along the world's axes, whichever way the door faces: a hinge at x 2, z 3 gives
        // 2.55 and 3.8.
        if (!WalkNear(bot, {hinge.x + 0.55f, 0, hinge.z + 0.8f}, 0.3f)) return Progress::Going;
        player.LookAt(*door->Owner().Find("Pivot/Button"));
        player.Press(test::Verb::Grab);
        player.Wait(0.8f);
        return door->IsOpen() ? Progress::Going : Progress::GivenUp;
    }
    const Vec3 doorway = toilet.Position() + toilet.Forward() * 1.05f;
    if (!WalkNear(bot, doorway + toilet.Forward() * 0.9f, 0.4f)) return Progress::Going;
    if (FlatDistance(player.Position(), doorway) > 0.3f && !player.WalkTo({doorway.x, 0, doorway.z})) {
        return Progress::GivenUp;
    }
    return std::nullopt;
}

}  // namespace fernwick::soak
