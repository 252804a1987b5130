#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/messes/ActorStartVomitState.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using States = ActorAnimatorFields::States;

/// The club open with its evening's crowd.
class Social : public PlayTest {
protected:
    Social() : PlayTest(InputMode::Touch, Crowd::In) {}

    /// The waitress trips now and then on her round, and the guests near her gang up on her: on some evenings that
    /// drew the dancers and those who watch them into the fight just as a test waited on their evening.
    static void KeepTheWaitressAway() { Guest("Guests/Waitress").Owner().SetActive(false); }

    static std::vector<Ref<Actor>> Crowd() {
        std::vector<Ref<Actor>> guests;
        for (const Ref<Actor>& actor : Player::Find("Crowd").GetComponentsInChildren<Actor>()) guests.push_back(actor);
        return guests;
    }
    /// The state that the layer is playing or fading into.
    static int Playing(const Actor& actor, int layer = 0) {
        return actor.GetModule<AnimatorModule>()->Animator()->NextState(layer).hash;
    }
    /// Degrees that the jaw stands open.
    static float JawOpen(const Actor& actor, Quat rest) {
        return Angle(actor.GetModule<BodyReferencesModule>()->JawTransform()->LocalRotation(), rest);
    }
    static Quat JawRest(const Actor& actor) {
        return actor.GetModule<BodyReferencesModule>()->JawTransform()->LocalRotation();
    }
    /// Waits for the guest to be in the state, then follows it while it lasts: the widest its jaw opened and
    /// whether the layer played one of `moves`.
    struct Watched {
        float jaw = 0;
        bool moved = false;
        float seconds = 0;
    };
    Watched WhileIn(const Actor& guest, ActorStates state, std::initializer_list<int> moves, int layer = 0,
                    const std::function<void()>& eachFrame = {}) {
        Watched seen;
        const Quat rest = JawRest(guest);
        const float start = Time::Now();
        EXPECT_TRUE(player.WaitUntil(
            [&] {
                seen.jaw = Max(seen.jaw, JawOpen(guest, rest));
                for (const int move : moves) seen.moved |= Playing(guest, layer) == move;
                if (eachFrame) eachFrame();
                return !Machine(guest).IsState(state);
            },
            30));
        seen.seconds = Time::Now() - start;
        return seen;
    }
};

TEST_F(Social, GuestsNearThePlayerPassRemarksWithAGestureAndTheirJawsMoving) {
    // The player comes up to the edge of the dance floor and watches the dancers.
    player.PlaceAt({1.5f, 0, -6.8f});
    ASSERT_TRUE(player.WalkTo({1.5f, 0, -3.4f}, 0.4f));
    player.LookAt(Vec3{0, 1.4f, 0});
    // In a loud hall a remark may go unheard; over a minute and a half several are passed, and some are heard.
    int remarks = 0, heard = 0;
    bool pictured = false;
    const float until = Time::Now() + 90;
    while (Time::Now() < until && heard < 2) {
        Ref<Actor> commenting;
        if (!player.WaitUntil(
                [&] {
                    for (const Ref<Actor>& guest : Player::Find("Actors").GetComponentsInChildren<Actor>())
                        if (Machine(*guest).IsState(ActorStates::ActorCommentPlayer)) commenting = guest;
                    return bool(commenting);
                },
                until - Time::Now()))
            break;
        ++remarks;
        EXPECT_LE(Distance(commenting->MoveableTransform().Position(), player.EyePosition()), 10.1f);
        const int before = Machine(*commenting).PreviousStateID();
        const Watched seen = WhileIn(*commenting, ActorStates::ActorCommentPlayer,
                                     {NameHash("CommentPoint"), NameHash("CommentWaveOff")}, 1, [&] {
                                         if (pictured || JawOpen(*commenting, Quat()) < 0 ||
                                             commenting->GetModule<AnimatorModule>()->GetCurrentLayerWeight(1) < 0.9f)
                                             return;
                                         pictured = true;
                                         player.LookAt(*commenting->GetModule<BodyReferencesModule>()->ChestPoint());
                                         player.Wait(0.3f);
                                         Player::TakePicture("comment");
                                     });
        EXPECT_TRUE(seen.moved) << commenting->Owner().Name() << " gestures";
        EXPECT_EQ(Machine(*commenting).CurrentStateID(), before) << "and goes back to what it did";
        heard += seen.jaw > 5;
    }
    EXPECT_GE(remarks, 2);
    EXPECT_GE(heard, 1) << "of " << remarks << " remarks";
}

