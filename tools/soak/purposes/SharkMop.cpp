#include "game/aquarium/hole/SharkHoleCollidersUpdater.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/messes/dirt/Dirt.h"
#include "game/painting/progress/PaintableContainer.h"
#include "soak/Bot.h"
#include "soak/Walking.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Brings the mop with Use on a wet stain, carries it into the keeper's nook to the aquarium's hatch and, when the
/// shark comes up to the hatch, pushes the mop's handle into its mouth with the crosshair on it; done once the jaws
/// squeeze it.
class SharkMop final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _shark = FindComponent<Shark>();
        _mouth = FindComponent<SharkHoleCollidersUpdater>();
        _water = FindComponent<AquariumZone>();
        if (!_shark || !_mouth || !_water) return false;
        if (test::Player::HeldType() == "Mop") return true;
        std::vector<Ref<Dirt>> stains;
        for (const Ref<Dirt>& stain : FindComponents<Dirt>()) {
            const Ref<PaintableContainer> crust = stain->GetComponent<PaintableContainer>();
            if (stain->Owner().IsActive() && !stain->IsCleared() && !(crust && crust->IsDirty()))
                stains.push_back(stain);
        }
        if (stains.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _stain = bot.NearestOfAFew(
            stains, [&](const Ref<Dirt>& stain) { return FlatDistance(stain->Owner().Position(), player); });
        return true;
    }

    float Patience() const override { return 150; }
    std::optional<Vec3> Where() const override {
        return test::Player::HeldType() == "Mop" ? std::optional(AtTheHatch) : PlaceOf(_stain);
    }

    Progress Step(Bot& bot) override {
        if (!_shark || !_mouth || !_water) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (test::Player::HeldType() != "Mop") {
            // The mop is what Use on a wet stain brings; it stays in the hand once the button is let go.
            if (_waitingSince || _fetches >= 3 || !_stain || !_stain->Owner().IsActive()) return Progress::GivenUp;
            if (!WalkNear(bot, _stain->Owner().Position(), 0.9f)) return Progress::Going;
            ++_fetches;
            player.LookAt(_stain->Owner().Position());
            player.Hold(test::Verb::Use);
            player.Wait(0.4f);
            player.Release(test::Verb::Use);
            player.Wait(0.3f);
            return Progress::Going;
        }
        if (!_waitingSince) {
            if (!WalkNear(bot, AtTheHatch, 0.25f)) return Progress::Going;
            player.LookAt(IntoTheHatch);
            _waitingSince = Time::Real();
        }
        const auto mouth = [&] { return _mouth->Owner().Find("HoleArea")->Position(); };
        // Up to the hatch, its nose towards the nook: then the handle goes in along it.
        const auto comingUp = [&] {
            if (!_shark || !_water->IsContainShark()) return false;
            const Vec3 nose = _shark->Owner().Rotation() * Vec3(-1, 0, 0);
            return FlatDistance(mouth(), ByTheHatch) < 0.5f && nose.z > 0.6f;
        };
        if (const Progress come = WaitAStep(player, *_waitingSince, 90, comingUp); come != Progress::Done) return come;
        // The foot of the carried handle lies on the crosshair's line about 1.2 m out: keep the mouth there.
        for (int frame = 0; frame < 180; ++frame) {
            if (!_shark || !_mouth) return Progress::GivenUp;
            // Pressed into the hatch's edge, the hand may have let the mop go.
            if (_mouth->IsDeformingActive() || test::Player::HeldType() != "Mop") break;
            const Vec3 at = mouth();
            const float off = Distance(player.EyePosition(), at) - Reach;
            player.Steer({0, off > 0.05f ? 1.0f : off < -0.05f ? -1.0f : 0.0f});
            player.LookAt(at);
            player.Wait(1.0f / 60);
        }
        player.Steer({});
        const bool held = _mouth && _mouth->IsDeformingActive();
        // Back out of the hatch with it, so that nothing is left pressing the shark where it swims.
        player.Steer({0, -1});
        player.Wait(0.5f);
        player.Steer({});
        return held ? Progress::Done : Progress::GivenUp;
    }

private:
    static constexpr Vec3 AtTheHatch{-11.5f, 0, 1.65f};
    static constexpr Vec3 IntoTheHatch{-11.5f, 1.3f, 0.9f};
    static constexpr Vec3 ByTheHatch{-11.62f, 1.3f, 0.7f};
    static constexpr float Reach = 1.2f;

    Ref<Shark> _shark;
    Ref<SharkHoleCollidersUpdater> _mouth;
    Ref<AquariumZone> _water;
    Ref<Dirt> _stain;
    int _fetches = 0;
    /// Since when it has stood at the hatch with the mop, waiting for the shark.
    std::optional<double> _waitingSince;
};

const RegisterPurpose<SharkMop> registered("shark_mop");

}  // namespace
}  // namespace fernwick::soak
