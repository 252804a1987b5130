#include "engine/audio/Audio.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/view/Vignette.h"
#include "game/guests/fights/ActorAttackFX.h"
#include "game/guests/fights/EyesOverlayEffector.h"
#include "game/guests/fights/FightCreator.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/progress/money/MoneySystem.h"
#include "game/props/breakables/Breakable.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The brave sailor and the cowardly hostess stand side by side at the bar.
class Fights : public PlayTest {
protected:
    explicit Fights(Crowd crowd = Crowd::Away) : PlayTest(InputMode::Touch, crowd) {}

    static int StateOf(Actor& guest) { return guest.GetModule<StateMachineModule>()->CurrentStateID(); }
    static SceneObject& HeadOf(Actor& guest) { return *guest.Owner().Find("Body/**/Head"); }
    HealthContainer& PlayerHealth() const { return *player.Body().GetComponent<HealthContainer>(); }

    /// Steps up behind the guest's left shoulder and punches its head.
    void Punch(Actor& guest) {
        const SceneObject& head = HeadOf(guest);
        player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Hit);
    }

    /// Punches the guest until it fights back.
    bool Provoke(Actor& guest) {
        for (int punch = 0; punch < 6 && StateOf(guest) != int(ActorStates::ActorFight); ++punch) {
            Punch(guest);
            player.Wait(0.4f);
        }
        return StateOf(guest) == int(ActorStates::ActorFight);
    }
};

TEST_F(Fights, OnePunchStartlesAGuestWhoThenGoesBackToWhatItDid) {
    Actor& hostess = Guest("Hostess");
    const int before = StateOf(hostess);
    Punch(hostess);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::ActorScare); }, 1));
    player.Wait(0.3f);
    player.TakePicture("startled");
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) != int(ActorStates::ActorScare); }, 3));
    EXPECT_EQ(StateOf(hostess), before);
}

TEST_F(Fights, AGuestCriesOutAtEachBlowAndSobsWhenItSitsDownToCry) {
    Actor& hostess = Guest("Hostess");
    struct Listener : Object {
    } listener;
    int lines = 0;
    hostess.GetModule<VoicelineModule>()->OnVoicelineStarted.Add(&listener, [&] { ++lines; });
    Punch(hostess);
    EXPECT_TRUE(player.WaitUntil([&] { return lines == 1; }, 0.3f)) << "ow";
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::ActorScare); }, 1));
    player.Wait(0.3f);
    Punch(hostess);
    EXPECT_TRUE(player.WaitUntil([&] { return lines == 2; }, 0.3f)) << "ow again";
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::ActorSitCry); }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return lines == 3; }, 3)) << "and a sob once it sits down";
}

TEST_F(Fights, PunchedAgainWhileStartledTheBraveFightAndTheCowardCries) {
    Actor& hostess = Guest("Hostess");
    Punch(hostess);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::ActorScare); }, 1));
    player.Wait(0.3f);
    Punch(hostess);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::ActorSitCry); }, 1));
    player.Wait(2.5f);
    player.PlaceAt(HeadOf(hostess).Position() + Vec3(-1.6f, -1.6f, -1.2f), 50);
    player.LookAt(HeadOf(hostess));
    player.TakePicture("the_coward_cries");

    Actor& sailor = Guest("Sailor");
    Punch(sailor);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::ActorScare); }, 1));
    player.Wait(0.3f);
    Punch(sailor);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::ActorFight); }, 1));
    player.Wait(1);
    player.TakePicture("the_brave_fights");
}