TEST_F(Social, AGuestBesideAStainWalksUpToThePlayerAndComplainsAboutIt) {
    // A puddle by the wanderer at the left wall, whose evening has it mind the mess.
    Actor& buck = Guest("Buck");
    auto& dirts = Get<DirtsLogic>();
    const Ref<Dirt> stain = dirts.FindUseableDirtForActor(buck.MoveableTransform().Position(), DirtType::Vomit);
    ASSERT_TRUE(stain);
    dirts.SpawnDirt(stain);
    player.PlaceAt({-3, 0, -3.5f}, 300);
    Ref<Actor> complaining;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (const Ref<Actor>& guest : Crowd())
                if (Machine(*guest).IsState(ActorStates::ActorComplainDirtyPlace)) complaining = guest;
            return bool(complaining);
        },
        60));
    const Vec3 feet = complaining->MoveableTransform().Position();
    EXPECT_TRUE(std::ranges::any_of(dirts.Dirts(),
                                    [&](const Ref<Dirt>& dirt) {
                                        return dirt && dirt->Owner().IsActive() && !dirt->IsCleared() &&
                                               FlatDistance(dirt->Owner().Position(), feet) < 4.5f;
                                    }))
        << complaining->Owner().Name() << " has a stain beside it";
    float closest = Infinity, headToEye = Infinity;
    bool pictured = false;
    const Watched seen = WhileIn(
        *complaining, ActorStates::ActorComplainDirtyPlace,
        {NameHash("ComplainArmsWide"), NameHash("ComplainPointDown"), NameHash("ComplainHandsOnHips")}, 1, [&] {
            closest = Min(closest, FlatDistance(complaining->MoveableTransform().Position(), player.Position()));
            headToEye = Min(headToEye, Distance(complaining->GetModule<BodyReferencesModule>()->HeadPoint()->Position(),
                                                player.EyePosition()));
            if (!pictured && complaining->GetModule<AnimatorModule>()->GetCurrentLayerWeight(1) > 0.9f) {
                pictured = true;
                player.LookAt(*complaining->GetModule<BodyReferencesModule>()->ChestPoint());
                player.Wait(0.3f);
                Player::TakePicture("complaint");
            }
        });
    EXPECT_LT(closest, 2) << "it came up to the player";
    // It stops short of the player rather than walking on into them, so its head stays out of the player's face.
    EXPECT_GT(headToEye, 1.2f) << "and stopped short of the player's face";
    EXPECT_GT(seen.jaw, 5) << "and said so";
    EXPECT_TRUE(seen.moved) << "with its hands";
}

TEST_F(Social, AtTheBarAGuestSwigsABeerAndSniffsItsMoneyWithTheWadInItsHand) {
    // From his side, since the one he talks to stands before him.
    Actor& bill = Guest("Bill");
    const Vec3 ahead = Flat(bill.MoveableTransform().Forward());
    player.PlaceAt(bill.MoveableTransform().Position() + 1.5f * Normalized(0.3f * ahead + Vec3(ahead.z, 0, -ahead.x)));
    player.LookAt(*bill.GetModule<BodyReferencesModule>()->HeadPoint());
    // The bottle is held upright, the money as it comes.
    for (const auto& [state, move, type, point, picture] :
         {std::tuple{ActorStates::Drink, States::COCTAIL_TALKS_DRINK, PickupTypes::Named("Bottle"),
                     "Body/**/RightUpright", "drink"},
          {ActorStates::CalculateMoney, States::SMELL_MONEY, PickupTypes::Named("MoneyPack"), "Body/**/RightHold",
           "money"}}) {
        const Ref<SceneObject> hand = bill.Owner().Find(point);
        ASSERT_TRUE(player.WaitUntil([&] { return Machine(bill).IsState(state); }, 60)) << picture;
        bool held = false, pictured = false;
        const Watched seen = WhileIn(bill, state, {move}, 0, [&] {
            const Ref<PickupPoolingItem> item = bill.GetModule<PickupHoldModule>()->ItemAt(*hand);
            held |= item && item->ItemType() == type;
            const AnimatorStateInfo now = bill.GetModule<AnimatorModule>()->Animator()->CurrentState(0);
            if (!pictured && item && now.hash == move && now.normalizedTime > 0.4f) {
                pictured = true;
                Player::TakePicture(picture);
            }
        });
        EXPECT_TRUE(held) << picture;
        EXPECT_TRUE(seen.moved) << picture;
    }
}

