#include "game/grab/pickups/Pickup.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Cleans a dirty plate: scrubs it with the sponge that Use on it brings, or, for one in the kitchen, now and then
/// lays it in the dishwasher's basket and presses the button.
class Plates final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<DirtyPlatesManager> plates = FindComponent<DirtyPlatesManager>();
        if (!plates) return false;
        std::vector<Ref<DirtyPlateController>> dirty;
        for (const Ref<DirtyPlateController>& plate : plates->AllPlates()) {
            if (plate && plate->Owner().IsActive() &&
                plate->CurrentState() == DirtyPlateController::PlateState::Dirty && !IsUnderAnother(*plate, *plates) &&
                !IsFaceDown(*plate))
                dirty.push_back(plate);
        }
        if (dirty.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _plate = bot.NearestOfAFew(dirty, [&](const Ref<DirtyPlateController>& plate) {
            return FlatDistance(plate->Owner().Position(), player);
        });
        _dishwasher = FindComponent<Dishwasher>();
        _washing = _dishwasher && !_dishwasher->IsLaunched() && bot.Random().Range(0, 10) < 3 &&
                   FlatDistance(_plate->Owner().Position(), _dishwasher->Owner().Position()) < 2.5f;
        _pressed = false;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_plate); }

    Progress Step(Bot& bot) override {
        if (!_plate || !_plate->Owner().IsActive()) return Progress::GivenUp;
        if (_plate->CurrentState() == DirtyPlateController::PlateState::Clean) return Progress::Done;
        if (_plate->CurrentState() != DirtyPlateController::PlateState::Dirty) return Progress::GivenUp;
        return _washing ? Wash(bot) : Scrub(bot);
    }

private:
    Progress Scrub(Bot& bot) {
        test::Player& player = bot.Player();
        const Vec3 center = _plate->Owner().Position() + Vec3(0, 0.012f, 0);
        if (!WalkNear(bot, Floor(center), 0.8f)) return Progress::Going;
        player.LookAt(center);
        player.Hold(test::Verb::Use);
        static_cast<void>(player.WaitUntil(
            [&, step = 0]() mutable {
                const float angle = float(step++) * 0.9f;
                if (_plate) player.LookAt(center + Vec3(std::cos(angle) * 0.05f, 0, std::sin(angle) * 0.05f));
                return !_plate || _plate->CurrentState() != DirtyPlateController::PlateState::Dirty;
            },
            6));
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

    /// Takes the plate, lets it go over the open basket, and presses the button.
    Progress Wash(Bot& bot) {
        test::Player& player = bot.Player();
        if (!_dishwasher) return Progress::GivenUp;
        const Ref<SceneObject> washer = _dishwasher->Owner();
        const Ref<Pickup> pickup = _plate->GetComponent<Pickup>();
        if (!pickup) return Progress::GivenUp;
        if (_pressed) {
            static_cast<void>(player.WaitUntil([&] { return !_dishwasher || !_dishwasher->IsLaunched(); }, 9));
            return _plate && _plate->CurrentState() == DirtyPlateController::PlateState::Clean ? Progress::Done
                                                                                               : Progress::GivenUp;
        }
        const bool inside = std::ranges::count(_dishwasher->GetDishWasherContainer()->Pickups(), pickup) > 0;
        if (!inside) {
            if (!pickup->CheckIsGrabbed()) {
                if (!WalkNear(bot, Floor(_plate->Owner().Position()), 0.8f)) return Progress::Going;
                player.LookAt(_plate->Owner());
                player.Press(test::Verb::Grab);
                return player.WaitUntil([&] { return !_plate || _plate->GetComponent<Pickup>()->CheckIsGrabbed(); },
                                        1.5f)
                           ? Progress::Going
                           : Progress::GivenUp;
            }
            // Carried up to the machine's front, the last step there off the walkable ground, and let go over the
            // basket, as a player lays it in: thrown, it broke.
            if (!WalkNear(bot, Floor(washer->TransformPoint({0, 0, 1.2f})), 0.3f)) return Progress::Going;
            static_cast<void>(player.WalkTo(Floor(washer->TransformPoint({0, 0, 0.9f})), 0.1f));
            player.LookAt(_dishwasher->GetDishWasherContainer()->Owner().Position());
            player.Wait(0.4f);
            player.Press(test::Verb::Grab);
            player.Wait(1.5f);
            return Progress::Going;
        }
        if (!WalkNear(bot, Floor(washer->TransformPoint({0, 0, 1.2f})), 0.3f)) return Progress::Going;
        player.LookAt(*washer->Find("Button"));
        player.Press(test::Verb::Grab);
        player.Wait(0.3f);
        _pressed = _dishwasher->IsLaunched();
        return _pressed ? Progress::Going : Progress::GivenUp;
    }

    static Vec3 Floor(Vec3 point) { return {point.x, 0, point.z}; }

    /// In a stack, as on the kitchen's counter, where only the top plate shows: the crosshair on one lower down finds
    /// the plate lying on it instead, and Use there brings no sponge.
    static bool IsUnderAnother(const DirtyPlateController& plate, const DirtyPlatesManager& plates) {
        constexpr float Beside = 0.06f;
        constexpr float Above = 0.15f;
        const Vec3 at = plate.Owner().Position();
        return std::ranges::any_of(plates.AllPlates(), [&](const Ref<DirtyPlateController>& other) {
            if (!other || other == &plate || !other->Owner().IsActive()) return false;
            const Vec3 there = other->Owner().Position();
            return FlatDistance(there, at) < Beside && there.y > at.y && there.y - at.y < Above;
        });
    }

    /// Fallen face down, as one knocked off a table may land: its food lies against the floor, and the sponge held
    /// over it wipes the plate's back.
    static bool IsFaceDown(const DirtyPlateController& plate) { return Dot(plate.Owner().Up(), Vector::Up) < 0; }

    Ref<DirtyPlateController> _plate;
    Ref<Dishwasher> _dishwasher;
    bool _washing = false;
    bool _pressed = false;
};

const RegisterPurpose<Plates> registered("plates");

}  // namespace
}  // namespace fernwick::soak
