#include "soak/purposes/Pipe.h"

#include "engine/navigation/Navigation.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketJoint.h"
#include "game/messes/pipes/ToiletTube.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// A sound tube that nobody holds, not far from the joint: the one that fell out of it, or a spare.
Ref<Pickup> LooseTubeNear(Vec3 point) {
    Ref<Pickup> nearest;
    float best = 6;
    for (const Ref<ToiletTube>& tube : FindComponents<ToiletTube>()) {
        if (tube->GetSocketable()->IsAttached() || tube->Owner().GetComponent<ToiletTubeCrushed>()) continue;
        const float distance = Distance(tube->Owner().Position(), point);
        if (distance < best) {
            best = distance;
            nearest = tube->GetComponent<Pickup>();
        }
    }
    return nearest;
}
Vec3 Floor(Vec3 point) { return {point.x, 0, point.z}; }

/// On the floor before a joint, whose front faces the room.
Vec3 Before(const SceneObject& socket) { return Floor(socket.Position() + socket.Forward() * 0.75f); }

}  // namespace

bool Pipe::Choose(Bot&) {
    _pipe = FindComponent<ToiletWaterSystem>();
    if (!_pipe || !_pipe->Owner().IsActive()) return false;
    _joint = -1;
    _tube = nullptr;
    _hammering = false;
    const std::span<const TubeSocket> joints = _pipe->TubeSockets();
    for (size_t i = 0; i < joints.size(); ++i) {
        if (&joints[i] == _pipe->WaterfallSocket()) _joint = static_cast<int>(i);
    }
    if (_joint < 0) {
        if (_onlyMend) return false;
        for (size_t i = 0; i < joints.size(); ++i) {
            if (joints[i].socketState == ToiletSocketState::Default) _joint = static_cast<int>(i);
        }
        _hammering = true;
        return _joint >= 0;
    }
    _tube = LooseTubeNear(joints[_joint].socket->Owner().Position());
    return static_cast<bool>(_tube);
}

Progress Pipe::Step(Bot& bot) {
    if (!_pipe || _joint < 0) return Progress::GivenUp;
    // Read afresh after every wait through the pipe's Ref, which knows when a knockout has unloaded the club.
    const auto state = [this] { return _pipe->TubeSockets()[_joint].socketState; };
    test::Player& player = bot.Player();
    const Ref<SceneObject> socket = _pipe->TubeSockets()[_joint].socket->Owner();
    if (_hammering) {
        if (!WalkNear(bot, Before(*socket), 0.3f)) return Progress::Going;
        player.LookAt(*socket);
        player.Wait(0.2f);
        if (test::Player::HeldType() != "Hammer") {
            player.Press(test::Verb::Use);
            if (!player.WaitUntil([] { return test::Player::HeldType() == "Hammer"; }, 1.5f)) return Progress::GivenUp;
            player.Wait(0.3f);
            player.LookAt(*socket);
        }
        player.Press(test::Verb::Hit);
        player.Wait(0.5f);
        return state() == ToiletSocketState::Free ? Progress::Done : Progress::GivenUp;
    }
    if (state() != ToiletSocketState::Free) return Progress::Done;
    if (!_tube || !_tube->Owner().IsActive()) return Progress::GivenUp;
    if (!_tube->CheckIsGrabbed()) {
        if (!WalkNear(bot, Floor(_tube->Owner().Position()), 0.6f)) return Progress::Going;
        // The restroom's bucket may lie by it, and a grab at the tube's middle take the bucket instead.
        if (!FindOnTheFloor(bot, Ref(_tube->Owner()))) return Progress::GivenUp;
        player.Press(test::Verb::Grab);
        return player.WaitUntil([&] { return !_tube || _tube->CheckIsGrabbed(); }, 1.5f) ? Progress::Going
                                                                                         : Progress::GivenUp;
    }
    if (!WalkNear(bot, Before(*socket), 0.3f)) return Progress::Going;
    player.LookAt(*socket);
    player.Wait(0.2f);
    player.Press(test::Verb::Grab);
    player.Wait(0.5f);
    return state() == ToiletSocketState::Default ? Progress::Done : Progress::GivenUp;
}

namespace {

const RegisterPurpose<Pipe> registered("pipe");

}  // namespace
}  // namespace fernwick::soak