// The two who count their money at the bar and the one who waves his at the pole dancer may all have it out at once:
// with one pack to go round, the next hand stayed empty while the first held it.
TEST_F(Social, EveryGuestWhoTakesOutMoneyAtOnceHasAWadInHand) {
    for (const char* name : {"Bill", "Hank", "Theo"}) {
        Actor& guest = Guest(name);
        const Ref<PickupPoolingItem> wad = guest.GetModule<PickupHoldModule>()->HoldPickupStill(
            PickupTypes::Named("MoneyPack"), *guest.Owner().Find("Body/**/RightHold"));
        EXPECT_TRUE(wad) << name;
    }
}

TEST_F(Social, AtTheCounterOneRegularChatsWithTheBarmanAndTheOtherWavesForRoundAfterRound) {
    Actor& rosa = Guest("Rosa");
    Actor& ada = Guest("Ada");
    const Vec3 rosaPost = rosa.MoveableTransform().Position();
    const Vec3 adaPost = ada.MoveableTransform().Position();
    const Vec3 barman = Guest("Barman").MoveableTransform().Position();
    // The player walks up behind the two of them, to see them both and the barman beyond.
    player.PlaceAt({4.4f, 0, 0.2f});
    ASSERT_TRUE(player.WalkTo(0.5f * (rosaPost + adaPost) + Vec3(-1.5f, 0, 0)));
    player.LookAt(0.5f * (rosa.GetModule<BodyReferencesModule>()->ChestPoint()->Position() +
                          ada.GetModule<BodyReferencesModule>()->ChestPoint()->Position()));
    // Rosa starts on the gesture and goes into the asking, round after round, with nothing else between them; all
    // the while Ada stands at the counter in her chat.
    const std::vector<int> rounds = {States::GIVE_ME_MORE_START, States::GIVE_ME_MORE, States::GIVE_ME_MORE_START,
                                     States::GIVE_ME_MORE};
    std::vector<int> moves;
    bool pictured = false;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            EXPECT_TRUE(Machine(rosa).IsState(ActorStates::GiveMeMore));
            EXPECT_TRUE(Machine(ada).IsState(ActorStates::IdleTalk));
            EXPECT_EQ(Playing(ada), States::STRAFE) << "standing, in her chat at the bar";
            const int move = Playing(rosa);
            if (moves.empty() || moves.back() != move) moves.push_back(move);
            const AnimatorStateInfo now = rosa.GetModule<AnimatorModule>()->Animator()->CurrentState(0);
            if (!pictured && now.hash == States::GIVE_ME_MORE && now.normalizedTime > 0.5f) {
                pictured = true;
                Player::TakePicture("at_the_counter");
            }
            return moves.size() >= 4 && std::equal(rounds.begin(), rounds.end(), moves.end() - 4);
        },
        20));
    EXPECT_LE(moves.size(), 5u) << "two rounds, and the end of the one she was at";
    for (const auto& [guest, post] : {std::pair{&rosa, rosaPost}, {&ada, adaPost}}) {
        EXPECT_LT(FlatDistance(guest->MoveableTransform().Position(), post), 0.2f) << guest->Owner().Name();
        EXPECT_GT(Dot(Flat(guest->MoveableTransform().Forward()), Normalized(Flat(barman - post))), 0.8f)
            << guest->Owner().Name() << " turned to the barman";
    }
}

