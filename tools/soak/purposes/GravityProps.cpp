#include "engine/physics/Collider.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupReference.h"
#include "game/weapons/gravity/GravityPistol.h"
#include "soak/Walking.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the gravity pistol from its case in the janitor's room and lifts a prop by a part that swings on it as a
/// body of its own (the nunchaku's second stick), raises it a little and drops it.
class GravityLiftByAPart final : public GadgetErrand {
public:
    GravityLiftByAPart() { _within = 2; }

    std::optional<Vec3> Where() const override { return IsInHand() ? PlaceOf(_part) : PlaceOf(_gadget); }

    Progress Step(Bot& bot) override {
        if (!_gadget || !_part || !_part->Pickup()) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        const Ref<GravityPistol> pistol = _gadget->GetComponent<GravityPistol>();
        if (!pistol || ++_tries > 6) return Progress::GivenUp;
        if (!WalkNear(bot, _part->Owner().Position(), _within) || !_part) return Progress::Going;
        test::Player& player = bot.Player();
        const Ref<PickupReference> part = _part;
        const auto middle = [&]() -> Vec3 {
            const Ref<Collider> collider = part ? part->Owner().GetComponentInChildren<Collider>() : nullptr;
            return collider ? collider->WorldBounds().center : player.EyePosition();
        };
        const auto onIt = [&] {
            const Ref<SceneObject> target = pistol->Nearest();
            return part && part->Pickup() && target == &part->Pickup()->Owner();
        };
        if (!player.TrackUntil(middle, onIt, 1.5f)) {
            _within = Max(0.8f, _within - 0.5f);
            return Progress::Going;
        }
        player.Hold(test::Verb::Hit);
        player.Wait(0.3f);
        const bool lifted = part && part->Pickup() && pistol->GrabbedPickup() == part->Pickup();
        player.LookAt(player.EyePosition() + Normalized(middle() - player.EyePosition()) * 1.5f + Vec3(0, 0.6f, 0));
        player.Wait(1.2f);
        player.Release(test::Verb::Hit);
        player.Wait(0.5f);
        return lifted ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& pistols) const override {
        GatherOf<GravityPistol>(pistols);
        std::vector<Ref<PickupReference>> parts;
        for (const Ref<PickupReference>& part : FindComponents<PickupReference>()) {
            const Ref<Pickup> pickup = part->Pickup();
            if (pickup && pickup->Owner().IsActive() && !pickup->CheckIsGrabbed()) parts.push_back(part);
        }
        if (parts.empty()) {
            pistols.clear();
        } else {
            _part = parts.front();
        }
    }

    /// The part to take the prop by, chosen as the pistols are gathered: none, and there is no pistol to take.
    mutable Ref<PickupReference> _part;
    int _tries = 0;
};

const RegisterPurpose<GravityLiftByAPart> registered("gravity_pistol_parts");

}  // namespace
}  // namespace fernwick::soak
