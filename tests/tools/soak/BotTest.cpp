#include "engine/scene/Scenes.h"
#include "game/actors/body/health/FightTarget.h"
#include "play/support/PlayTest.h"
#include "soak/Bot.h"

namespace fernwick::test {
namespace {

class SoakBot : public PlayTest {
protected:
    SoakBot() : PlayTest(InputMode::KeyboardAndMouse) {}
};

TEST_F(SoakBot, PlaysOnInTheClubThatOpensAgainWhenThePlayerIsKnockedOut) {
    RandomGenerator random(8);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    // Down to nothing: the view goes black, and the club opens again while the bot is busy.
    player.Body().GetComponent<FightTarget>()->TakeDamage(100);
    EXPECT_FALSE(bot.PlayUntil(Time::Real() + 30));
    EXPECT_EQ(tally.knockouts, 1);
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");

    soak::Bot next(InputMode::KeyboardAndMouse, random, tally);
    const int walks = tally.walks;
    EXPECT_TRUE(next.PlayUntil(Time::Real() + 10));
    EXPECT_GT(tally.walks, walks);
}

}  // namespace
}  // namespace fernwick::test
