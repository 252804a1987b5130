/*
 * Plays one knock-down from start to finish: two hits from the same guest wear the player down,
 * and the black screen and the health are then sampled as time passes. The checks hang on the
 * waits between them, since the stars and the darkness each last only a moment.
 */
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorBase.h"
#include "game/grab/view/BlackScreen.h"
#include "game/guests/damage/PlayerDamageController.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Nothing in the club knocks the player down this way yet: the knock-down waits for what will.
class PlayerDamage : public PlayTest {
protected:
    PlayerDamage() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(PlayerDamage, AKnockDownShowsStarsGoesBlackForAMomentAndComesBackWithTheHealthFull) {
    ActorBase& walt = *Player::Find("Walt").GetComponent<ActorBase>();
    player.PlaceAt({5.2f, 0, -7.2f}, 0);
    player.LookAt(*walt.Owner().Find("Body/**/Head"));
    player.Wait(0.3f);
    PlayerDamageController& damage = Get<PlayerDamageController>();
    const HealthContainer& health = *player.Body().GetComponent<HealthContainer>();
    const BlackScreen& black = *player.Body().Find("Head/Camera/BlackScreen")->GetComponent<BlackScreen>();
    // The amount is a share of the full 100, so 0.5 leaves about 50, and a second such hit is
    // enough for the knock-down.
    damage.Hit(walt, 0.5f);
    EXPECT_NEAR(health.CurrentHealth(), 50, 0.5f) << "the player has one health";
    damage.Hit(walt, 0.5f);
    player.Wait(0.08f);
    player.TakePicture("knocked_down_seeing_stars");
    player.Wait(0.3f);
    // The waits add up from the second hit: fully black after about 0.38 s, clear again after
    // about 1.08 s.
    EXPECT_GT(black.Visibility(), 0.99f);
    player.TakePicture("knocked_down_black");
    player.Wait(0.7f);
    EXPECT_LT(black.Visibility(), 0.01f);
    EXPECT_EQ(health.CurrentHealth(), 100);
    player.TakePicture("knocked_down_back");
}

}  // namespace
}  // namespace fernwick::test
