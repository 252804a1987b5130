#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Goes into the keeper's nook, steps up to the aquarium's hatch, and when the shark noses up to it takes it by the
/// head through the flaps, hauls it out backing off the step and lets it go there; done once it is back in the water.
class SharkHaul final : public Purpose {
public:
    bool Choose(Bot&) override {
        _shark = FindComponent<Shark>();
        _mind = FindComponent<AquariumSharkTransition>();
        _water = FindComponent<AquariumZone>();
        return _shark && _mind && _water;
    }

    float Patience() const override { return 150; }

    std::optional<Vec3> Where() const override { return AtTheHatch; }

    Progress Step(Bot& bot) override {
        if (!_shark || !_mind || !_water) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_waitingSince) {
            if (!WalkNear(bot, AtTheHatch, 0.25f)) return Progress::Going;
            player.LookAt(IntoTheHatch);
            _waitingSince = Time::Real();
        }
        // Only straight on, its body behind its head, does it come through the hatch whole.
        const auto comingStraight = [&] {
            if (!_shark || !_water->IsContainShark()) return false;
            const SceneObject& head = _shark->Owner();
            const Vec3 nose = head.Rotation() * Vec3(-1, 0, 0);
            return Distance(head.Position(), ByTheHatch) < 0.25f && nose.z > 0.8f &&
                   head.Position().z - _shark->TailAgent()->Owner().Position().z > 0.6f;
        };
        // It comes straight at the hatch now and then on its round, not every time.
        if (const Progress come = WaitAStep(player, *_waitingSince, 90, comingStraight); come != Progress::Done)
            return come;
        player.LookAt(_shark->Owner().Position());
        player.Press(test::Verb::Grab);
        if (!player.WaitUntil([&] { return _shark && _shark->IsGrabbed(); }, 1)) return Progress::GivenUp;
        player.Steer({0, -1});
        const bool out = player.WaitUntil([&] { return _mind && _mind->IsSharkOutsideAquarium(); }, 1.5f);
        player.Steer({});
        player.Wait(0.5f);
        // Looking up over it, for a press with a part of it under the crosshair takes that part instead.
        for (int frame = 0; frame < 8; ++frame) {
            player.Turn({0, 8});
            player.Wait(1.0f / 60);
        }
        for (int press = 1;; ++press) {
            // The hand lets go by itself of a head that meets a wall of the nook, and a press then takes the shark
            // again: it was done with the shark back in the water and still in the hand, and carried it off.
            if (_shark->IsGrabbed()) {
                player.Press(test::Verb::Grab);
                if (!player.WaitUntil([&] { return _shark && !_shark->IsGrabbed(); }, 1)) return Progress::GivenUp;
            }
            if (!out) return Progress::GivenUp;
            // Hung higher than the eyes, some of it can still be under the crosshair: the press lets go of the head
            // and takes that part, and the hand holds the shark where it hangs, which then never goes back.
            const bool back = player.WaitUntil(
                [&] { return _water && _shark && (_water->IsContainShark() || _shark->IsGrabbed()); }, 4);
            if (back && _water && _water->IsContainShark() && !_shark->IsGrabbed()) return Progress::Done;
            if (!_shark || !_shark->IsGrabbed() || press == MostLetGoPresses) return Progress::GivenUp;
            // Looking up and away from it, behind the player, where none of it is.
            const Vec3 eyes = player.EyePosition();
            const Vec3 away = Flat(eyes - _shark->Owner().Position());
            player.LookAt(eyes + Vec3(0, 2, 0) + (IsZero(away) ? Vector::Forward : Normalized(away)));
            player.Wait(0.1f);
        }
    }

private:
    static constexpr Vec3 AtTheHatch{-11.5f, 0, 1.65f};
    static constexpr Vec3 IntoTheHatch{-11.5f, 1.3f, 0.9f};
    static constexpr Vec3 ByTheHatch{-11.62f, 1.3f, 0.7f};
    static constexpr int MostLetGoPresses = 3;

    Ref<Shark> _shark;
    Ref<AquariumSharkTransition> _mind;
    Ref<AquariumZone> _water;
    /// Since when it has stood at the hatch, waiting for the shark.
    std::optional<double> _waitingSince;
};

const RegisterPurpose<SharkHaul> registered("shark_haul");

}  // namespace
}  // namespace fernwick::soak
