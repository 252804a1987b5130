#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/hud/ads/LookAtEventButton.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The stands that start the club's games, on a night when each game still asks for its advertisement.
class GameStands : public PlayTest {
protected:
    /// A rectangle of the plate, in the space of the look that holds it.
    static Rect OnThePlate(const SceneObject& object) {
        const Rect own = RectTransform::RectOf(object);
        return {own.x + object.LocalPosition().x, own.y + object.LocalPosition().y, own.width, own.height};
    }

    /// Where the name's letters reach from side to side, as drawn: centred in its rectangle, shrunk to fit it.
    static std::pair<float, float> Letters(const SceneObject& name) {
        const Text& text = *name.GetComponent<Text>();
        const float width = text.PreferredWidth() * text.FittedFontSize() / text.Size();
        const float middle = OnThePlate(name).Center().x;
        return {middle - width / 2, middle + width / 2};
    }
};

TEST_F(GameStands, EachGameIsNamedBesideTheAdvertisementsMarkNotOverIt) {
    const std::vector<Ref<LookAtEventButton>> stands = FindComponents<LookAtEventButton>();
    ASSERT_GE(stands.size(), 7u) << "darts, boxing, billiards, bowling, the drums, the DJ desk and the VIP show";
    for (const Ref<LookAtEventButton>& stand : stands) {
        SceneObject& look = *stand->Owner().Find("Plate/Ad");
        ASSERT_TRUE(look.IsActive()) << stand->Owner().Path() << " shows its advertisement's look";
        const SceneObject& name = *look.Find("Name");
        const Rect mark = OnThePlate(*look.Find("Icon"));
        const Rect plate = RectTransform::RectOf(*stand->Owner().Find("Plate"));
        const auto [left, right] = Letters(name);
        EXPECT_GE(left, mark.Max().x) << name.GetComponent<Text>()->GetText() << " runs into the mark";
        EXPECT_LE(right, plate.Max().x) << name.GetComponent<Text>()->GetText() << " runs off the plate";
    }

    // The longest name, as a player walks up to it in the VIP room.
    player.PlaceAt({13.9f, 0, 5.4f}, 40);
    player.Wait(0.2f);
    player.LookAt(Player::Find("Minigames/Vip/Button/Plate"));
    player.Wait(0.3f);
    Player::TakePicture("game_stand_vip_show");
}

}  // namespace
}  // namespace fernwick::test