TEST_F(Fights, ABraveGuestClosesInHitsForTenWithARedFlashAndGivesUpTenSecondsAfterTheLastBlowOnIt) {
    Actor& sailor = Guest("Sailor");
    // The red flash's cover is drawn only while it flashes.
    const Ref<Renderer> redCover = Get<EyesOverlayEffector>().GetComponent<Renderer>();
    EXPECT_FALSE(redCover->IsEnabled());
    ASSERT_TRUE(Provoke(sailor));
    // The player backs off into the open, and the sailor comes after.
    player.PlaceAt({3, 0, -3.5f}, 90);
    player.LookAt(HeadOf(sailor));
    bool smacked = false;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            smacked |= !Audio::Playing(AudioEventId::Of("sounds/body#fight_hit")).empty();
            return PlayerHealth().CurrentHealth() < 100;
        },
        15));
    EXPECT_NEAR(PlayerHealth().CurrentHealth(), 90, 0.5f);
    // The blow flashes at the fist or shoe that lands it; the player hears its own hurt, not the smack.
    const Vec3 limb = sailor.GetModule<ActorAttackFX>()->FxPoint()->Position();
    const auto pool =
        Scenes::Services().Resolve<ObjectPooler>()->GetPooler<ParticlesPool>(ObjectPoolType::PunchLightFx);
    const auto flashes = pool->Owner().GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    EXPECT_TRUE(std::ranges::any_of(flashes, [&](const Ref<ParticleSystem>& flash) {
        return flash->IsPlaying() && Distance(flash->Owner().Position(), limb) < 0.3f;
    }));
    EXPECT_FALSE(smacked);
    player.Wait(0.08f);
    EXPECT_GT(Get<EyesOverlayEffector>().RedEffectProgress(), 0.3f);
    EXPECT_TRUE(redCover->IsEnabled());
    const Vec3 eye = player.EyePosition();
    const Vec3 body = sailor.MoveableTransform().Position();
    EXPECT_NEAR(Length(Vec2(eye.x - body.x, eye.z - body.z)), 0.8f, 0.3f);
    player.TakePicture("hit_by_the_sailor");

    // It keeps at it for ten seconds after the last blow that it took, and then leaves the player be.
    float seconds = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            seconds += 1 / 60.0f;
            return StateOf(sailor) != int(ActorStates::ActorFight);
        },
        20));
    EXPECT_LT(seconds, 12);
    EXPECT_GT(PlayerHealth().CurrentHealth(), 0);
}

TEST_F(Fights, AtNoHealthTheViewGoesBlackAndTheClubOpensAgainOnceWithTheMoneyKept) {
    MoneySystem& money = Get<MoneySystem>();
    money.TryAddMoney(250);
    const int balance = money.CurrentMoney();
    // Worn down already by earlier fights.
    player.Body().GetComponent<FightTarget>()->TakeDamage(85);
    int loads = 0;
    Scenes::OnLoaded().Add([&] { ++loads; });
    Actor& sailor = Guest("Sailor");
    ASSERT_TRUE(Provoke(sailor));
    player.PlaceAt({3, 0, -3.5f}, 90);
    ASSERT_TRUE(player.WaitUntil([&] { return PlayerHealth().CurrentHealth() <= 0; }, 20));
    player.Wait(0.9f);
    EXPECT_GT(Get<Vignette>().Visibility(), 0.85f);
    player.TakePicture("knocked_down");
    ASSERT_TRUE(RunUntil([&] { return loads > 0; }, 3));
    RunSeconds(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), balance);
    const Ref<SceneObject> janitor = Scenes::Find("Player/Janitor");
    ASSERT_TRUE(janitor);
    EXPECT_EQ(janitor->GetComponent<HealthContainer>()->CurrentHealth(), 100);
}

