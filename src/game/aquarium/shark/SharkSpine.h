#pragma once

#include "game/core/Game.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace fernwick {

class Pickup;

/// The shark's spine: its head and, one after another behind it, the parts that hang from it. Held by one of them,
/// the rest are drawn after that part as a rope is, from either end of it: each part kept at its length from the one
/// nearer the hand and turned along the rope. Hauled through an opening, they go round its edge after the part in the
/// hand instead of through the wall beside it.
class SharkSpine {
public:
    /// Lays it out as it lies now: `head` with its front at `nose`, and `behind` the objects of the parts that hang
    /// from it, nearest first. The parts are known by their bodies and pickups from then on.
    void Lay(SceneObject& head, Vec3 nose, const std::vector<Ref<SceneObject>>& behind);

    /// The head and the parts behind it.
    size_t PartCount() const { return _parts.size(); }
    /// The pickup of part `part`; the head is 0.
    Ref<Pickup> PartPickup(size_t part) const { return _parts[part].pickup; }
    /// The part of the spine that `pickup` is, if it is one.
    std::optional<size_t> PartOf(const Ref<Pickup>& pickup) const;

    /// Starts the rope from where its parts lie, held by `part`.
    void Hold(size_t part);
    void LetGo();
    /// The part in the hand that the rest trails; null while none does.
    Ref<Pickup> Held() const { return _held; }
    /// Draws the rest after the part in the hand, from where the hand has it now, and moves the kinematic ones there.
    void DrawAfterTheHand();

private:
    struct Part {
        Ref<SceneObject> object;
        Ref<RigidBody> body;
        Ref<Pickup> pickup;
    };
    Ref<RigidBody> Body(size_t part) const { return _parts[part].body; }
    /// Where the joint of a part that moves from `from` to `to` can go without going into a wall: all the way, or up
    /// to the wall and on along it towards `drawnFrom`, the point of the rope nearer the hand.
    static Vec3 ClearOfTheScenery(Vec3 from, Vec3 to, Vec3 drawnFrom);

    /// The head first.
    std::vector<Part> _parts;
    /// Where the first part behind the head hangs on it, and the head's front, in the head's space; and how far each
    /// part, the head first, reaches from its own joint to the next, the last as far as the one before it.
    Vec3 _anchorOnHead;
    Vec3 _noseOnHead;
    std::vector<float> _lengths;

    Ref<Pickup> _held;
    size_t _heldPart = 0;
    /// While it is held: the head's front, then the joint of each part behind it, then the far end of the last.
    std::vector<Vec3> _rope;
};

}  // namespace fernwick