TEST_F(Social, ADancerRubsItsHandsWithGleeAndFansCheerTheStage) {
    KeepTheWaitressAway();
    Actor& vince = Guest("Vince");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(vince).IsState(ActorStates::Happiness); }, 60));
    // From well round his side, as for the talker who watches the dancers: a player in front of him may be remarked
    // on, which breaks off his glee.
    const Vec3 ahead = Flat(vince.MoveableTransform().Forward());
    player.PlaceAt(vince.MoveableTransform().Position() +
                   2.2f * Normalized(0.26f * ahead + 0.97f * Vec3(ahead.z, 0, -ahead.x)));
    player.LookAt(*vince.GetModule<BodyReferencesModule>()->ChestPoint());
    bool pictured = false;
    const Watched happy = WhileIn(vince, ActorStates::Happiness, {States::HANDS_WAHING}, 0, [&] {
        const AnimatorStateInfo now = vince.GetModule<AnimatorModule>()->Animator()->CurrentState(0);
        if (!pictured && now.hash == States::HANDS_WAHING && now.normalizedTime > 0.4f) {
            pictured = true;
            Player::TakePicture("happiness");
        }
    });
    EXPECT_TRUE(happy.moved);
    EXPECT_NEAR(happy.seconds, 4.8f, 0.5f);

    // The dancers who like the band go up to the stage in their turn, and cheer once they stand on their place.
    const auto& points = Get<ActorWorldPoints>();
    Ref<Actor> fan;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (const char* name : {"Pia", "Rex", "Gus"}) {
                Actor& guest = Guest(name);
                const Ref<SceneObject> place = points.HeldPoint(guest);
                if (Machine(guest).IsState(ActorStates::MusiciansSupport) && place &&
                    FlatDistance(guest.MoveableTransform().Position(), place->Position()) < 0.3f)
                    fan = guest;
            }
            return bool(fan);
        },
        160));
    EXPECT_GT(fan->MoveableTransform().Position().z, 3.0f) << "before the stage";
    // From beside the fan, which faces the stage.
    player.PlaceAt(fan->MoveableTransform().Position() + Vec3(1.6f, 0, 0.2f));
    player.LookAt(*fan->GetModule<BodyReferencesModule>()->HeadPoint());
    pictured = false;
    const Watched cheered =
        WhileIn(*fan, ActorStates::MusiciansSupport,
                {States::FANS_APPLAUSE2, States::FANS_SHAMING2, States::FANS_SUPPORT}, 0, [&] {
                    const AnimatorStateInfo now = fan->GetModule<AnimatorModule>()->Animator()->CurrentState(0);
                    const bool cheering = now.hash == States::FANS_APPLAUSE2 || now.hash == States::FANS_SHAMING2 ||
                                          now.hash == States::FANS_SUPPORT;
                    if (!pictured && cheering && now.normalizedTime > 0.4f) {
                        pictured = true;
                        Player::TakePicture("stage_fan");
                    }
                });
    EXPECT_TRUE(cheered.moved);
}

TEST_F(Social, AWandererWhoHasStoppedToWatchFeelsSickAndThrowsUpOnASpotOfTheHall) {
    Actor& nico = Guest("Nico");
    StateMachineModule& machine = Machine(nico);
    // He feels sick at four stops in five, and comes round to such a stop once a round of about two minutes, the
    // smoking room's first: sick at his next, rather than at whichever the evening's draws give him, which on some
    // evenings left him well through the wait.
    machine.StateChancesOverride()[ActorStates::ActorAfterObservePointReachedState] = 1;
    ASSERT_TRUE(
        player.WaitUntil([&] { return machine.IsState(ActorStates::ActorAfterObservePointReachedState); }, 300));
    const Ref<SceneObject> watchedFrom = nico.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint);
    ASSERT_TRUE(watchedFrom);
    // On its spot, or, where somebody stands or sits so close to the spot that there is no room on it, beside them.
    const Vec3 feet = nico.MoveableTransform().Position();
    const Ref<AvoidanceAgent> own = nico.Owner().GetComponentInChildren<AvoidanceAgent>();
    ASSERT_TRUE(own);
    Ref<AvoidanceAgent> onTheSpot;
    for (const Ref<AvoidanceAgent>& other : FindComponents<AvoidanceAgent>()) {
        if (other != own && !other->IsWalking() &&
            FlatDistance(other->Position(), watchedFrom->Position()) < other->Radius() + own->Radius())
            onTheSpot = other;
    }
    if (onTheSpot) {
        EXPECT_LT(FlatDistance(feet, onTheSpot->Position()), onTheSpot->Radius() + own->Radius() + 0.3f)
            << "beside " << onTheSpot->Owner().Path() << ", who is where it would watch from";
    } else {
        EXPECT_LT(FlatDistance(feet, watchedFrom->Position()), 0.6f) << "where it watched";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::StartVomit); }, 0.2f)) << "a frame later";
    const auto& vomit = *machine.GetStateById(int(ActorStates::StartVomit)).As<ActorStartVomitState>();
    ASSERT_TRUE(player.WaitUntil([&] { return bool(vomit.TargetDirt()); }, 1));
    const Ref<Dirt> stain = vomit.TargetDirt();
    const auto& areas = Get<DirtsLogic>().DirtByAreas();
    const auto hall = std::ranges::find(areas, AreaZoneType::Named("Hall"), &DirtByArea::Zone);
    ASSERT_NE(hall, areas.end());
    EXPECT_TRUE(hall->Holds(*stain)) << stain->Owner().Path();

    ASSERT_TRUE(player.WaitUntil([&] { return stain->IsInitialized(); }, 20));
    // Beyond the stain, facing him.
    const Vec3 at = stain->Owner().Position();
    player.PlaceAt(at + 1.8f * Normalized(Flat(at - nico.MoveableTransform().Position())));
    player.LookAt(*nico.GetModule<BodyReferencesModule>()->ChestPoint());
    player.Wait(1.2f);
    Player::TakePicture("sick_watcher");
    ASSERT_TRUE(player.WaitUntil([&] { return !machine.IsState(ActorStates::StartVomit); }, 10));
    EXPECT_TRUE(stain->Owner().IsActive() && !stain->IsCleared()) << "the stain is left for the player";
}