TEST_F(Fights, AGuestWhoCannotFollowThePlayerIntoTheJanitorsRoomThrowsABottleOrAGlassThatHurts) {
    Actor& sailor = Guest("Sailor");
    ASSERT_TRUE(Provoke(sailor));
    // The player makes for the janitor's room, with the sailor after him.
    player.PlaceAt({7, 0, -4.5f}, 180);
    player.Wait(1.5f);
    ASSERT_TRUE(player.WalkAlong({{7, 0, -7.4f}, {7, 0, -9.6f}}));
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Throw); }, 2));
    player.LookAt(HeadOf(sailor));
    SceneObject& hand = *sailor.Owner().Find("Body/**/RightHold");
    Ref<PickupPoolingItem> item;
    ASSERT_TRUE(
        player.WaitUntil([&] { return (item = sailor.GetModule<PickupHoldModule>()->ItemAt(hand)) != nullptr; }, 3))
        << "it takes something to throw";
    player.Wait(0.6f);
    player.TakePicture("a_throw_coming");
    ASSERT_TRUE(player.WaitUntil([&] { return Distance(item->Owner().Position(), hand.Position()) > 1; }, 3));
    player.TakePicture("a_throw_in_flight");
    ASSERT_TRUE(player.WaitUntil([&] { return PlayerHealth().CurrentHealth() < 100; }, 2)) << "and it hits";
    EXPECT_NEAR(PlayerHealth().CurrentHealth(), 90, 0.5f);
    player.Wait(0.05f);
    EXPECT_GT(Get<EyesOverlayEffector>().RedEffectProgress(), 0.3f);
    player.TakePicture("hit_by_a_throw");
    const Ref<Breakable> glass = item->GetComponent<Breakable>();
    ASSERT_TRUE(glass);
    EXPECT_TRUE(glass->IsBreaked()) << "and bursts on the player";
    // One throw, and the sailor goes back to the bar.
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) != int(ActorStates::Throw); }, 3));
    EXPECT_NE(StateOf(sailor), int(ActorStates::ActorFight));
}

TEST_F(Fights, KnockedOutAfterAFightAGuestGetsUpAndRunsAboutScreamingForTenSeconds) {
    Actor& sailor = Guest("Sailor");
    ASSERT_TRUE(Provoke(sailor));
    struct Listener : Object {
    } listener;
    int groans = 0;
    sailor.GetModule<VoicelineModule>()->OnVoicelineStarted.Add(
        &listener, [&] { groans += StateOf(sailor) == int(ActorStates::Knockout); });
    // Worn down, and punched until it drops.
    sailor.Owner().GetComponent<FightTarget>()->TakeDamage(95);
    for (int punch = 0; punch < 6 && StateOf(sailor) != int(ActorStates::Knockout); ++punch) {
        Punch(sailor);
        player.Wait(0.4f);
    }
    ASSERT_EQ(StateOf(sailor), int(ActorStates::Knockout));
    EXPECT_EQ(groans, 1) << "it groans as it goes down";
    player.PlaceAt({3, 0, -3.5f}, 90);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::ActorPanicRun); }, 12));
    const VoicelineModule& voice = *sailor.GetModule<VoicelineModule>();
    bool screamed = false;
    float ran = 0;
    const float start = Time::Now();
    Vec3 last = sailor.MoveableTransform().Position();
    std::vector<Vec3> spots;
    // The distance run by each tenth of a second, for the fastest second of the run.
    std::vector<float> steps;
    float fastest = 0;
    for (int tick = 0; StateOf(sailor) == int(ActorStates::ActorPanicRun) && tick < 200; ++tick) {
        player.Wait(0.1f);
        screamed |= voice.IsVoicelineActive();
        const Vec3 now = sailor.MoveableTransform().Position();
        steps.push_back(Length(Flat(now - last)));
        ran += steps.back();
        last = now;
        if (steps.size() >= 10) fastest = std::max(fastest, std::reduce(steps.end() - 10, steps.end()));
        player.LookAt(HeadOf(sailor));
        if (tick > 20 && spots.size() < 3 && tick % 15 == 0) {
            player.TakePicture(fmt::format("panic_run_{}", spots.size()));
            spots.push_back(now);
        }
    }
    const float seconds = Time::Now() - start;
    EXPECT_GT(seconds, 7.5f);
    EXPECT_LT(seconds, 13);
    EXPECT_TRUE(screamed) << "it shouts as it runs";
    // It gets up first and turns about at each spot that it runs for, so the whole run goes slower than its stretches:
    // a walk goes at 1.5 m/s, a run at twice that.
    EXPECT_GT(fastest, 2.2f) << "metres in its fastest second: running, not walking";
    EXPECT_GT(ran / seconds, 1) << "metres a second: running about, not standing";
    const Vec3 body = sailor.MoveableTransform().Position();
    // The stage stands a fifth of a metre above the floor.
    EXPECT_TRUE(body.x > -16 && body.x < 16 && body.z > -14 && body.z < 19 && body.y > -0.1f && body.y < 0.25f)
        << "on the club's floor or the stage, though it may have fled the hall: " << body.x << ", " << body.y << ", "
        << body.z;
}

