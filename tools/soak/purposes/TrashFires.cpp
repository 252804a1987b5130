/*
 * Runs in two stages, a fire and then a fan, of which the first is skipped when Choose sets no
 * fire. Step hands over to PutOut for as long as the chosen fire burns and turns to the fan button
 * afterwards. Each call picks up from what it finds, such as the type of thing in the hand, so a
 * walk cut short is simply resumed.
 */
#include "game/messes/fires/TrashFireLogic.h"
#include "game/shop/tools/ToolItem.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Puts out a burning bin, in the restroom or in the smoking room, with the extinguisher from the shop, once the shop
/// has let it go, and then runs the restroom's fan to clear the air. With every fire out, it runs the fan alone.
class TrashFires final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _logic = FindComponent<TrashFireLogic>();
        if (!_logic) return false;
        _fire = nullptr;
        std::vector<Ref<TrashFire>> burning;
        for (const auto* fires : {&_logic->TrashFires(), &_logic->OtherTrashFires()}) {
            for (const Ref<TrashFire>& fire : *fires) {
                if (fire && !fire->IsCleared()) burning.push_back(fire);
            }
        }
        for (const Ref<ToolItem>& shelf : FindComponents<ToolItem>()) {
            if (shelf->ToolId() == "extinguisher" && shelf->IsUnlocked()) _shelf = shelf;
        }
        // Without an unlocked shelf the fire stays unset even while bins burn, and Where and Step
        // then lead straight to the fan.
        if (!burning.empty() && _shelf) _fire = bot.Random().Pick(burning);
        _fanned = false;
        return true;
    }

    // With a fire chosen the way starts at the shelf, not at the bin, since the extinguisher has
    // to be fetched first.
    std::optional<Vec3> Where() const override { return _fire ? PlaceOf(_shelf) : PlaceOf(FanButton()); }

    Progress Step(Bot& bot) override {
        test::Player& player = bot.Player();
        if (_fire && !_fire->IsCleared()) return PutOut(bot, player);
        if (_fanned) return Progress::Done;
        // PutOut ends with the extinguisher still in the hand, which has to be free before the
        // button is pressed.
        bot.EmptyHand();
        const Ref<SceneObject> button = FanButton();
        if (!button) return Progress::GivenUp;
        const Vec3 at = button->Position() + button->Forward() * 0.8f;
        if (!WalkNear(bot, {at.x, 0, at.z}, 0.4f)) return Progress::Going;
        player.LookAt(*button);
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        _fanned = player.WaitUntil([&] { return _logic->IsFanRunning(); }, 1);
        // Done comes one call later, through the flag; a fan that does not run within a second
        // ends the errand.
        return _fanned ? Progress::Going : Progress::GivenUp;
    }

private:
    static Ref<SceneObject> FanButton() { return Scenes::Find("Messes")->Find("TrashFires/FanSwitch/Button"); }

    Progress PutOut(Bot& bot, test::Player& player) {
        if (test::Player::HeldType() != "Extinguisher") {
            bot.EmptyHand();
            const Vec3 pane = _shelf->Owner().Position();
            if (!WalkNear(bot, {pane.x, 0, pane.z + 1.2f}, 0.3f)) return Progress::Going;
            const Ref<SceneObject> tool = _shelf->Owner().Find("Tool");
            player.LookAt(tool ? *tool : _shelf->Owner());
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([] { return test::Player::HeldType() == "Extinguisher"; }, 1.5f)
                       ? Progress::Going
                       : Progress::GivenUp;
        }
        const Vec3 bin = _fire->Owner().Position();
        if (!WalkNear(bot, {bin.x, 0, bin.z}, 0.9f)) return Progress::Going;
        // The crosshair on the flames; wherever the stream stops knocking them down, a little higher and back.
        const Vec3 flames = bin + Vec3(0, 0.5f, 0);
        player.LookAt(flames);
        player.Wait(0.2f);
        player.Hold(test::Verb::Use);
        float up = 0;
        // At most 15 rounds of 0.3 seconds, so 4.5 seconds of spraying in one step.
        for (int step = 0; step < 15 && !_fire->IsCleared(); ++step) {
            const float before = _fire->Progress();
            player.Wait(0.3f);
            // A falling value means the stream is working, and the aim stays. Otherwise it climbs
            // by 0.1 a round and starts again from the bottom after 0.3: 0, 0.1, 0.2, 0.3, 0.
            if (_fire->Progress() < before) continue;
            up = up >= 0.3f ? 0 : up + 0.1f;
            player.LookAt(flames + Vec3(0, up, 0));
        }
        player.Release(test::Verb::Use);
        // Going and not Done, because the next Step finds the fire cleared and goes on to the fan.
        return _fire->IsCleared() ? Progress::Going : Progress::GivenUp;
    }

    Ref<TrashFireLogic> _logic;
    Ref<TrashFire> _fire;
    Ref<ToolItem> _shelf;
    bool _fanned = false;
};

const RegisterPurpose<TrashFires> registered("trash_fires");

}  // namespace
}  // namespace fernwick::soak
