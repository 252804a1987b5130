#include "engine/audio/Audio.h"
#include "game/grab/pickups/Pickup.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class DrumKit : public PlayTest {
protected:
    /// Where each knock of a stick was heard, over the next seconds.
    std::vector<Vec3> KnocksOver(float seconds) {
        std::vector<Vec3> knocks;
        std::vector<AudioInstance> heard;
        for (float waited = 0; waited < seconds; waited += 1 / 60.0f) {
            player.Wait(1 / 60.0f);
            for (const std::string_view kind : {"sounds/stage#stick_hard", "sounds/stage#stick_soft"}) {
                for (const AudioInstance& knock : Audio::Playing(AudioEventId::Of(kind))) {
                    if (std::ranges::find(heard, knock) != heard.end()) continue;
                    heard.push_back(knock);
                    knocks.push_back(knock.Position());
                }
            }
        }
        return knocks;
    }

    void TakeStick(std::string_view name) {
        SceneObject& stick = Player::Find(fmt::format("Stage/{}", name));
        player.PlaceAt(Flat(stick.Position()) + Vec3(0, 0, -1.1f), 0);
        player.LookAt(stick);
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_TRUE(stick.GetComponent<Pickup>()->CheckIsGrabbed()) << name;
    }
};

TEST_F(DrumKit, ASpareStickKnocksOnTheFloorAndNotOnADrum) {
    // On the floor before the stage: it bounces, and each bounce a tenth of a second or more after the last sounds.
    ASSERT_NO_FATAL_FAILURE(TakeStick("StickLeft"));
    player.PlaceAt({-1.3f, 0, 3.2f}, 180);
    player.LookAt({-1.3f, 0, 2.2f});
    player.Wait(0.2f);
    player.Press(Verb::Throw);
    const std::vector<Vec3> onTheFloor = KnocksOver(2);
    ASSERT_GE(onTheFloor.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(onTheFloor, [](Vec3 knock) { return knock.y < 0.2f; }));

    // At the kick drum's head: it strikes the drum silently, and knocks only once it is down on the boards.
    ASSERT_NO_FATAL_FAILURE(TakeStick("StickRight"));
    const SceneObject& kick = Player::Find("Stage/DrumKit/Kick");
    player.PlaceAt({kick.Position().x, 0, 3.6f}, 0);
    player.LookAt(kick.Position());
    player.Wait(0.2f);
    player.LookAt(kick.Position());
    player.Press(Verb::Throw);
    const std::vector<Vec3> atTheDrum = KnocksOver(2);
    for (const Vec3& knock : atTheDrum) {
        EXPECT_FALSE(knock.y > 0.55f && Distance(knock, kick.Position()) < 0.6f)
            << "a knock on the drum at height " << knock.y;
    }
    EXPECT_FALSE(atTheDrum.empty()) << "and on the boards after it";
    player.LookAt(kick.Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.2f);
    player.TakePicture("stage_drum_kit_stick_thrown");
}

}  // namespace
}  // namespace fernwick::test