/// The evening's crowd is in.
class CrowdFights : public Fights {
protected:
    CrowdFights() : Fights(Crowd::In) {}
};

TEST_F(CrowdFights, KnockedOutAThirdTimeWithNobodyNearAGuestIsPutBackOnItsPostAndStartsItsEveningAgain) {
    Actor& buck = Guest("Buck");
    const StateMachineModule& machine = *buck.GetModule<StateMachineModule>();
    const Ref<IdleStateBase> idle = machine.IdleState().As<IdleStateBase>();
    ASSERT_TRUE(idle && idle->TargetPoint());
    const Vec3 post = idle->TargetPoint()->Position();
    player.Wait(4);
    // Set-up: down twice already tonight.
    buck.SetTemp(ActorTempValues::KnockoutsCount, 2);
    buck.Owner().GetComponent<FightTarget>()->TakeDamage(95);
    for (int punch = 0; punch < 6 && StateOf(buck) != int(ActorStates::Knockout); ++punch) {
        Punch(buck);
        player.Wait(0.4f);
    }
    ASSERT_EQ(StateOf(buck), int(ActorStates::Knockout));
    // Off into the janitor's room, out of sight.
    player.PlaceAt({6, 0, -10}, 180);
    bool sentHome = false;
    bool stoodUp = false;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            sentHome |= machine.IsState(ActorStates::ReturnToIdle);
            stoodUp |= machine.IsState(ActorStates::Standup);
            return !machine.IsState(ActorStates::Knockout) && !machine.IsState(ActorStates::ReturnToIdle);
        },
        9));
    EXPECT_TRUE(sentHome);
    EXPECT_FALSE(stoodUp) << "put back at once, not getting up where it lay";
    EXPECT_EQ(buck.GetTemp<int>(ActorTempValues::KnockoutsCount), 0);
    EXPECT_EQ(machine.ActivityStateIndex(), 0) << "its evening starts again from the first activity";
    EXPECT_LT(Length(Flat(buck.MoveableTransform().Position() - post)), 0.5f) << "on its post";
}

TEST_F(Fights, KnockedOutAThirdTimeWithNobodyNearTheSailorIsBackToWhatHeDidBefore) {
    Actor& sailor = Guest("Sailor");
    const StateMachineModule& machine = *sailor.GetModule<StateMachineModule>();
    const int first = machine.CurrentStateID();
    sailor.SetTemp(ActorTempValues::KnockoutsCount, 2);
    sailor.Owner().GetComponent<FightTarget>()->TakeDamage(95);
    for (int punch = 0; punch < 6 && StateOf(sailor) != int(ActorStates::Knockout); ++punch) {
        Punch(sailor);
        player.Wait(0.4f);
    }
    ASSERT_EQ(StateOf(sailor), int(ActorStates::Knockout));
    player.PlaceAt({6, 0, -10}, 180);
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == first; }, 9)) << "not left lying for good";
}

