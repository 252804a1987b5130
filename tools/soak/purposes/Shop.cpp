#include <charconv>

#include "engine/ui/Text.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/Orsway.h"
#include "game/shop/tools/ToolItem.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

int Money() { return OfTheClub<MoneySystem>().CurrentMoney(); }

/// Goes to a shelf of the shop that is still behind glass: buys its tool if the counter shows enough for the price on
/// its tag, or else takes the offer below it and watches the advertisement to the end for the money it pays. With
/// nothing left behind glass, as once the owner's lever has opened every shelf for good, it takes a tool off an open
/// shelf with its button, which is all that the shop has for a player then.
class Shop final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<ToolItem>> locked;
        std::vector<Ref<ToolItem>> open;
        for (const Ref<ToolItem>& shelf : FindComponents<ToolItem>()) {
            if (!shelf->IsUnlocked() && shelf->Type() == UnlockType::Money && Price(*shelf)) locked.push_back(shelf);
            if (shelf->IsUnlocked()) open.push_back(shelf);
        }
        _buying = !locked.empty();
        if (locked.empty() && open.empty()) return false;
        _shelf = bot.Random().Pick(_buying ? locked : open);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_shelf); }

    Progress Step(Bot& bot) override {
        if (!_shelf) return Progress::GivenUp;
        if (_buying && _shelf->IsUnlocked()) return Progress::Done;
        test::Player& player = bot.Player();
        bot.EmptyHand();
        // A step in front of the shelf's pane, in the room.
        const Vec3 pane = _shelf->Owner().Position();
        if (!WalkNear(bot, {pane.x, 0, pane.z + 1.2f}, 0.3f)) return Progress::Going;
        const Ref<SceneObject> tool = _shelf->Owner().Find("Tool");
        player.LookAt(tool ? *tool : _shelf->Owner());
        player.Wait(0.2f);

        const int money = Money();
        player.Press(test::Verb::Grab);
        if (!_buying) {
            return player.WaitUntil([] { return test::Player::HeldItem() != nullptr; }, 1.5f) ? Progress::Done
                                                                                              : Progress::GivenUp;
        }
        player.Wait(0.3f);
        if (_shelf->IsUnlocked()) return Progress::Done;
        if (money >= *Price(*_shelf)) return Progress::Going;
        // Too little: the first press brings the offer, the next starts its advertisement.
        if (!_shelf->IsOfferShown()) return Progress::Going;
        player.Press(test::Verb::Grab);
        if (!player.WaitUntil(Orsway::IsRewardedShowing, 1)) return Progress::Going;
        if (!player.WaitUntil([] { return !Orsway::IsRewardedShowing(); }, 30)) {
            Log::Error("The shop's advertisement did not end");
            return Progress::GivenUp;
        }
        player.Wait(0.5f);
        return Money() > money ? Progress::Done : Progress::Going;
    }

private:
    /// As the tag shows it: "90$".
    static std::optional<int> Price(const ToolItem& shelf) {
        const Ref<SceneObject> label = shelf.Owner().Find("Buy/Tag/Label/Text");
        const Ref<Text> text = label ? label->GetComponent<Text>() : nullptr;
        if (!text) return std::nullopt;
        int price = 0;
        const std::string& shown = text->GetText();
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
        if (error != std::errc() || end == shown.data()) return std::nullopt;
        return price;
    }

    Ref<ToolItem> _shelf;
    bool _buying = true;  ///< Or taking a tool off a shelf that is open already.
};

const RegisterPurpose<Shop> registered("shop");

}  // namespace
}  // namespace fernwick::soak
