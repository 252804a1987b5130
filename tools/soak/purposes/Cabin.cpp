/*
 * Choose settles on one toilet with the holder and lid that belong to it, and Step then works
 * through a counter, one action per call. Each action is confirmed by the state of the lid or the
 * roll before the counter moves on, and a wait that runs out gives the whole errand up. The roll
 * taken from the holder is remembered, since the last action has to see that same one attached
 * again.
 */
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/messes/toilets/Toilet.h"
#include "soak/Bot.h"
#include "soak/purposes/Restroom.h"

namespace fernwick::soak {
namespace {

/// Goes into a cabin, brings the toilet's lid down and lifts it again, and takes the roll off its holder and hangs it
/// back.
class Cabin final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> cabins;
        for (int i = 1; i <= 3; ++i) {
            const Ref<SceneObject> toilet = Scenes::Find(fmt::format("Club/Restroom/Toilet{}", i));
            const Ref<SceneObject> holder = Scenes::Find(fmt::format("Club/Restroom/Holder{}", i));
            // A cabin counts only with both halves present and active, as the later steps need the
            // lid of one and the roll of the other.
            if (toilet && holder && toilet->IsActive() && holder->IsActive()) cabins.push_back(toilet);
        }
        if (cabins.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _toilet = bot.NearestOfAFew(
            cabins, [&](const Ref<SceneObject>& toilet) { return FlatDistance(toilet->Position(), player); });
        // The last character of the name pairs the two: Toilet2 yields '2' and so Holder2. This
        // holds for single digits only, which the loop above keeps to.
        _holder = Scenes::Find(fmt::format("Club/Restroom/Holder{}", _toilet->Name().back()));
        _lid = _toilet->Find("Lid")->GetComponent<ArticulateActivator>();
        _step = 0;
        return _lid != nullptr;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_toilet); }

    Progress Step(Bot& bot) override {
        if (!_toilet || !_holder || !_lid) return Progress::GivenUp;
        // The holder gives its roll only to an empty hand: with a sponge or a bucket still held from before, the grab
        // lets that go instead, and the roll stays where it hangs.
        if (!_roll) bot.EmptyHand();
        // Checked on every call, whatever the step, so the actions below run only when there is no
        // walking left to report.
        if (const std::optional<Progress> onTheWay = IntoTheCabin(bot, *_toilet)) return *onTheWay;
        test::Player& player = bot.Player();
        switch (_step) {
            case 0:
            case 1: {
                // Down onto the seat, then back up against the cistern.
                const bool down = _step == 0;
                const Ref<SceneObject> button = _toilet->Find(down ? "Lid/Close" : "Lid/Open");
                if (!button || !button->IsActive()) return Progress::GivenUp;
                player.LookAt(*button);
                player.Wait(0.1f);
                player.Press(test::Verb::Grab);
                // Lid progress runs from 0, open, to 1, closed, and the margins spare waiting for
                // an exact end. A lid that disappears ends the wait too, and the next call gives
                // up on it.
                if (!player.WaitUntil(
                        [&] { return !_lid || (down ? _lid->Progress() > 0.98f : _lid->Progress() < 0.01f); }, 1.5f))
                    return Progress::GivenUp;
                ++_step;
                return Progress::Going;
            }
            case 2: {
                const Ref<Socketable> roll = HungRoll();
                if (!roll) return Progress::GivenUp;
                player.LookAt(roll->Owner());
                player.Wait(0.2f);
                player.Press(test::Verb::Grab);
                if (!player.WaitUntil([&] { return roll && roll->GetPickup()->CheckIsGrabbed(); }, 1.5f))
                    return Progress::GivenUp;
                // Set only once the grab is confirmed; from here on the hand is no longer emptied
                // at the start of a call, which would drop the roll.
                _roll = roll;
                ++_step;
                return Progress::Going;
            }
            default:
                if (!_roll) return Progress::GivenUp;
                player.LookAt(*_holder);
                player.Wait(0.2f);
                player.Press(test::Verb::Grab);
                return player.WaitUntil([&] { return _roll && _roll->IsAttached(); }, 1.5f) ? Progress::Done
                                                                                            : Progress::GivenUp;
        }
    }

private:
    // Finds the roll by place: attached, and within 0.05 of the chosen holder, which rules out
    // those hanging in other cabins. Null when the holder is bare.
    Ref<Socketable> HungRoll() const {
        for (const Ref<Socketable>& socketable : FindComponents<Socketable>()) {
            if (socketable->IsAttached() && Distance(socketable->Owner().Position(), _holder->Position()) < 0.05f)
                return socketable;
        }
        return nullptr;
    }

    Ref<SceneObject> _toilet;
    Ref<SceneObject> _holder;
    Ref<ArticulateActivator> _lid;
    Ref<Socketable> _roll;
    // 0 closes the lid, 1 opens it, 2 takes the roll, and anything above hangs it back.
    int _step = 0;
};

const RegisterPurpose<Cabin> registered("cabin");

}  // namespace
}  // namespace fernwick::soak
