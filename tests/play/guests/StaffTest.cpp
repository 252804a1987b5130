#include "engine/base/Log.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/FightCreator.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using States = ActorAnimatorFields::States;

/// The barman behind the bar and the guard at the door, at their posts.
class Staff : public PlayTest {
protected:
    Staff() {
        player.Wait(0.6f);
        // What the evening's crowd brings to the club: the board of the guests' events.
        Spawn(
            R"({"name": "Events", "components": {"EventCollector": {}, "EventCollectorInstaller": {"eventCollector": "."}}})");
        // He can also be called away to stand about, which he never does by himself.
        barman = Spawn(R"({"prefab": "prefabs/guests/staff#barman", "position": [8.7, 0, -2], "rotation": [0, 270, 0],
            "children": {"Activities": {"children": {"Stand": {"components": {"IdleStandingState": {}}}}}}})")
                     .GetComponent<Actor>();
        guard =
            Spawn(R"({"prefab": "prefabs/guests/staff#guard", "position": [1.3, 0, -10.2], "rotation": [0, 270, 0]})")
                .GetComponent<Actor>();
        bottle = barman->Owner().Find("**/RightHold/Bottle");
    }
    static bool Plays(Actor& actor, int state) { return actor.GetModule<AnimatorModule>()->IsState(state); }

    Ref<Actor> barman;
    Ref<Actor> guard;
    Ref<SceneObject> bottle;
};

TEST_F(Staff, TheBarmanWorksBehindTheBarWithABottleThatStaysWhenHeComesStraightBack) {
    // Clear of the two at the bar, who would fill the picture.
    player.PlaceAt({6.3f, 0, -1.3f}, 90);
    player.LookAt(barman->Owner().Position() + Vec3(0, 1.2f, 0));
    player.Wait(0.5f);
    EXPECT_TRUE(Machine(*barman).IsState(ActorStates::BarmenIdle));
    EXPECT_TRUE(bottle->IsActive());
    EXPECT_NEAR(bottle->LocalScale().x, 1, 0.001f);
    EXPECT_TRUE(Plays(*barman, States::BARMEN_IDLE));
    Player::TakePicture("barman");
    ASSERT_TRUE(player.WaitUntil([&] { return Plays(*barman, States::BARMEN_SHAKE); }, 8));
    Player::TakePicture("barman_shaking");

    // Called away and straight back, before the bottle has shrunk away: it must not vanish from his hand.
    Machine(*barman).ChangeState(ActorStates::IdleStanding);
    player.Wait(0.1f);
    Machine(*barman).ChangeState(ActorStates::BarmenIdle);
    player.Wait(0.6f);
    EXPECT_TRUE(bottle->IsActive());
    EXPECT_NEAR(bottle->LocalScale().x, 1, 0.001f);
    EXPECT_LT(Distance(barman->MoveableTransform().Position(), Vec3(8.7f, 0, -2)), 0.1f);
}

TEST_F(Staff, TheBarmanLooksAtHisBottleWhileHeTalksShopAndAboutHimAfterwards) {
    player.PlaceAt({7.1f, 0, -2.9f}, 60);
    player.LookAt(barman->Owner().Position() + Vec3(0, 1.3f, 0));
    const auto& voice = *barman->GetModule<VoicelineModule>();
    AttentionModule& attention = *barman->GetModule<AttentionModule>();
    const Ref<EyeTarget> bottleTarget = bottle->GetComponent<EyeTarget>();
    // He speaks as he starts work, once his looks are on.
    player.Wait(3);
    Machine(*barman).ChangeState(ActorStates::IdleStanding);
    player.Wait(0.5f);
    Machine(*barman).ChangeState(ActorStates::BarmenIdle);
    ASSERT_TRUE(player.WaitUntil([&] { return voice.IsVoicelineActive(); }, 1));
    EXPECT_EQ(attention.LockedTarget(), bottleTarget);
    player.Wait(0.5f);
    EXPECT_EQ(attention.CurrentTarget(), bottleTarget);
    Player::TakePicture("barman_talking");

    ASSERT_TRUE(player.WaitUntil([&] { return !voice.IsVoicelineActive(); }, 10));
    player.Wait(0.1f);
    EXPECT_FALSE(attention.LockedTarget());
}