/// Knocks the guest down, turns the body about its length until it lies flat on its face or its back as asked (set-up:
/// a fall of the right kind, which the blow does not always give), and says how it got up and what it did then.
std::pair<int, int> KnockOutAndWatchItGetUp(Player& player, Actor& guest, bool onItsFace) {
    const SceneObject& head = *guest.Owner().Find("Body/**/Head");
    StateMachineModule& machine = *guest.GetModule<StateMachineModule>();
    guest.Owner().GetComponent<FightTarget>()->TakeDamage(99);
    player.PlaceAt(head.Position() - Flat(guest.MoveableTransform().Forward()) * 0.7f - Vec3(0, 1.6f, 0));
    player.LookAt(head.Position() + Vec3(0, 0.05f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Hit);
    if (!player.WaitUntil([&] { return machine.IsState(ActorStates::Knockout); }, 1)) return {0, 0};
    player.Wait(2);
    SceneObject& hips = *guest.Owner().Find("Ragdoll/HipsBody");
    // A body that lies on its side, turned over, lies on its other side, and may roll either way.
    if (onItsFace ? hips.Forward().y > -0.7f : hips.Forward().y < 0.7f) {
        // About the line from the hips to the head, lifted a little so that nothing starts in the floor.
        const Vec3 pivot = hips.Position() + Vec3(0, 0.15f, 0);
        const Vec3 length = Normalized(Flat(guest.Owner().Find("Ragdoll/HeadBody")->Position() - pivot));
        const Vec3 front = hips.Forward() - length * Dot(hips.Forward(), length);
        const Quat over = AngleAxis(SignedAngle(front, onItsFace ? Vector::Down : Vector::Up, length), length);
        for (const Ref<ActorBone>& bone : guest.GetModule<RagdollModule>()->Bones()) {
            SceneObject& body = bone->Owner();
            body.SetWorldPose({pivot + over * (body.Position() - pivot), over * body.Rotation()});
        }
    }
    // Watched from a step away, so that it gets up rather than being sent home: the blow may have thrown it further.
    const Vec3 away = Flat(player.EyePosition() - hips.Position());
    player.PlaceAt(Flat(hips.Position()) + Normalized(away) * 1.2f);
    player.LookAt(hips);
    float facing = 0;
    if (!player.WaitUntil(
            [&] {
                facing = hips.Forward().y;
                return machine.IsState(ActorStates::Standup);
            },
            10))
        return {0, 0};
    const AnimatorModule& animator = *guest.GetModule<AnimatorModule>();
    const bool front = animator.IsState(ActorAnimatorFields::States::STAND_UP_FRONT);
    const bool back = animator.IsState(ActorAnimatorFields::States::STAND_UP_BACK);
    EXPECT_EQ(front, facing < 0) << "the rise that suits how it lies";
    player.LookAt(head);
    player.Wait(0.6f);
    player.TakePicture(fmt::format("stands_up_{}", onItsFace ? "from_its_front" : "from_its_back"));
    if (!player.WaitUntil([&] { return !machine.IsState(ActorStates::Standup); }, 3)) return {0, 0};
    return {front ? 1 : back ? 2 : 0, machine.CurrentStateID()};
}

TEST_F(Fights, KnockedOntoItsFaceOrItsBackAGuestGetsUpTheRightWayAndTakesItByItsCharacter) {
    const auto [hostessRise, hostessThen] = KnockOutAndWatchItGetUp(player, Guest("Hostess"), true);
    EXPECT_EQ(hostessRise, 1) << "up from its front";
    EXPECT_EQ(hostessThen, int(ActorStates::ActorSitCry)) << "and the coward cries";
    const auto [sailorRise, sailorThen] = KnockOutAndWatchItGetUp(player, Guest("Sailor"), false);
    EXPECT_EQ(sailorRise, 2) << "up from its back";
    EXPECT_EQ(sailorThen, int(ActorStates::ActorFight)) << "and the brave fights";
}

/// True once the guest stands in its place again, in the state that it stood in when the club opened.
bool BackInItsPlace(Actor& guest, Vec3 place, int first) {
    return guest.GetModule<StateMachineModule>()->CurrentStateID() == first &&
           FlatDistance(guest.MoveableTransform().Position(), place) < 0.4f;
}

TEST_F(Fights, KnockedOverAndCarriedToTheSmokingRoomsDoorAGuestGetsUpAndWalksBackToItsPlace) {
    Actor& lawyer = Guest("Lawyer");
    StateMachineModule& machine = *lawyer.GetModule<StateMachineModule>();
    const Vec3 place = lawyer.MoveableTransform().Position();
    const int first = machine.CurrentStateID();
    // Over by a fall of its own, not by the player's hand.
    machine.ChangeState(ActorStates::Knockout);
    ASSERT_TRUE(machine.IsState(ActorStates::Knockout));
    player.PlaceAt(place + Vec3(1.2f, 0, -0.6f), 300);
    player.Wait(1.5f);
    SceneObject& hand = *lawyer.Owner().Find("Ragdoll/**/RightHandBody");
    ASSERT_TRUE(player.WalkTo(hand.Position(), 1.2f));
    player.LookAt(hand);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    // Into the way out of the smoking room, and dropped there.
    ASSERT_TRUE(player.WalkTo({-8.4f, 0, -4.6f}));
    player.LookAt({-9.4f, 0.3f, -5.6f});
    player.Wait(0.5f);
    player.Press(Verb::Grab);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
    SceneObject& hips = *lawyer.Owner().Find("Ragdoll/HipsBody");
    const float leftAt = FlatDistance(hips.Position(), place);
    EXPECT_GT(leftAt, 3) << "carried off";
    player.LookAt(hips);

    bool stoodUp = false;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            stoodUp |= machine.IsState(ActorStates::Standup);
            return BackInItsPlace(lawyer, place, first);
        },
        40))
        << "left " << leftAt << " m from its place, now in state " << machine.CurrentStateID() << " "
        << FlatDistance(lawyer.MoveableTransform().Position(), place) << " m from it";
    EXPECT_TRUE(stoodUp) << "it got up where it lay, and walked";
    player.LookAt(HeadOf(lawyer));
    player.Wait(0.3f);
    player.TakePicture("back_in_its_place_after_being_carried_off");
}

