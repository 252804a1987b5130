#include "game/aquarium/shark/SharkSpine.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void SharkSpine::Lay(SceneObject& head, Vec3 nose, const std::vector<Ref<SceneObject>>& behind) {
    _parts.clear();
    _lengths.clear();
    _parts.push_back({&head, head.GetComponent<RigidBody>(), head.GetComponent<Pickup>()});
    // Laid out as it is made, before its parts leave the head's object.
    const Pose fromHead = Inverse(head.WorldPose());
    for (const Ref<SceneObject>& part : behind) {
        const Vec3 at = fromHead.TransformPoint(part->Position());
        if (_parts.size() == 1) {
            _anchorOnHead = at;
        } else {
            _lengths.push_back(Distance(fromHead.TransformPoint(_parts.back().object->Position()), at));
        }
        _parts.push_back({part, part->GetComponent<RigidBody>(), part->GetComponent<Pickup>()});
    }
    if (_parts.size() > 1) _lengths.push_back(_lengths.empty() ? 0.2f : _lengths.back());
    // The head reaches from its front, where it is focused, to where the body hangs on it.
    _noseOnHead = fromHead.TransformPoint(nose);
    _lengths.insert(_lengths.begin(), Distance(_noseOnHead, _anchorOnHead));
}

std::optional<size_t> SharkSpine::PartOf(const Ref<Pickup>& pickup) const {
    for (size_t part = 0; part < _parts.size(); ++part) {
        if (_parts[part].pickup == pickup) return part;
    }
    return std::nullopt;
}

void SharkSpine::Hold(size_t part) {
    _held = _parts[part].pickup;
    _heldPart = part;
    _rope.clear();
    // From where they lie now: the head's front, each joint, and the last part's far end straight on from it.
    const Pose head = _parts[0].object->WorldPose();
    _rope.push_back(head.TransformPoint(_noseOnHead));
    _rope.push_back(head.TransformPoint(_anchorOnHead));
    for (size_t k = 2; k < _parts.size(); ++k) _rope.push_back(_parts[k].object->Position());
    if (_parts.size() > 1) {
        const SceneObject& last = *_parts.back().object;
        _rope.push_back(last.Position() + last.Rotation() * Vector::Right * _lengths.back());
    }
}

void SharkSpine::LetGo() {
    _held = nullptr;
    _rope.clear();
}

void SharkSpine::DrawAfterTheHand() {
    if (!_held || _rope.size() != _parts.size() + 1) return;
    const size_t held = _heldPart;
    const Ref<RigidBody> heldBody = Body(held);
    if (!heldBody) return;
    // The part in the hand fixes its own two points; from them, each point further along either way is drawn
    // towards the one nearer the hand, to its length from it, as a rope's links are.
    const Pose heldPose = heldBody->Owner().WorldPose();
    if (held == 0) {
        _rope[0] = heldPose.TransformPoint(_noseOnHead);
        _rope[1] = heldPose.TransformPoint(_anchorOnHead);
    } else {
        _rope[held] = heldPose.position;
        _rope[held + 1] = heldPose.position + heldPose.rotation * Vector::Right * _lengths[held];
    }
    const auto drawn = [&](size_t point, size_t towards, float length) {
        const Vec3 away = _rope[point] - _rope[towards];
        if (!IsZero(away)) _rope[point] = _rope[towards] + Normalized(away) * length;
    };
    // Each part lies from its point to the next, along its own +X; the head's point is its front, not its origin. A
    // part that its points would put into a wall slides along it instead, towards the point of the rope nearer the
    // hand, as a rope drawn through a hole goes round its edge, and the rope goes on from where it lies.
    const auto place = [&](size_t part) {
        const Ref<RigidBody> body = Body(part);
        if (!body || !body->IsKinematic()) return;
        const Vec3 along = _rope[part + 1] - _rope[part];
        const Quat now = body->Rotation();
        const Quat turned = IsZero(along) ? now : FromToRotation(now * Vector::Right, Normalized(along)) * now;
        const Vec3 at = part == 0 ? _rope[1] - turned * _anchorOnHead : _rope[part];
        const Vec3 placed = ClearOfTheScenery(body->Position(), at, part > held ? _rope[part - 1] : _rope[part + 1]);
        _rope[part] += placed - at;
        _rope[part + 1] += placed - at;
        body->Move({placed, turned});
    };
    for (size_t part = held + 1; part + 1 < _rope.size(); ++part) {
        drawn(part + 1, part, _lengths[part]);
        place(part);
    }
    for (size_t part = held; part-- > 0;) {
        drawn(part, part + 1, _lengths[part]);
        place(part);
    }
}

Vec3 SharkSpine::ClearOfTheScenery(Vec3 from, Vec3 to, Vec3 drawnFrom) {
    static const QueryFilter scenery(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
    constexpr float Radius = 0.04f;  ///< Metres: about a joint, a little less than the thinnest part.
    constexpr int Slides = 2;
    for (int slide = 0; slide < Slides; ++slide) {
        const Vec3 move = to - from;
        const float distance = Length(move);
        if (distance < 0.0001f) return to;
        const Ray ray{from, move / distance};
        const std::optional<RaycastHit> hit = Physics::SphereCast(ray, Radius, distance, scenery);
        // One that starts in a wall has nothing to keep it there: it comes out as it goes.
        if (!hit || hit->distance <= 0) return to;
        const Vec3 stop = from + ray.direction * std::max(0.f, hit->distance - 0.005f);
        // Drawn on by the rest of the rope, it goes on along the wall as far as it was drawn, towards where the rope
        // comes from. Its own draw is no guide: drawn almost square into the wall beside an opening, what of it lies
        // along the wall is a little up or down, and that far that way would carry it past the opening and back.
        const Vec3 rest = to - stop;
        const Vec3 towards = drawnFrom - stop;
        const Vec3 along = towards - hit->normal * Dot(towards, hit->normal);
        from = stop;
        to = IsZero(along) ? stop : stop + Normalized(along) * Length(rest);
    }
    return from;
}

}  // namespace fernwick
