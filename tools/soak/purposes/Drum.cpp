#include "engine/physics/ArticulationBody.h"
#include "engine/scene/Scenes.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/weapons/drum/RotateDrum.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Walks up to the games room's turntable, takes its plate by the rim, spins it with a sweep of the view and lets go
/// with a flick, whoever is riding it.
class DrumSpin final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<RotateDrum>& drum : FindComponents<RotateDrum>()) _drum = drum;
        return bool(_drum);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_drum); }

    Progress Step(Bot& bot) override {
        if (!_drum) return Progress::GivenUp;
        const Vec3 centre = _drum->Owner().Position();
        // From the side of the door from the hall, near enough that the plate's rim is within the hand's reach even a
        // little to one side of the spot.
        if (!WalkNear(bot, {centre.x, 0, centre.z - 1.5f}, 0.4f)) return Progress::Going;
        test::Player& player = bot.Player();
        const Ref<HandsGrabber> hand = Scenes::Services().TryResolve<HandsGrabber>();
        if (!hand->IsGrabbed() || hand->GrabbedPickup() != _drum->GetComponent<Pickup>()) {
            player.LookAt(centre + Vec3(0, 0.05f, 0) + Normalized(Flat(player.Position() - centre)) * 0.6f);
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            player.Wait(0.3f);
            if (!hand->IsGrabbed() && ++_reaches >= 4) return Progress::GivenUp;
            if (!hand->IsGrabbed()) return Progress::Going;
        }
        // Done once the plate has turned faster than a rider could keep his feet; otherwise it tries again.
        float fastest = 0;
        _drum->OnUpdateRotation.Add(this, [&fastest](float speed) { fastest = Max(fastest, Abs(speed)); });
        for (int frame = 0; frame < 30; ++frame) {
            player.Turn({-2, 0});
            player.Wait(0.02f);
        }
        if (hand->IsGrabbed()) {
            player.LookAt(player.EyePosition() + Vec3(0, 0.3f, 1));
            player.Press(test::Verb::Grab);
        }
        player.Wait(2);
        if (_drum) _drum->OnUpdateRotation.RemoveAll(this);
        return fastest > 0.1f ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    Ref<RotateDrum> _drum;
    int _reaches = 0;
};

const RegisterPurpose<DrumSpin> registered("drum");

}  // namespace
}  // namespace fernwick::soak
