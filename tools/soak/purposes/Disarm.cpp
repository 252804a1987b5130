#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/fights/ActorShotState.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/Pistol.h"
#include "game/weapons/guns/Shotgun.h"
#include "soak/Walking.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

Ref<ActorShotState> ShotStateOf(const Actor& actor) {
    const Ref<SceneObject> state = actor.Owner().Find("States/Shot");
    return state ? state->GetComponent<ActorShotState>() : nullptr;
}

/// Fetches the pistol or the shotgun, fires it into the floor by one of the toughs who carry a pistol of their own,
/// and once he shoots back, throws its own gun away and takes his out of his hand.
class Disarm final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget) return Progress::GivenUp;
        if (!_tough && !PickTough(bot)) return Progress::GivenUp;
        _opponent = _tough;
        if (!_tough || IsKnockedOut(*_tough)) return Progress::GivenUp;
        test::Player& player = bot.Player();
        // Once in the player's hand the gun is no longer his.
        if (_taken && HoldsIt(*_taken)) return Progress::Done;
        const Ref<ActorShotState> shot = ShotStateOf(*_tough);
        if (const Ref<PickupPoolingItem> gun = shot ? shot->Gun() : nullptr; gun && _provoked) {
            if (++_grabs > 4) return Progress::GivenUp;
            if (IsInHand()) player.Press(test::Verb::Throw);
            player.Wait(0.3f);
            _taken = gun;
            player.LookAt(gun->Owner());
            player.Press(test::Verb::Grab);
            static_cast<void>(player.WaitUntil([&] { return gun && HoldsIt(*gun); }, 1));
            return Progress::Going;
        }
        if (_provoked) return ++_waits > 8 ? Progress::GivenUp : (player.Wait(0.5f), Progress::Going);
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        if (!Approach(bot, 2.5f) || !LookAtBareFloor(bot)) return Progress::Going;
        player.Press(test::Verb::Use);
        // Fired, the gun is still in the hand.
        _provoked = IsInHand();
        return Progress::Going;
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override {
        GatherOf<fernwick::Pistol>(guns);
        GatherOf<Shotgun>(guns);
    }

    bool PickTough(Bot& bot) {
        std::vector<Ref<Actor>> toughs;
        for (const Ref<Actor>& actor : FindComponents<Actor>()) {
            const Ref<ActorPersonality> personality = actor->Owner().GetComponent<ActorPersonality>();
            if (personality && personality->ActorCharacter() == ActorCharacter::BraveWithWeapon &&
                !IsKnockedOut(*actor) && ShotStateOf(*actor))
                toughs.push_back(actor);
        }
        if (toughs.empty()) return false;
        _tough = bot.Random().Pick(toughs);
        return true;
    }

    /// At the floor between the player and the tough, somewhere that nothing lies with a use of its own: a stain or a
    /// piece of litter under the crosshair takes the use button for the tool that it brings, and the mop comes into
    /// the hand in place of the gun. False if it found no such place.
    bool LookAtBareFloor(Bot& bot) const {
        const Vec3 from = bot.Player().Position(), to = test::Feet(*_tough);
        const Vec3 across = Normalized(Cross(Flat(to - from), Vec3(0, 1, 0)));
        // Halfway first, then nearer and further, and further aside: a pool of sick is a metre and more across.
        std::vector<Vec3> aims;
        for (const float along : {0.5f, 0.3f, 0.7f}) {
            for (const float aside : {0.0f, 0.6f, -0.6f, 1.2f, -1.2f})
                aims.push_back(Lerp(from, to, along) + across * aside);
        }
        return LookClearOfUses(bot, aims);
    }

    static bool HoldsIt(const PickupPoolingItem& gun) {
        const Ref<Pickup> held = OfTheClub<IHeldItemProvider>().TryGetHeldComponent<Pickup>();
        return held && &held->Owner() == &gun.Owner();
    }

    Ref<Actor> _tough;
    Ref<PickupPoolingItem> _taken;
    bool _provoked = false;
    int _tries = 0;
    int _waits = 0;
    int _grabs = 0;
};

const RegisterPurpose<Disarm> registered("disarm");

}  // namespace
}  // namespace fernwick::soak