TEST_F(Social, ATalkerWhoHasStoppedToWatchApplaudsTheDancersAndGetsOnWithHisEveningWhereHeStands) {
    KeepTheWaitressAway();
    Actor& howard = Guest("Howard");
    StateMachineModule& machine = Machine(howard);
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::ObserveAction); }, 150));
    const Vec3 feet = howard.MoveableTransform().Position();
    EXPECT_TRUE(Get<ActorWorldPoints>().HeldPoint(howard)) << "he holds the place he watches from";
    // From his side, clear of whoever he faces, and far enough round it that he cannot stop to pass a remark on the
    // player, which takes a guest who faces the player to within 60 degrees.
    const Vec3 ahead = Flat(howard.MoveableTransform().Forward());
    player.PlaceAt(feet + 2.4f * Normalized(0.26f * ahead + 0.97f * Vec3(ahead.z, 0, -ahead.x)));
    player.LookAt(*howard.GetModule<BodyReferencesModule>()->ChestPoint());
    bool pictured = false;
    const Watched seen = WhileIn(howard, ActorStates::ObserveAction, {States::FANS_APPLAUSE2}, 0, [&] {
        const AnimatorStateInfo now = howard.GetModule<AnimatorModule>()->Animator()->CurrentState(0);
        if (!pictured && now.hash == States::FANS_APPLAUSE2 && now.normalizedTime > 0.4f) {
            pictured = true;
            Player::TakePicture("applause");
        }
    });
    EXPECT_TRUE(seen.moved);
    // One or two rounds of three seconds, with a pause of one to two and a half before each.
    EXPECT_GT(seen.seconds, 3.2f);
    EXPECT_LT(seen.seconds, 2 * (2.5f + 3) + 0.5f);
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::IdleStanding); }, 0.5f))
        << "then he stands about, as his evening has it";
    EXPECT_LT(FlatDistance(howard.MoveableTransform().Position(), feet), 0.3f) << "where he was";
}

TEST_F(Social, TheBarmanPassesRemarksOfHisOwn) {
    Actor& barman = Guest("Barman");
    // The remarks are handed out among the actors' container, which lists the evening's crowd too.
    EXPECT_EQ(std::ranges::count(Get<ActorsContainer>().Actors(), Ref<Actor>(barman)), 1);
    player.PlaceAt({6.3f, 0, -1.3f});
    player.LookAt(*barman.GetModule<BodyReferencesModule>()->HeadPoint());
    // The guests at the bar talk too, and a remark passed while four voices are going, none of them much farther
    // from the player than his, is not heard; the next one may be.
    bool said = false, pictured = false;
    Watched seen;
    int remarks = 0;
    const float until = Time::Now() + 90;
    while (!said && Time::Now() < until) {
        if (!player.WaitUntil([&] { return Machine(barman).IsState(ActorStates::ActorCommentPlayer); },
                              until - Time::Now()))
            break;
        ++remarks;
        seen = WhileIn(barman, ActorStates::ActorCommentPlayer, {}, 0, [&] {
            for (const char* line :
                 {"voices/bartender#visitor_nag_negative_1", "voices/bartender#visitor_nag_negative_2",
                  "voices/bartender#visitor_nag_negative_3"})
                said |= !Audio::Playing(AudioEventId::Of(line)).empty();
            if (!pictured && barman.GetModule<AnimatorModule>()->GetCurrentLayerWeight(1) > 0.9f) {
                pictured = true;
                Player::TakePicture("barman_remark");
            }
        });
    }
    ASSERT_GT(remarks, 0) << "no remark in a minute and a half";
    EXPECT_TRUE(said) << "none of his " << remarks << " remarks heard";
    EXPECT_GT(seen.jaw, 5);
}

}  // namespace
}  // namespace fernwick::test
