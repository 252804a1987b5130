/*
 * Fetches the pistol, walks up to the opponent and tracks an arm until the pistol itself has it as
 * target, then holds Hit while the view tilts up. A failed walk or aim returns Going and is tried
 * again, six times at most once the pistol is in hand.
 */
#include "game/weapons/gravity/GravityPistol.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the gravity pistol from its case in the janitor's room, lifts somebody by the arm nearer the player for a
/// second and a half and drops him.
class GravityLift final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        const Ref<GravityPistol> pistol = _gadget->GetComponent<GravityPistol>();
        if (!pistol || ++_tries > 6) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        test::Player& player = bot.Player();
        const Ref<Actor> opponent = _opponent;
        // Looked up afresh on each call, so the aim follows a moving body and may change arms;
        // with no arm to find it returns the eye.
        const auto arm = [&]() -> Vec3 {
            const Vec3 eye = player.EyePosition();
            const Ref<SceneObject> left = opponent ? opponent->Owner().Find("**/LeftUpperArmBody") : nullptr;
            const Ref<SceneObject> right = opponent ? opponent->Owner().Find("**/RightUpperArmBody") : nullptr;
            if (!left || !right) return eye;
            return DistanceSquared(left->Position(), eye) < DistanceSquared(right->Position(), eye) ? left->Position()
                                                                                                    : right->Position();
        };
        // Asks the pistol for its target rather than the crosshair; a part of this opponent with
        // Arm in its name will do, on either side.
        const auto onIt = [&] {
            const Ref<SceneObject> target = pistol->Nearest();
            return opponent && target && target->IsChildOf(opponent->Owner()) &&
                   target->Name().find("Arm") != std::string_view::npos;
        };
        if (!player.TrackUntil(arm, onIt, 1.5f)) {
            // Aims that fail from 3 metres are repeated from 2.2, 1.4 and then 0.8.
            _within = Max(0.8f, _within - 0.8f);
            return Progress::Going;
        }
        player.Hold(test::Verb::Hit);
        player.Wait(0.3f);
        // Looks at a point two metres out towards the arm and 0.6 higher: for an arm level with
        // the eye, about 17 degrees up. Hit is still held, for 0.3 + 1.2 seconds in all.
        player.LookAt(player.EyePosition() + Normalized(arm() - player.EyePosition()) * 2.0f + Vec3(0, 0.6f, 0));
        player.Wait(1.2f);
        player.Release(test::Verb::Hit);
        player.Wait(0.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& pistols) const override { GatherOf<GravityPistol>(pistols); }

    int _tries = 0;
};

const RegisterPurpose<GravityLift> registered("gravity_pistol");

}  // namespace
}  // namespace fernwick::soak