TEST_F(Fights, AfterGivingUpOnThePlayerTheSailorGoesBackToTheBar) {
    Actor& sailor = Guest("Sailor");
    const Vec3 place = sailor.MoveableTransform().Position();
    const int first = StateOf(sailor);
    ASSERT_TRUE(Provoke(sailor));
    player.PlaceAt({3, 0, -3.5f}, 90);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(sailor) != int(ActorStates::ActorFight); }, 25));
    const float leftAt = FlatDistance(sailor.MoveableTransform().Position(), place);
    EXPECT_GT(leftAt, 1.5f) << "the fight took it away from the bar";
    EXPECT_TRUE(player.WaitUntil([&] { return BackInItsPlace(sailor, place, first); }, 20))
        << "left " << leftAt << " m from the bar, now in state " << StateOf(sailor) << " "
        << FlatDistance(sailor.MoveableTransform().Position(), place) << " m from its place";
}

}  // namespace
TEST_F(CrowdFights, ACowardWithTheBarAtItsBackSitsDownToCryWhereItStands) {
    // Rosa stands at the counter; punched from the hall she would step back into it.
    Actor& rosa = Guest("Rosa");
    struct Listener : Object {
    } listener;
    bool sobbed = false;
    rosa.GetModule<VoicelineModule>()->OnVoicelineStarted.Add(
        &listener, [&] { sobbed = sobbed || StateOf(rosa) == int(ActorStates::ActorSitCry); });
    for (int punch = 0; punch < 2; ++punch) {
        const SceneObject& head = HeadOf(rosa);
        player.PlaceAt(head.Position() + Vec3(-0.75f, -1.6f, 0), 90);
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Hit);
        player.Wait(0.4f);
    }
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(rosa) == int(ActorStates::ActorSitCry); }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return sobbed; }, 5)) << "it sits down and sobs";
    player.Wait(1);
    player.LookAt(HeadOf(rosa));
    player.TakePicture("a_coward_at_the_bar_cries");
}

}  // namespace fernwick::test

namespace fernwick::test {
namespace {

/// Whether the middle of the bone's capsule lies inside a part of the club that does not move.
bool MiddleInScenery(const SceneObject& bone) {
    const Ref<Collider> capsule = bone.GetComponent<Collider>();
    const Vec3 middle = capsule->WorldBounds().center;
    std::array<Ref<Collider>, 8> found;
    const int count = Physics::OverlapSphere(middle, 0.001f, found, {~LayerMask(), Triggers::Ignore});
    return std::ranges::any_of(std::span(found).first(size_t(count)),
                               [](const Ref<Collider>& collider) { return collider && !collider->AttachedBody(); });
}

TEST_F(CrowdFights, RosaAsksForMoreWithHerHandsOutOfTheCounterAndFallsFreeOfIt) {
    // Her hands go out over the counter as she asks; knocked out there, the limp hands start where they were.
    Actor& rosa = Guest("Rosa");
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(rosa) == int(ActorStates::GiveMeMore); }, 10));
    const std::array<const SceneObject*, 2> hands = {rosa.Owner().Find("Ragdoll/LeftHandBody"),
                                                     rosa.Owner().Find("Ragdoll/RightHandBody")};
    for (int look = 0; look < 6; ++look) {
        player.Wait(0.25f);
        for (const SceneObject* hand : hands) EXPECT_FALSE(MiddleInScenery(*hand)) << hand->Name() << " as she asks";
    }
    player.PlaceAt({5.2f, 0, -1.2f}, 120);
    player.LookAt(HeadOf(rosa).Position() + Vec3(0, -0.4f, 0));
    player.TakePicture("rosa_asks_at_the_counter");
    Machine(rosa).ChangeState(ActorStates::Knockout);
    player.Wait(3);
    for (const SceneObject* hand : hands) EXPECT_FALSE(MiddleInScenery(*hand)) << hand->Name() << " out cold";
}

