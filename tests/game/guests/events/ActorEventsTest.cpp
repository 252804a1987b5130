/*
 * Checks what the event collector passes on when a guest is hit or knocked out. The fixture writes
 * both of the collector's events into one string, `heard`, so that a single comparison covers
 * content, order and repeats. Blows go in through the guest's body hit receiver.
 */
#include "../GuestsTest.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/guests/events/EventCollector.h"

namespace fernwick {
namespace {

class ActorEventsTest : public GuestsTest {
protected:
    ActorEventsTest() {
        collector =
            Spawn(R"({"components": {"EventCollector": {}, "EventCollectorInstaller": {"eventCollector": "."}}})")
                .GetComponent<EventCollector>();
        // Each entry is the guest's name and the event type as a number, closed by a space, hence
        // "Punk 7 " in the checks. Renumbering `ActorEventType` would break them.
        collector->OnActorEvent.Add(collector.Get(), [&](Actor& actor, ActorEventType type) {
            heard += fmt::format("{} {} ", actor.Owner().Name(), int(type));
        });
        collector->OnActorKnockedOut.Add(collector.Get(), [&](Actor& actor, bool isPlayerCaused) {
            heard += fmt::format("{} down{} ", actor.Owner().Name(), isPlayerCaused ? " by the player" : "");
        });
    }

    // The cooldown is ignored because the tests punch several times with no frame in between, and
    // a dropped blow would look like an event not told.
    static void Punch(Actor& guest, float damage, bool isPlayerCaused) {
        guest.GetModule<BodyReferencesModule>()->BodyHitReciever()->Hit(
            HitParam{.impactType = ImpactType::None,
                     .point = BodyOf(guest) + Vec3(0, 1.2f, 0.2f),
                     .impulse = {0, 0, -3},
                     .damage = damage,
                     .ignoreCooldown = true,
                     .isPlayerCaused = isPlayerCaused});
    }

    Ref<EventCollector> collector;
    std::string heard;
};

TEST_F(ActorEventsTest, TheBoardHearsThePlayersBlowsAndEachKnockoutOnce) {
    Actor& guest = NewGuestOf("punk", R"("name": "Punk")");
    RunSeconds(0.5f);

    Punch(guest, 5, false);
    EXPECT_EQ(heard, "") << "a blow that the player did not deal";
    Punch(guest, 5, true);
    EXPECT_EQ(heard, "Punk 7 ");

    heard.clear();
    // 1000 is far beyond what the guest can take, where the blows of 5 before it left the guest
    // standing.
    Punch(guest, 1000, true);
    EXPECT_EQ(heard, "Punk 1 ") << "the knockout's start is told at once, without its cause";
    RunSeconds(1);
    // The knockout event, which carries the cause, arrives during this second. The string is
    // compared whole, so a second report of either event would fail here.
    EXPECT_EQ(heard, "Punk 1 Punk down by the player ");
    Punch(guest, 5, true);
    EXPECT_EQ(heard, "Punk 1 Punk down by the player ") << "a body on the floor is not hit";
}

}  // namespace
}  // namespace fernwick
