#include "game/weapons/balloons/BalloonGun.h"

#include "engine/physics/RigidBody.h"
#include "game/weapons/balloons/Balloon.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the balloon gun off the janitor's pegboard and ties a balloon to somebody from a few metres off.
class TieABalloon final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        return ShootUntil(bot, HasABalloon,
                          [](const Actor& actor) { return HeadOf(actor).Position() - Vec3(0, 0.2f, 0); });
    }

    /// The dart flies as a body, and a standing guest's hips and thighs, which the aim finds, meet no body: it passes
    /// through them, on into whatever stands behind.
    bool Stops(const SceneObject& aimed) const override {
        const Ref<RigidBody> body = aimed.GetComponent<RigidBody>();
        return !body || !body->IsQueryOnly();
    }

    float Patience() const override { return 90; }

private:
    static bool HasABalloon(const Actor& actor) {
        for (const Ref<Balloon>& balloon : FindComponents<Balloon>())
            if (balloon->IsConnected() && balloon->ConnectTarget() &&
                balloon->ConnectTarget()->IsChildOf(actor.Owner()))
                return true;
        return false;
    }
    void Gather(std::vector<Ref<SceneObject>>& guns) const override { GatherOf<BalloonGun>(guns); }
};

const RegisterPurpose<TieABalloon> registered("balloon_gun");

}  // namespace
}  // namespace fernwick::soak