TEST_F(CrowdFights, TheLoungeGrannySitsWithHerLegsOutOfHerBoothAndFallsFreeOfIt) {
    // Out of the player's sight from the start, she rests in her seat at once; knocked out, her limbs go limp from
    // the pose that she rests in.
    Actor& granny = *Player::Find("Lounge/Granny").GetComponent<Actor>();
    std::vector<const SceneObject*> limbs;
    for (const Ref<Collider>& collider : granny.Owner().Find("Ragdoll")->GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger() && collider->AttachedBody()) limbs.push_back(&collider->Owner());
    }
    ASSERT_FALSE(limbs.empty());
    for (int look = 0; look < 6; ++look) {
        player.Wait(0.25f);
        for (const SceneObject* limb : limbs) {
            const Vec3 at = limb->GetComponent<Collider>()->WorldBounds().center;
            EXPECT_FALSE(MiddleInScenery(*limb))
                << limb->Name() << " as she sits, at " << at.x << " " << at.y << " " << at.z;
        }
    }
    Machine(granny).ChangeState(ActorStates::Knockout);
    player.Wait(3);
    for (const SceneObject* limb : limbs) EXPECT_FALSE(MiddleInScenery(*limb)) << limb->Name() << " out cold";
    player.PlaceAt({-7.1f, 0, -5.6f}, 180);
    player.LookAt(granny.Owner().Find("Ragdoll/HipsBody")->Position());
    player.Wait(0.2f);
    player.TakePicture("granny_out_cold_by_her_booth");
}

/// Knocks the guest out where it sits, lets it begin to get up and knocks it down again after each of `ups` seconds on
/// its way up: its limbs go limp from the pose of getting up, and none may come to rest in the scenery.
void ExpectDownAgainOnItsWayUpFreeOfTheScenery(Player& player, Actor& guest, std::initializer_list<float> ups) {
    std::vector<const SceneObject*> limbs;
    for (const Ref<Collider>& collider : guest.Owner().Find("Ragdoll")->GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger() && collider->AttachedBody()) limbs.push_back(&collider->Owner());
    }
    ASSERT_FALSE(limbs.empty());
    for (const float upFor : ups) {
        Machine(guest).ChangeState(ActorStates::Knockout);
        player.Wait(2);
        Machine(guest).ChangeState(ActorStates::Standup);
        player.Wait(upFor);
        Machine(guest).ChangeState(ActorStates::Knockout);
        player.Wait(3);
        for (const SceneObject* limb : limbs) {
            const Vec3 at = limb->GetComponent<Collider>()->WorldBounds().center;
            EXPECT_FALSE(MiddleInScenery(*limb))
                << limb->Name() << " down again after " << upFor << " s, at " << at.x << " " << at.y << " " << at.z;
        }
    }
}

// Two frames up is as soon as a trap at its feet closes on it again.
constexpr float TwoFrames = 2.0f / 60;