TEST_F(Staff, TheGuardStandsAtTheDoorWithHisPipeAndGoesRoundItsGestures) {
    player.PlaceAt({-1.2f, 0, -9.2f}, 90);
    player.LookAt(guard->Owner().Position() + Vec3(0, 1.2f, 0));
    player.Wait(0.5f);
    EXPECT_TRUE(Machine(*guard).IsState(ActorStates::IdleSecurity));
    EXPECT_TRUE(Plays(*guard, States::GUARD_IDLE));
    // He takes his pipe from the pool as his shift begins, and keeps it in his right hand at his post.
    const SceneObject& hand = *guard->Owner().Find("Body/**/RightHold");
    const auto pipeInHand = [&] {
        for (const Ref<PickupPoolingItem>& item :
             FindComponent<PickupPooling>()->GetBusyItems(PickupTypes::Named("GuardPipe")))
            if (Distance(item->Owner().Position(), hand.Position()) < 0.1f) return true;
        return false;
    };
    ASSERT_TRUE(player.WaitUntil(pipeInHand, 2)) << "a pipe in his hand";
    player.Wait(0.3f);
    Player::TakePicture("guard");
    player.PlaceAt({0.1f, 0, -9.9f}, 90);
    player.LookAt(hand);
    player.Wait(0.1f);
    Player::TakePicture("guard_pipe");
    player.PlaceAt({-1.2f, 0, -9.2f}, 90);
    int rounds = 0;
    bool gestured = false;
    Machine(*guard).StateChanged.Add([&](int, int) { ++rounds; });
    // Half its rounds end in a gesture, drawn by chance: it is watched until one has, for a minute and a half at most.
    for (int step = 0; step < 900 && (rounds < 6 || !gestured); ++step) {
        player.Wait(0.1f);
        gestured |= Plays(*guard, States::GUARD_SCRATCHING_BACK) || Plays(*guard, States::GUARD_TAPPING);
    }
    EXPECT_GE(rounds, 6);
    EXPECT_TRUE(gestured);
    EXPECT_TRUE(Machine(*guard).IsState(ActorStates::IdleSecurity));
    EXPECT_LT(Distance(guard->MoveableTransform().Position(), Vec3(1.3f, 0, -10.2f)), 0.1f);
    EXPECT_TRUE(pipeInHand()) << "still his";
}

TEST_F(Staff, TheGuardJoinsAGuestWhoFightsThePlayerNearTheDoor) {
    Actor& sailor = *Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [0.3, 0, -7.6],
        "rotation": [0, 0, 0], "components": {"ActorPersonality": {"isRandomized": false, "actorCharacter": "Brave"}}})")
                         .GetComponent<Actor>();
    player.Wait(1);
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    // The first punch startles him, the second makes him fight.
    for (int punch = 0; punch < 6 && !Machine(sailor).IsState(ActorStates::ActorFight); ++punch) {
        player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Hit);
        player.Wait(0.4f);
    }
    ASSERT_TRUE(Machine(sailor).IsState(ActorStates::ActorFight));
    EXPECT_TRUE(Machine(*guard).IsState(ActorStates::ActorFight));
    ASSERT_TRUE(player.WaitUntil(
        [&] { return Distance(guard->MoveableTransform().Position(), player.Body().Position()) < 1.3f; }, 6));
    player.Turn({180, 0});
    player.LookAt(guard->Owner().Find("Body/**/Head")->Position());
    player.Wait(0.3f);
    Player::TakePicture("guard_joins");
}

/// A brave guest near the door goes for a cowardly one, and the guard steps in against him. Whoever the fight
/// leaves standing, the guard walks back to the door afterwards instead of keeping guard wherever the fight took it,
/// where it could stand in everybody's way for the rest of the evening.
class GuardAfterABrawl : public Staff, public testing::WithParamInterface<bool> {
protected:
    bool BrawlerStopsFirst() const { return GetParam(); }
};

