/*
 * Plays through the restroom's bowls, urinals, basins and cabin doors by steering a player and
 * then reading the state of the game's components. One fixture puts the player at a single bowl
 * and works its parts by hand; the other spawns guests with a fixed activity and lets their own
 * state machines walk them to a fixture. Effects such as sounds, tweens, payments and colour
 * changes arrive over several frames, so the tests mostly wait on a condition with a time limit
 * and assert afterwards. Where a later step depends on an earlier one, an ASSERT ends the test
 * there.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/ActorSkinRuntime.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/guests/messes/ActorHandsWashingState.h"
#include "game/guests/messes/ActorToiletStates.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/fires/TrashFire.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/toilets/ToiletCabineDoor.h"
#include "game/messes/toilets/ToiletContainer.h"
#include "game/messes/toilets/ToiletWater.h"
#include "game/messes/toilets/ToiletWaterCollision.h"
#include "game/messes/toilets/UrinaToilet.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/progress/PaintableProgressDetector.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/painting/water/DynamicWaterFlow.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The middle cabin of the restroom, with the player standing in its doorway.
class Toilets : public BothWaysTest {
protected:
    Toilets() {
        player.Wait(0.6f);
        toilet = Player::Find("Club/Restroom/Toilet2").GetComponent<Toilet>();
        // The player starts 1.05 out along z from the bowl's origin, and the looks at lid, button
        // and stain are made from there. A test that needs another place, like the one for the
        // roll, moves the player itself.
        player.PlaceAt(toilet->Owner().Position() + Vec3(0, 0, 1.05f));
        player.Wait(0.2f);
    }

    // This is a running count, so a test takes a baseline first and compares against that, not
    // against a fixed number.
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanPoop); }
    // True only while an instance is still sounding. It has to be asked during the flush and keeps
    // no record of one that has ended.
    static bool Flushes() { return !Audio::Playing(AudioEventId::Of("sounds/cleaning#flush")).empty(); }
    // The decal is looked up on every call, so the point follows the bowl. The child must exist,
    // since the result is dereferenced directly.
    Vec3 StainCenter() const { return toilet->Owner().Find("Stain/Decal")->Position(); }

    /// Scrubs round the stain with Use held, a look every 0.04 s, until the bowl is clean or `seconds` are up.
    bool Scrub(float seconds) {
        player.Hold(Verb::Use);
        const bool clean = player.WaitUntil(
            [&, step = 0]() mutable {
                // The step lives in the lambda, so each call moves the look on by 0.9 rad, about
                // seven looks to a turn. Step 0 aims 0.06 to the side along x; step 1 aims at
                // about 0.037 along x and 0.031 along z. The path is an ellipse, wider in x than
                // in z.
                const float angle = float(step++) * 0.9f;
                player.LookAt(StainCenter() + Vec3(std::cos(angle) * 0.06f, 0, std::sin(angle) * 0.04f));
                return toilet->IsCleaned();
            },
            seconds);
        // Reached on a timeout as well as on success, so Use is not left held for the steps that
        // follow.
        player.Release(Verb::Use);
        return clean;
    }

    // Set by the constructor before any helper runs; StainCenter and Scrub use it without a check.
    Ref<Toilet> toilet;
};
PLAY_BOTH_WAYS(Toilets);

// Follows the can through its parents: it falls in freely, becomes a child of the bowl while the
// container lists it, and ends under another parent once it is grabbed.
TEST_P(Toilets, ACanDroppedInSplashesAndLiesInTheBowlUntilTheHandTakesItOutWhole) {
    SceneObject& bowl = toilet->Owner();
    const Ref<ToiletContainer> container = bowl.Find("Bowl")->GetComponent<ToiletContainer>();
    const Ref<ParticleSystem> splash = bowl.Find("Splash")->GetComponent<ParticleSystem>();
    // The doubled braces come out of fmt::format as single ones, so only the three bare pairs take
    // numbers. The can starts 0.9 above the bowl's origin and falls in by itself.
    SceneObject& can = Spawn(fmt::format(R"({{"prefab": "prefabs/props/kitchen#cola", "position": [{}, {}, {}]}})",
                                         bowl.Position().x, bowl.Position().y + 0.9f, bowl.Position().z + 0.09f));
    const AudioEventId plop = AudioEventId::Of("sounds/fixtures#plop");
    ASSERT_TRUE(player.WaitUntil([&] { return !Audio::Playing(plop).empty(); }, 1.5f)) << "it lands in the water";
    // Asked straight after the sound and before the next wait, while the burst can still be alive.
    EXPECT_TRUE(splash->IsAlive());
    player.Wait(0.5f);
    // Exactly one entry is wanted, so a can listed twice would fail as well as one that was
    // missed.
    ASSERT_EQ(container->Pickups().size(), 1u);
    EXPECT_EQ(can.Parent(), &bowl) << "the bowl carries what lies in it";

    // The stain's box closes the bowl to a look, so the hand is sent for it as Grab would send it.
    FindComponent<HandsGrabber>()->Grab(can.GetComponent<Pickup>().Get());
    ASSERT_TRUE(player.WaitUntil([&] { return can.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    // Half a second in which the bowl could claim the can again; the grab is then checked a second
    // time.
    player.Wait(0.5f);
    EXPECT_TRUE(container->Pickups().empty());
    EXPECT_TRUE(can.GetComponent<Pickup>()->CheckIsGrabbed()) << "taken out, it stays in the hand";
    EXPECT_NE(can.Parent(), &bowl);
    // A can with no parent at all would also pass the check above, so this one is needed to show
    // that something holds it.
    EXPECT_NE(can.Parent(), nullptr) << "on the hand that holds it";
}

// Counting only the waits, the second press comes 0.2 s after the first, the sound is checked at
// 0.35 s and the cleared water at 0.65 s. The second press therefore falls before the first flush
// is heard.
TEST_P(Toilets, TwoPressesOfTheFlushMakeOneFlushThatClearsTheWater) {
    toilet->Piss(0);
    const Ref<ToiletWater> water = toilet->Owner().Find("Water")->GetComponent<ToiletWater>();
    // Nothing waits between the call and this check, so the water must be fully coloured by the
    // time Piss returns.
    ASSERT_EQ(water->UrinaProgress(), 1);
    int flushes = 0;
    // The event is counted because the sound check cannot tell one flush from two that overlap.
    toilet->OnFlush.Add([&] { ++flushes; });
    const SceneObject& button = *toilet->Owner().Find("Button");
    player.LookAt(button);
    Player::TakePicture("plumbing-toilet_used");
    player.Press(Verb::Grab);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    EXPECT_EQ(flushes, 1);
    player.Wait(0.15f);
    EXPECT_TRUE(Flushes()) << "the flush sounds 0.3 s after the press";
    Player::TakePicture("plumbing-toilet_flushing");
    player.Wait(0.3f);
    EXPECT_FALSE(toilet->IsUrined());
    EXPECT_EQ(water->UrinaProgress(), 0);
    // Asked again at the end, so a second flush that was merely delayed would also be caught.
    EXPECT_EQ(flushes, 1);
}

// Progress runs from 0 with the lid open to 1 with it down. Knocks are gathered over the whole
// test, so the expected total is one after closing and two after opening.
TEST_P(Toilets, ALidBroughtDownKnocksOnceOnTheSeatAndLiftedKnocksOnceAgainstTheCistern) {
    const Ref<ArticulateActivator> lid = toilet->Owner().Find("Lid")->GetComponent<ArticulateActivator>();
    ASSERT_LT(lid->Progress(), 0.01f) << "it stands open";
    const AudioEventId knock = AudioEventId::Of("sounds/fixtures#lid_knock");
    std::vector<AudioInstance> knocks;
    std::vector<float> loudness;
    // Takes a sample of what is sounding now. One knock lasts over several samples, so an instance
    // already seen is skipped, and its volume is read at first sight. A short knock could fall
    // between two samples, which is why this runs inside the waits.
    const auto listen = [&] {
        for (const AudioInstance& each : Audio::Playing(knock)) {
            if (std::ranges::count(knocks, each) > 0) continue;
            knocks.push_back(each);
            loudness.push_back(each.Volume());
        }
    };
    player.Wait(0.5f);
    listen();
    EXPECT_TRUE(knocks.empty()) << "nothing knocks while it stands";

    player.LookAt(*toilet->Owner().Find("Lid/Close"));
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            listen();
            return lid->Progress() > 0.98f;
        },
        1.5f))
        << lid->Progress();
    // The comma expression listens and then yields false, so the wait runs its full second and
    // picks up a late or repeated knock. The cast drops the result, which is false by design.
    static_cast<void>(player.WaitUntil([&] { return listen(), false; }, 1));
    Player::TakePicture("plumbing-toilet_lid_down");
    EXPECT_EQ(knocks.size(), 1u) << "it knocks once as it comes down";
    // The count check above does not end the test on failure, so an empty list can reach this
    // line, and front() on an empty vector is undefined.
    EXPECT_GT(loudness.empty() ? 0 : loudness.front(), 0.1f) << "as loud as it swung";

    player.LookAt(*toilet->Owner().Find("Lid/Open"));
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            listen();
            return lid->Progress() < 0.01f;
        },
        1.5f))
        << lid->Progress();
    static_cast<void>(player.WaitUntil([&] { return listen(), false; }, 1));
    EXPECT_EQ(knocks.size(), 2u) << "and once as it goes back against the cistern";
}

// At each stage the activity controller's flag must be the opposite of the socket's: false while
// the roll hangs, true while it is in the hand, false again once it is back.
TEST_P(Toilets, TheRollHangsOnItsHolderLeftAloneAndTakenOffAndHungBackHangsThereAgain) {
    SceneObject& roll = Player::Find("Club/Restroom/Roll2");
    SceneObject& holder = Player::Find("Club/Restroom/Holder2");
    const Ref<Socketable> socketable = roll.GetComponent<Socketable>();
    const Ref<ObjectActivityController> activity = roll.GetComponent<ObjectActivityController>();
    ASSERT_TRUE(socketable->IsAttached()) << "it hangs there as the club opens";
    EXPECT_FALSE(activity->NeedToManipulatePhysicsBody()) << "and its body is left alone while it does";
    // Kept before the roll is touched, as the place it must return to within 0.01.
    const Vec3 hung = roll.Position();

    player.PlaceAt(Flat(holder.Position()) + Vec3(-0.75f, 0, 0.3f), 90);
    player.LookAt(roll);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return roll.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    EXPECT_FALSE(socketable->IsAttached());
    EXPECT_TRUE(activity->NeedToManipulatePhysicsBody()) << "taken off, it is a loose thing again";

    // The Grab press that took the roll off also hangs it up, when the look is on the holder
    // instead.
    player.LookAt(holder);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return socketable->IsAttached(); }, 1.5f)) << "hung back";
    EXPECT_FALSE(activity->NeedToManipulatePhysicsBody());
    // The roll may count as attached before it has come to rest, so its place is measured half a
    // second later.
    player.Wait(0.5f);
    EXPECT_LT(Distance(roll.Position(), hung), 0.01f);
    Player::TakePicture("plumbing-toilet_roll");
}

TEST_P(Toilets, AHandInAUrinalsWaterIsWettedInTheColoursOfUrineOnceItIsUsed) {
    UrinaToilet& urinal = *Player::Find("Club/Restroom/Urinal2").GetComponent<UrinaToilet>();
    const Ref<ToiletWaterCollision> water = urinal.Owner().Find("Water")->GetComponent<ToiletWaterCollision>();
    EXPECT_FALSE(water->IsUrinaState());
    urinal.Piss(0);
    EXPECT_TRUE(water->IsUrinaState()) << "used, it is yellow at once";
    // Nobody's hand reaches so low; one that is put there is wetted.
    const Vec3 surface = urinal.Owner().Find("Water")->Position();
    // The body is kinematic, so gravity does not pull it away from the surface during the wait.
    // The affectable part refers to the child Drops by name, so the two names must stay the same.
    SceneObject& hand = Spawn(fmt::format(
        R"({{"position": [{}, {}, {}], "components": {{"RigidBody": {{"kinematic": true}}, "SphereCollider": {{"radius": 0.03}},
            "MeshRenderer": {{"mesh": "primitives#sphere", "material": "materials/props/plate"}},
            "HandAffectable": {{"affectRenderer": ".", "droplesFx": {{"fx": "Drops"}}}}}},
            "children": {{"Drops": {{"components": {{"ParticleSystem": {{"loop": true, "rate": 0}}}}}}}}}})",
        surface.x, surface.y, surface.z));
    player.Wait(0.5f);
    EXPECT_TRUE(water->IsHandInWater());
    EXPECT_GT(hand.GetComponent<HandAffectable>()->Wetness(), 0.2f) << "wetted within half a second";
}

// Use has two roles here: a press on the soiled bowl brings the brush, and holding it with the
// brush in hand scrubs. The hint on the stain must go once the brush is held.
TEST_P(Toilets, UseOnTheBowlBringsTheBrushThatScrubsItCleanForOnePay) {
    ASSERT_FALSE(toilet->IsCleaned()) << "it opens soiled";
    const SceneObject& stain = *toilet->Owner().Find("Stain");
    const auto marked = [&] { return Get<HintTargeter>().IsTargetHinted(stain); };
    EXPECT_TRUE(player.WaitUntil(marked, 0.5f)) << "soiled, it is marked to a player by it";
    player.LookAt(StainCenter());
    player.Wait(0.2f);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "ToiletBrush"; }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return !marked(); }, 0.5f)) << "not while the brush is in hand";
    // Both later payment checks count from this one baseline, as plus one and then plus two.
    const int paid = Paid();
    Player::TakePicture("plumbing-toilet_brush");
    ASSERT_TRUE(Scrub(6));
    Player::TakePicture("plumbing-toilet_scrubbed");
    // The bowl reads as clean first and the payment may follow, so it is given up to two seconds.
    EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 1; }, 2));

    // Scrubbing on pays nothing more, until a guest's visit soils it again.
    Scrub(1);
    // Leaves time for a late second payment to show before the count is compared.
    player.Wait(1);
    EXPECT_EQ(Paid(), paid + 1);
    // Called directly in place of a visit; AToiletVisitSoilsTheBowlAgain covers the soiling by a
    // real guest.
    toilet->ResetPooDirt();
    EXPECT_FALSE(toilet->IsCleaned()) << "soiled again, it no longer reads as clean";
    ASSERT_TRUE(Scrub(6));
    EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 2; }, 2));
}

/// A guest of the hall who stands half a second and then heads for the restroom, with the player in its doorway.
class ToiletGuests : public PlayTest {
protected:
    ToiletGuests() {
        // On some evenings the restroom's bins are alight as the club opens, and a fire frightens the guest off.
        for (const Ref<TrashFire>& fire : Get<TrashFireLogic>().TrashFires())
            if (!fire->IsCleared()) fire->Clear();
        // Guests are spawned at the same x and at z -10.6, which is 1.2 from this spot.
        player.PlaceAt({-6.6f, 0, -9.4f});
        player.Wait(0.6f);
    }

    /// The guests' skins are shared out as the club opens; this one is dressed as a man or a woman for the test.
    static Actor& Visitor(std::string_view model, Gender gender, std::string_view state, std::string_view prefab) {
        // The arguments fill the braces in order: model, state, prefab. Woman() gives
        // guests#granny, StartPee and messes#toilet_pee, so the state listed and the activity
        // prefab have to be passed as a matching pair. Both idle limits are 0.5, which leaves no
        // spread in when the guest sets off.
        Actor& guest = *Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#{}", "position": [-6.6, 0, -10.6],
            "components": {{"ActorKorral": {{"activityStates": ["IdleStanding", "{}"], "moveableAreas": ["Hall"]}}}},
            "children": {{"Activities": {{"children": {{
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [0.5, 0.5]}}}}}},
                "Visit": {{"prefab": "prefabs/guests/messes#{}"}}}}}}}}}})",
                                          model, state, prefab))
                            .GetComponent<Actor>();
        // It keeps the look of its model.
        ActorSkinModule& looks = *guest.GetModule<ActorSkinModule>();
        ActorSkinRuntime skin;
        skin.Gender = gender;
        // An empty list behind a valid pointer: the skin names no meshes of its own.
        skin.LODMeshes = std::make_shared<std::vector<Asset<Mesh>>>();
        // Takes the materials the model already wears from its first renderer, so at least one
        // must exist.
        skin.Materials = looks.LodRenderers().front()->SharedMaterials();
        // Done before any wait, so the gender is set by the time a test lets the guest walk off to
        // choose a fixture.
        looks.Setup(skin);
        return guest;
    }
    static Actor& Woman() { return Visitor("granny", Gender::Female, "StartPee", "toilet_pee"); }

    // Forces the state at once, without waiting for the guest's own activities to lead there.
    static void Send(Actor& guest, ActorStates state) { guest.GetModule<StateMachineModule>()->ChangeState(state); }
    static bool IsIn(const Actor& guest, ActorStates state) {
        return guest.GetModule<StateMachineModule>()->IsState(state);
    }
    static bool IsSeated(const Actor& guest) { return guest.GetTemp(ActorTempValues::IsSeated); }
    static Vec3 Body(const Actor& guest) { return guest.MoveableTransform().Position(); }
    // Which cabin a guest picks is not fixed by the test, so all three bowls are asked.
    static bool AnyUsed() {
        for (const char* name : {"Toilet1", "Toilet2", "Toilet3"}) {
            if (Player::Find(fmt::format("Club/Restroom/{}", name)).GetComponent<Toilet>()->IsUrined()) return true;
        }
        return false;
    }
};

TEST_F(ToiletGuests, AWomanSentToPeeSitsOnAToiletAndYellowsItsWater) {
    Actor& frida = Woman();
    // The 40 seconds cover the idle, the walk to a cabin and the sitting down.
    ASSERT_TRUE(player.WaitUntil([&] { return IsSeated(frida); }, 40));
    player.LookAt(Body(frida) + Vec3(0, 0.8f, 0));
    // The water is checked a while after she sits, not at the moment she does.
    player.Wait(1.2f);
    Player::TakePicture("plumbing-guest_seated");
    EXPECT_TRUE(AnyUsed());
    ASSERT_TRUE(player.WaitUntil([&] { return !IsIn(frida, ActorStates::StartPee); }, 15));
    // The seated mark has to be gone as soon as the state has ended, with no wait between.
    EXPECT_FALSE(IsSeated(frida));
}

TEST_F(ToiletGuests, AManPeesAtAUrinalWithAStream) {
    Actor& nina = Visitor("punk", Gender::Male, "StartPee", "toilet_pee");
    const Ref<ActorStartPeeState> pee = nina.Owner().GetComponentInChildren<ActorStartPeeState>();
    // The stream is null until he has begun, so its presence marks both his arrival and the start.
    ASSERT_TRUE(player.WaitUntil([&] { return pee->Stream() != nullptr; }, 40));
    // From a step out from the urinals and one along them, towards the middle of their row: the cabins close the row's
    // west end and the restroom's wall its east end. He, the bowl and the stream between them show half side on.
    const Vec3 stream = pee->Stream()->Owner().Position();
    // With him 0.5 beyond Urinal2 in x, this gives -1 and the player stands 1.3 to the lower side.
    // At Urinal2 itself or below it, it gives 1 and the higher side.
    const float along = Body(nina).x > Player::Find("Club/Restroom/Urinal2").Position().x + 0.4f ? -1 : 1;
    player.PlaceAt(Body(nina) + Vec3(along * 1.3f, 0, 0.7f));
    player.LookAt(stream + Vec3(0, -0.15f, -0.2f));
    player.Wait(0.6f);
    Player::TakePicture("plumbing-urinal_stream");
    const auto used = [](std::string_view name) {
        return Player::Find(fmt::format("Club/Restroom/{}", name)).GetComponent<UrinaToilet>()->IsUrined();
    };
    EXPECT_TRUE(used("Urinal1") || used("Urinal2") || used("Urinal3"));
    EXPECT_FALSE(IsSeated(nina)) << "a man never sits";
}

// The slide is a tween on the animator's object, separate from the state machine. If leaving the
// state did not stop it, she would still be carried to the seat.
TEST_F(ToiletGuests, AGuestKnockedOutWhileSlidingOntoTheSeatIsNotDraggedThere) {
    Actor& frida = Woman();
    // The slide begins as the hop round ends.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // Both parts are needed: the state also covers time without a slide, and a tween alone
            // could belong to another state.
            return IsIn(frida, ActorStates::StartPee) && Tweens::IsTweening(frida.GetModule<AnimatorModule>()->Owner());
        },
        40));
    Send(frida, ActorStates::IdleStanding);
    // Taken right after the change of state, so any further movement in the next 0.6 s counts
    // against the limit of 0.05.
    const Vec3 at = Body(frida);
    player.Wait(0.6f);
    EXPECT_LT(Distance(Body(frida), at), 0.05f);
}

TEST_F(ToiletGuests, AToiletVisitSoilsTheBowlAgain) {
    const Ref<Toilet> toilets[] = {Player::Find("Club/Restroom/Toilet1").GetComponent<Toilet>(),
                                   Player::Find("Club/Restroom/Toilet2").GetComponent<Toilet>(),
                                   Player::Find("Club/Restroom/Toilet3").GetComponent<Toilet>()};
    for (const Ref<Toilet>& toilet : toilets) {
        // Cleaning takes two steps per bowl: the progress is filled, and the stain's texture is
        // cleared separately.
        toilet->PooContainer()->FullPaint();
        toilet->Owner().Find("Stain")->GetComponent<InstancedWorldspacePaintable>()->ClearTexture();
    }
    player.Wait(0.3f);
    // With every bowl shown to be clean first, one that is soiled later must have become so during
    // the visit.
    for (const Ref<Toilet>& toilet : toilets) ASSERT_TRUE(toilet->IsCleaned());
    Actor& kev = Visitor("punk", Gender::Male, "StartPoop", "toilet");
    ASSERT_TRUE(player.WaitUntil([&] { return IsSeated(kev); }, 40));
    player.Wait(0.2f);
    // Asked 0.2 s after he sits, so the soiling has to come early in the visit and not on leaving.
    EXPECT_TRUE(std::ranges::any_of(toilets, [](const Ref<Toilet>& toilet) { return !toilet->IsCleaned(); }));
}

TEST_F(ToiletGuests, AGuestWashesItsHandsAtABasinWithTheTapRunning) {
    Actor& guest = Visitor("punk", Gender::Male, "HandsWashing", "wash_hands");
    const Ref<ActorHandsWashingState> washing = guest.Owner().GetComponentInChildren<ActorHandsWashingState>();
    // The sink is null until the guest has one, so it is tested first and the faucet is reached
    // only after that.
    ASSERT_TRUE(player.WaitUntil([&] { return washing->Sink() && washing->Sink()->Faucet()->IsFlowing(); }, 30));
    EXPECT_TRUE(IsIn(guest, ActorStates::HandsWashing));
    EXPECT_LT(FlatDistance(Body(guest), washing->Sink()->Owner().Position()), 0.3f) << "at the basin";
    player.PlaceAt(Body(guest) + Vec3(0.4f, 0, 1.3f));
    player.LookAt(Body(guest) + Vec3(-0.3f, 1, 0));
    player.Wait(0.5f);
    Player::TakePicture("plumbing-guest_washing");
    ASSERT_TRUE(player.WaitUntil([&] { return !IsIn(guest, ActorStates::HandsWashing); }, 15));
}

TEST_F(ToiletGuests, AGuestWalkingToACabinOpensItsDoorWhichItsKnobCannotShutOnHer) {
    std::vector<Ref<ToiletCabineDoor>> doors;
    for (const char* name : {"Door1", "Door2", "Door3"}) {
        doors.push_back(Player::Find(fmt::format("Club/Restroom/{}", name)).GetComponent<ToiletCabineDoor>());
        EXPECT_FALSE(doors.back()->IsOpen()) << name << " opens shut";
    }
    Actor& frida = Woman();
    Ref<ToiletCabineDoor> opened;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The wait also records which door opened, since the cabin is her choice. If two were
            // open in the same check, the later one in the list would be kept.
            for (const Ref<ToiletCabineDoor>& door : doors)
                if (door->IsOpen()) opened = door;
            return opened != nullptr;
        },
        30));
    // The later places and looks are offsets from this hinge, so they suit whichever cabin was
    // chosen.
    const Vec3 hinge = opened->Owner().Position();
    player.PlaceAt(hinge + Vec3(0.55f, 0.02f, 2.2f), 180);
    player.LookAt(hinge + Vec3(0.4f, 1.1f, -0.6f));
    player.Wait(0.8f);
    Player::TakePicture("plumbing-cabin_door_open");
    // Fails only if the knob is enabled while she is not yet seated. If she has already sat down,
    // an enabled knob is allowed.
    EXPECT_FALSE(opened->Owner().Find("Pivot/Button")->GetComponent<WorldButton>()->IsEnabled() && !IsSeated(frida))
        << "the knob is off while she is in the doorway";
    // Swung in against the cabin's side, its knob is in reach from the doorway.
    const SceneObject& knob = *opened->Owner().Find("Pivot/Button");
    player.PlaceAt(hinge + Vec3(0.55f, 0.02f, -0.1f), 200);
    player.LookAt(knob);
    player.Wait(0.2f);
    // While she stands in the doorway, the knob does nothing.
    const WorldButton& button = *knob.GetComponent<WorldButton>();
    // She may already be past the doorway by now, with the knob enabled again. The press is then
    // skipped, because it would shut the door before the part below that tests it.
    if (!button.IsEnabled()) {
        player.Press(Verb::Grab);
        player.Wait(0.3f);
        EXPECT_TRUE(opened->IsOpen());
    }
    // Once she has gone in past it, the knob shuts it.
    ASSERT_TRUE(player.WaitUntil([&] { return IsSeated(frida); }, 20));
    player.LookAt(knob);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    EXPECT_FALSE(opened->IsOpen());
    // The player steps back outside, so the picture shows the shut door from the front.
    player.PlaceAt(hinge + Vec3(0.55f, 0.02f, 2.2f), 180);
    player.LookAt(hinge + Vec3(0.55f, 1.1f, 0));
    player.Wait(0.2f);
    Player::TakePicture("plumbing-cabin_door_shut");
}

}  // namespace
}  // namespace fernwick::test