TEST_F(CrowdFights, OlgaKnockedDownAgainAsSheGetsUpFromHerBoothFallsFreeOfItsBackAndTheWall) {
    // Knocked out on the east lounge's booth, she gets up off it onto the floor.
    Actor& olga = Guest("Olga");
    ASSERT_TRUE(player.WaitUntil([&] { return olga.GetTemp<bool>(ActorTempValues::IsSeated); }, 30)) << "seated";
    player.PlaceAt({3.7f, 0, -4.2f}, 180);
    player.Wait(1);
    ExpectDownAgainOnItsWayUpFreeOfTheScenery(player, olga, {1.0f / 60, TwoFrames, 3.0f / 60, 4.0f / 60, 0.2f, 0.4f});
    player.LookAt(olga.Owner().Find("Ragdoll/HipsBody")->Position());
    player.Wait(0.2f);
    player.TakePicture("olga_down_again_by_her_booth");
}

// At the hookah he sits slumped back, his hips pointing up: getting up on his back, he lays his legs out before him.
TEST_F(CrowdFights, PerryKnockedDownAgainAsHeGetsUpFromTheHookahFallsFreeOfTheBooth) {
    Actor& perry = Guest("Perry");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(perry).IsState(ActorStates::IdleHookahSitSofa); }, 60))
        << "at the hookah";
    player.PlaceAt({-7.1f, 0, -4.2f}, 180);
    player.Wait(1);
    ExpectDownAgainOnItsWayUpFreeOfTheScenery(player, perry, {1.0f / 60, TwoFrames, 3.0f / 60, 4.0f / 60, 0.2f, 0.4f});
    player.LookAt(perry.Owner().Find("Ragdoll/HipsBody")->Position());
    player.Wait(0.2f);
    player.TakePicture("perry_down_again_by_the_hookah");
}

TEST_F(CrowdFights, TheWaitressTakesHerDrinksWithHerHandsOutOfTheBar) {
    // Her tray comes to her right hand as she reaches out for the barman's drinks, which at her old post went 15 cm
    // into the counter; knocked out there, the limp hand would start inside it.
    Actor& waitress = Guest("Waitress");
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(waitress) == int(ActorStates::GarconJobOnBarmen); }, 30));
    const std::array<const SceneObject*, 2> hands = {waitress.Owner().Find("Ragdoll/LeftHandBody"),
                                                     waitress.Owner().Find("Ragdoll/RightHandBody")};
    for (int look = 0; look < 8 && StateOf(waitress) == int(ActorStates::GarconJobOnBarmen); ++look) {
        player.Wait(0.2f);
        for (const SceneObject* hand : hands) {
            const Vec3 at = hand->GetComponent<Collider>()->WorldBounds().center;
            EXPECT_FALSE(MiddleInScenery(*hand)) << hand->Name() << " at " << at.x << " " << at.y << " " << at.z;
        }
        if (look == 3) {
            player.PlaceAt({5.4f, 0, 1.9f}, 120);
            player.LookAt(*hands[1]);
            player.TakePicture("waitress_takes_her_drinks");
        }
    }
}

TEST_F(CrowdFights, TheDrummerPlaysWithHisFeetOutOfTheKitsFootprintAndFallsFreeOfIt) {
    // Seated at the kit, his feet go under it to the pedals.
    Actor& drummer = Guest("Drummer");
    std::vector<const SceneObject*> limbs;
    for (const Ref<Collider>& collider : drummer.Owner().Find("Ragdoll")->GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger() && collider->AttachedBody()) limbs.push_back(&collider->Owner());
    }
    ASSERT_FALSE(limbs.empty());
    player.PlaceAt({-1.3f, 0, 3.6f}, 0);
    player.LookAt(HeadOf(drummer));
    for (int look = 0; look < 6; ++look) {
        player.Wait(0.5f);
        for (const SceneObject* limb : limbs) {
            const Vec3 at = limb->GetComponent<Collider>()->WorldBounds().center;
            EXPECT_FALSE(MiddleInScenery(*limb))
                << limb->Name() << " as he plays, at " << at.x << " " << at.y << " " << at.z;
        }
    }
    Machine(drummer).ChangeState(ActorStates::Knockout);
    player.Wait(3);
    for (const SceneObject* limb : limbs) EXPECT_FALSE(MiddleInScenery(*limb)) << limb->Name() << " out cold";
    player.TakePicture("drummer_out_cold_at_his_kit");
}

}  // namespace
}  // namespace fernwick::test
