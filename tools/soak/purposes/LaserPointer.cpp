#include "game/weapons/guns/LaserPointer.h"

#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes the laser pointer off the janitor's pegboard and puts its dot on somebody, who then chases it.
class Point final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> pointers;
        for (const Ref<LaserPointer>& pointer : FindComponents<LaserPointer>()) {
            const Ref<Pickup> pickup = pointer->GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && (!pickup->CheckIsGrabbed() || IsInHand(pointer->Owner())))
                pointers.push_back(pointer->Owner());
        }
        if (pointers.empty()) return false;
        _pointer = bot.Random().Pick(pointers);
        _opponent = PickOpponent(bot);
        return bool(_opponent);
    }

    Progress Step(Bot& bot) override {
        if (!_pointer || !_opponent) return Progress::GivenUp;
        if (test::Machine(*_opponent).IsState(ActorStates::LaserPointerFollow)) return Progress::Done;
        test::Player& player = bot.Player();
        if (!IsInHand(_pointer)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _pointer->Position();
            if (!bot.WalkNear({at.x, 0, at.z}, 1.0f)) return Progress::Going;
            player.LookAt(*_pointer);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            static_cast<void>(player.WaitUntil([] { return !Held().PickupInTransition(); }, 2));
            return Progress::Going;
        }
        if (++_tries > 6) return Progress::GivenUp;
        if (!bot.WalkNear(test::Feet(*_opponent), 3) || !_opponent) return Progress::Going;
        // On the dance floor the use button dances, and lets the pointer fall.
        if (!bot.StepOutOfZones() || !_opponent) return Progress::Going;
        const Ref<Actor> opponent = _opponent;
        const auto chest = [&] {
            return opponent ? HeadOf(*opponent).Position() - Vec3(0, 0.3f, 0) : player.EyePosition();
        };
        player.LookAt(chest());
        player.Hold(test::Verb::Use);
        static_cast<void>(player.WaitUntil(
            [&] { return !opponent || test::Machine(*opponent).IsState(ActorStates::LaserPointerFollow); }, 1));
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    static IHeldItemProvider& Held() { return *Scenes::Services().Resolve<IHeldItemProvider>(); }
    static bool IsInHand(const Ref<SceneObject>& item) {
        const Ref<Pickup> held = Held().TryGetHeldComponent<Pickup>();
        return item && held && &held->Owner() == item.Get();
    }

    Ref<SceneObject> _pointer;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _tries = 0;
};

const RegisterPurpose<Point> registered("laser_pointer");

}  // namespace
}  // namespace fernwick::soak
