#include "game/weapons/stickers/StickerMachine.h"

#include "soak/Walking.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Bare stretches of wall, a step before each, and the heading that faces it.
struct Wall {
    Vec3 at;
    float heading;
};
constexpr Wall Walls[] = {{{-8.7f, 0, 6.1f}, 270}, {{-8.7f, 0, 6.5f}, 270}, {{-8.7f, 0, 6.9f}, 270}};

/// Takes the sticker gun from the guard's desk, walks it into a bare wall and back, and leaves a sticker there.
class StickerErrand final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget) return Progress::GivenUp;
        const Ref<StickerMachine> machine = _gadget->GetComponent<StickerMachine>();
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (!machine) return Progress::GivenUp;
        if (!std::exchange(_listening, true)) machine->OnStickerSticked.Add(this, &StickerErrand::OnStuck);
        if (!_wall) _wall = &Walls[bot.Random().Range(0, std::size(Walls))];
        if (!WalkNear(bot, _wall->at, 0.3f)) return ++_walks > 8 ? Progress::GivenUp : Progress::Going;
        if (++_goes > 3) return Progress::GivenUp;
        test::Player& player = bot.Player();
        player.Turn({DeltaAngle(player.Gaze().x, _wall->heading), -player.Gaze().y});
        player.Steer({0, 1});
        player.Wait(1.2f);
        player.Steer({0, -1});
        player.Wait(0.4f);
        player.Steer({0, 0});
        player.Wait(0.3f);
        return _stuck ? Progress::Done : Progress::Going;
    }

    /// The bare walls are across the club from the guard's desk.
    float Patience() const override { return 150; }

private:
    void OnStuck(const RaycastHit&) { _stuck = true; }
    void Gather(std::vector<Ref<SceneObject>>& machines) const override { GatherOf<StickerMachine>(machines); }

    const Wall* _wall = nullptr;
    int _walks = 0;
    int _goes = 0;
    bool _listening = false;
    bool _stuck = false;
};

const RegisterPurpose<StickerErrand> registered("sticker_machine");

}  // namespace
}  // namespace fernwick::soak