TEST_P(GuardAfterABrawl, TheGuardWalksBackToTheDoor) {
    Actor& brawler = *Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [0.3, 0, -7.6],
        "rotation": [0, 0, 0], "components": {"ActorPersonality": {"isRandomized": false, "actorCharacter": "Brave"}}})")
                          .GetComponent<Actor>();
    const Actor& victim = *Spawn(R"({"prefab": "prefabs/actors/guests#hostess", "position": [1.6, 0, -6.4],
        "rotation": [0, 180, 0], "components": {"ActorPersonality": {"isRandomized": false, "actorCharacter": "Coward"}}})")
                               .GetComponent<Actor>();
    player.PlaceAt({-1.6f, 0, -5.6f}, 140);
    player.Wait(1);
    const Vec3 door(1.3f, 0, -10.2f);
    Get<FightCreator>().FightWithTarget(brawler, victim.Owner().GetComponent<FightTarget>());
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(*guard).IsState(ActorStates::ActorFight); }, 1));
    ASSERT_TRUE(player.WaitUntil(
        [&] { return Distance(guard->MoveableTransform().Position(), brawler.MoveableTransform().Position()) < 1.2f; },
        8));
    player.LookAt(guard->Owner().Find("Body/**/Head")->Position());
    if (BrawlerStopsFirst()) {
        player.Wait(2);
        FightCreator::ReturnToRoutine(Machine(brawler));
    }

    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(*guard).IsState(ActorStates::ActorFight); }, 45));
    const float leftAt = FlatDistance(guard->MoveableTransform().Position(), door);
    EXPECT_GT(leftAt, 1.5f) << "the fight took the guard away from the door";
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            return Machine(*guard).IsState(ActorStates::IdleSecurity) &&
                   FlatDistance(guard->MoveableTransform().Position(), door) < 0.3f;
        },
        20))
        << "left " << leftAt << " m from the door, and now in state " << Machine(*guard).CurrentStateID() << " "
        << FlatDistance(guard->MoveableTransform().Position(), door) << " m from it";
    player.LookAt(guard->Owner().Find("Body/**/Head")->Position());
    player.Wait(0.3f);
    Player::TakePicture(BrawlerStopsFirst() ? "guard_home_after_the_brawler" : "guard_home_after_its_fight");
}

INSTANTIATE_TEST_SUITE_P(, GuardAfterABrawl, testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "WhenTheBrawlerStopsFirst" : "WhenItsOwnFightRunsOut");
});

TEST_F(Staff, TheBarmanPunchedAcrossTheBarFightsBackShoutsAtThePlayerAndThenGoesBackToWork) {
    std::vector<std::string> missingLines;
    const LogListener listener([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning && message.find("palette has no entry") != std::string_view::npos)
            missingLines.emplace_back(message);
    });
    int linesInFight = 0;
    barman->GetModule<VoicelineModule>()->OnVoicelineStarted.Add(
        [&] { linesInFight += Machine(*barman).IsState(ActorStates::ActorFight); });
    player.Wait(1);
    const SceneObject& head = *barman->Owner().Find("Body/**/Head");
    // A blow startles him, and another while he still flinches makes him make up his mind: to fight back, as often as
    // not, or to shrug it off. The player keeps on until he fights: eight shrugs in a row come on one evening in 256 or
    // so (on evening 31 he shrugged off all eight that sixteen blows gave him), and twenty-four in a row hardly ever.
    for (int punch = 0; punch < 48 && !Machine(*barman).IsState(ActorStates::ActorFight); ++punch) {
        player.PlaceAt(head.Position() + Vec3(-0.75f, -1.6f, 0), 90);
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Hit);
        player.Wait(0.4f);
    }
    ASSERT_TRUE(Machine(*barman).IsState(ActorStates::ActorFight));
    player.Wait(2);
    EXPECT_GE(linesInFight, 1);
    EXPECT_TRUE(missingLines.empty()) << missingLines.front();

    // The player makes off into the hall, and he comes out from behind the bar after it; once he gives up, he goes
    // back behind the bar to his bottle.
    player.PlaceAt({4.2f, 0, -4.6f}, 60);
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(*barman).IsState(ActorStates::ActorFight); }, 45));
    const float leftAt = FlatDistance(barman->MoveableTransform().Position(), Vec3(8.7f, 0, -2));
    EXPECT_GT(leftAt, 1.5f) << "the fight took him away from the bar";
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            return Machine(*barman).IsState(ActorStates::BarmenIdle) &&
                   FlatDistance(barman->MoveableTransform().Position(), Vec3(8.7f, 0, -2)) < 0.3f;
        },
        20))
        << "left " << leftAt << " m from his post, and now in state " << Machine(*barman).CurrentStateID() << ", "
        << FlatDistance(barman->MoveableTransform().Position(), Vec3(8.7f, 0, -2)) << " m from his post";
}

}  // namespace
}  // namespace fernwick::test
