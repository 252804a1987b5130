#include <deque>
#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/aquarium/entrance/AquariumEnter.h"
#include "game/aquarium/guests/ActorFunOfSharkState.h"
#include "game/aquarium/guests/ActorSharkFeedState.h"
#include "game/aquarium/guests/SharkHeadZoneModule.h"
#include "game/aquarium/hole/SharkHoleCollidersUpdater.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/aquarium/shark/SharkHandBiteHandler.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/fights/FightCreator.h"
#include "game/player/TestGun.h"
#include "game/player/damage/GunHit.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/food/Food.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The shark in the tank at the hall's west end.
class SharkInTank : public PlayTest {
protected:
    static Shark& TheShark() { return *Player::Find("Aquarium/Shark").GetComponent<Shark>(); }
    static AquariumZone& Water() { return *Player::Find("Aquarium/Water").GetComponent<AquariumZone>(); }
    static AquariumSharkTransition& Mind() {
        return *Player::Find("Aquarium/SharkMind").GetComponent<AquariumSharkTransition>();
    }
    static SharkHandBiteHandler& Bite() { return *Player::Find("Aquarium/Shark").GetComponent<SharkHandBiteHandler>(); }
    static SharkBiteDetector& Detector() { return *Player::Find("Aquarium/Shark").GetComponent<SharkBiteDetector>(); }
    /// On the step in the keeper's nook, the right hand in the hatch, where the shark comes by on its round.
    void StandAtTheHatch() {
        player.PlaceAt({-11.5f, 0, 1.65f}, 180);
        player.Wait(0.3f);
        player.LookAt(Vec3(-11.5f, 1.3f, 0.9f));
    }
    /// From the lid of the keeper's pump. A hand that holds something reaches further into the hatch.
    void TakeTheSteak() {
        SceneObject& steak = Player::Find("Aquarium/Steak");
        player.PlaceAt({-11.9f, 0, 2.5f}, 200);
        player.Wait(0.3f);
        player.LookAt(steak);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return Get<HandsGrabber>().IsGrabbed(); }, 1));
    }
    /// From the janitor's bench.
    void TakeThePistol() {
        SceneObject& pistol = Player::Find("Props/Janitor/Pistol1");
        player.PlaceAt({9.9f, 0, -11.0f}, 90);
        player.Wait(0.3f);
        player.LookAt(pistol);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && &held->Owner() == &pistol);
    }
    /// Counts the bites that the player feels.
    int& CountDamage() {
        Get<FightCreator>().PlayerFightTarget()->OnTakeDamage.Add(&Player::Find("Aquarium/Shark"),
                                                                  [this](float damage) { _damage += damage; });
        return _damage;
    }
    int _damage = 0;

    /// Waits at the hatch for the shark to nose up to it from the south, straight, so that its body lies behind the way
    /// out, and takes it by its head; or, for another of its bodies, waits for it to swim by side on, that body
    /// nearest, and takes it by that body, the crosshair on its middle. Which point of its round it makes for next is
    /// drawn at random: some evenings it comes by the hatch only twice in two minutes, and not always straight.
    [[nodiscard]] bool TakeItAtTheHatchBy(size_t part) {
        Shark& shark = TheShark();
        // The boss, who comes to nag a player who stands about, would walk into the jaws of the shark let go in the
        // nook and run off with it.
        Guest("Owner/Boss").Owner().SetActive(false);
        StandAtTheHatch();
        const SceneObject& tail = shark.TailAgent()->Owner();
        const Ref<RigidBody>& taken = shark.Rigidbodies()[part];
        const auto middle = [&] { return taken->Owner().GetComponent<Collider>()->WorldBounds().center; };
        const auto inSight = [&] {
            const std::optional<RaycastHit> hit =
                Physics::Linecast(player.EyePosition(), middle(), {LayerMask::Of({"Pickups"}), Triggers::Ignore});
            return hit && hit->collider->AttachedRigidBody() == taken &&
                   Distance(player.EyePosition(), middle()) < 1.3f;
        };
        // The hand takes whichever part it finds nearest the crosshair, which now and then is the head lying behind
        // the body: let go, it swims on, to come by again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!player.WaitUntil(
                    [&] {
                        if (part != 0) return inSight();
                        const Vec3 at = shark.Owner().Position();
                        const Vec3 nose = shark.Owner().Rotation() * Vec3(-1, 0, 0);
                        return Distance(at, Vec3(-11.62f, 1.3f, 0.7f)) < 0.25f && nose.z > 0.8f &&
                               at.z - tail.Position().z > 0.6f;
                    },
                    240))
                return false;
            player.LookAt(part == 0 ? taken->Position() : middle());
            player.Wait(0.1f);
            _stoodAtTheHatch = player.Position();
            WatchTheWallRoundTheHatch(shark);
            player.Press(Verb::Grab);
            const bool grabbed = player.WaitUntil(
                [&] {
                    WatchTheWallRoundTheHatch(shark);
                    return shark.IsGrabbed();
                },
                1);
            if (grabbed && Get<HandsGrabber>().GrabbedPickup() == taken->Owner().GetComponent<Pickup>()) return true;
            if (grabbed) {
                // Let go looking up over it, for a press with a part of it under the crosshair takes that part. On
                // some evenings another part hangs into the view there all the same, and the press takes that one,
                // which the shark tells only once the hand has drawn it in: when it is the part wanted, the hand keeps
                // it and the player looks back down into the hatch with it.
                player.LookAt(player.EyePosition() + Vec3(0, 1, -0.3f));
                player.Wait(0.1f);
                player.Press(Verb::Grab);
                player.Wait(0.1f);
                if (Get<HandsGrabber>().GrabbedPickup() == taken->Owner().GetComponent<Pickup>()) {
                    player.LookAt(Vec3(-11.5f, 1.3f, 0.9f));
                    if (player.WaitUntil([&] { return shark.IsGrabbed(); }, 1)) return true;
                }
                if (!player.WaitUntil([&] { return !shark.IsGrabbed() && !Get<HandsGrabber>().IsGrabbed(); }, 1))
                    return false;
            }
            player.Wait(3);
            StandAtTheHatch();
            _throughTheWall = 0;
            _partsWere.clear();
        }
        return false;
    }
    [[nodiscard]] bool TakeItByTheHeadAtTheHatch() { return TakeItAtTheHatchBy(0); }
    Vec3 _stoodAtTheHatch;
    /// Counts the times that a part of the shark has crossed the glass wall round the hatch anywhere but through the
    /// opening (x -12..-11, y 0.8..1.8), since it was last called.
    void WatchTheWallRoundTheHatch(const Shark& shark) {
        constexpr float Wall = 1.35f;
        const std::vector<Ref<RigidBody>>& parts = shark.Rigidbodies();
        _partsWere.resize(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const Vec3 at = parts[i]->Position();
            const std::optional<Vec3> was = std::exchange(_partsWere[i], at);
            if (!was || (was->z - Wall) * (at.z - Wall) > 0 || was->z == at.z) continue;
            const Vec3 crossed = Lerp(*was, at, (Wall - was->z) / (at.z - was->z));
            _throughTheWall += crossed.x < -12 || crossed.x > -11 || crossed.y < 0.8f || crossed.y > 1.8f;
        }
    }
    std::vector<std::optional<Vec3>> _partsWere;
    int _throughTheWall = 0;
    /// A knocked-out punk carried by his right hand from the keeper's nook up onto the step, held up towards `aim`
    /// and let go as soon as `through` holds of him, the player stepping back off the step; none if it never does.
    [[nodiscard]] Actor* PushAPunkThroughTheHatch(Vec3 aim, const std::function<bool(Actor&)>& through) {
        // Some evenings a guest's litter lies in the nook, where the body falls.
        Player::Find("Messes/Trash/Aquarium/Heap1").SetActive(false);
        player.PlaceAt({-11.5f, 0, 2.85f}, 180);
        Actor& guest = KnockedOutPunkAt(player, {-11.4f, 0.35f, 2.3f});
        player.Wait(1);
        player.LookAt(*guest.Owner().Find("Ragdoll/**/RightHandBody"));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        if (!player.WaitUntil([&] { return Get<ActorCarryService>().IsCarrying(); }, 1)) return nullptr;
        player.LookAt(aim);
        player.Steer({0, 1});
        const bool in = player.WaitUntil([&] { return through(guest); }, 3);
        player.Steer({});
        if (!in) return nullptr;
        player.Press(Verb::Grab);
        player.Steer({0, -1});
        player.Wait(0.5f);
        player.Steer({});
        return &guest;
    }
    static const DistanceCheckAgent& AgentOf(const Actor& guest) {
        return *guest.MoveableTransform().GetComponent<DistanceCheckAgent>();
    }

    /// The rooms' zones, which the club's walls bound.
    static bool InsideTheClub(Vec3 point) {
        return std::ranges::any_of(Player::Find("Zones").Children(), [&](const SceneObject* zone) {
            const Ref<DistanceCheckArea> area = zone->GetComponent<DistanceCheckArea>();
            return area && area->GetWorldBounds().Contains(point);
        });
    }

    /// A guest of the hall who has nothing to do but `activity`, from the prefab `state` of the guests' social ones.
    Actor& GuestWhoOnly(std::string_view activity, std::string_view state) {
        return *Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#punk", "position": [-7.5, 0, -0.4],
            "components": {{"ActorKorral": {{"activityStates": ["{}"], "moveableAreas": ["Hall"]}}}},
            "children": {{"Activities": {{"children": {{"Do": {{"prefab": "prefabs/guests/social#{}"}}}}}}}}}})",
                                  activity, state))
                    .GetComponent<Actor>();
    }
};

TEST_F(SharkInTank, PatrolsThroughTheWaterUnderItsSwimAndKeepsOffTheGlass) {
    Shark& shark = TheShark();
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    player.Wait(1);
    EXPECT_TRUE(Water().IsContainShark());
    EXPECT_TRUE(shark.Rigidbody()->IsKinematic()) << "the swim steers the head itself";
    Vec3 was = shark.Owner().Position();
    const Ref<RigidBody> body = shark.Rigidbodies()[2];
    float swum = 0, nearestGlass = Infinity, neck = 0;
    int riding = 0;
    for (int i = 0; i < 40; ++i) {
        player.Wait(0.25f);
        swum += Distance(was, shark.Owner().Position());
        was = shark.Owner().Position();
        EXPECT_TRUE(Water().IsContainShark()) << i;
        nearestGlass = std::min(nearestGlass, -10.1f - shark.HeadAgent()->Owner().Position().x);
        const Pose head = shark.Rigidbody()->GetPose();
        neck = std::max(neck, Distance(head.InverseTransformPoint(body->Position()), Vec3(0.1f, 0, 0)));
        riding += shark.IsRidingAnimation() && body->IsKinematic();
    }
    // Its points may lie close together: it pauses at each and goes on to another.
    EXPECT_GT(swum, 2.0f) << "it swims about";
    EXPECT_EQ(riding, 40) << "swimming free, its body is laid along its animation and costs the physics nothing";
    EXPECT_LT(neck, 0.003f) << "and it keeps to the head's neck, not a step behind";
    EXPECT_GT(nearestGlass, -0.05f) << "its nose never goes through the glass";
    EXPECT_NEAR(shark.AnimationWeight(), 1, 0.01f);
    player.LookAt(shark.Owner().Position());
    player.Wait(0.1f);
    Player::TakePicture("shark_patrol");
}

TEST_F(SharkInTank, WithThePlayerAwayItSleepsStillOutOfSightSwimsOnWhenLookedAtAndWakesWhenHeComesBack) {
    Shark& shark = TheShark();
    const ObjectActivityController& activity = *shark.GetComponent<ObjectActivityController>();
    player.PlaceAt({4, 0, -2}, 90);
    ASSERT_TRUE(player.WaitUntil([&] { return !activity.IsActive(); }, 6)) << "asleep with the player across the hall";
    EXPECT_FALSE(Detector().IsStepping()) << "its bites are not looked for";
    // Facing away from the tank, nothing of it is in view: it holds still where it was, its parts too.
    const auto pose = [&] {
        std::vector<Pose> parts;
        for (const Ref<RigidBody>& part : shark.Rigidbodies()) parts.push_back(part->GetPose());
        parts.push_back(shark.Owner().WorldPose());
        return parts;
    };
    player.Wait(0.1f);  // for its last steps to land
    const std::vector<Pose> still = pose();
    const Ref<SceneObject> target = Mind().TargetPoint();
    player.Wait(2);
    EXPECT_TRUE(shark.IsRestingUnseen());
    EXPECT_TRUE(shark.IsOutOfTheFrame() && Mind().IsOutOfTheFrame()) << "nothing of it is stepped";
    const std::vector<Pose> after = pose();
    for (size_t i = 0; i < still.size(); ++i) {
        EXPECT_LT(Distance(still[i].position, after[i].position), 1e-5f) << "part " << i << " stays put out of sight";
        EXPECT_LT(Angle(still[i].rotation, after[i].rotation), 0.01f) << "part " << i;
    }
    EXPECT_EQ(Mind().TargetPoint(), target) << "and its mind is where it was";

    // Turned to the tank, still across the hall, he sees it go on from there: asleep, it swims.
    player.LookAt(Vec3(-11.5f, 1.3f, -0.8f));
    const Vec3 start = shark.Owner().Position();
    float farthest = 0, firstStep = 0;
    Vec3 was = start;
    (void)player.WaitUntil(
        [&] {
            if (firstStep == 0) firstStep = Distance(was, shark.Owner().Position());
            was = shark.Owner().Position();
            farthest = std::max(farthest, Distance(start, shark.Owner().Position()));
            return false;
        },
        4);
    EXPECT_FALSE(activity.IsActive()) << "still asleep";
    EXPECT_FALSE(shark.IsRestingUnseen());
    EXPECT_GT(farthest, 0.5f) << "it swims on in sight";
    EXPECT_LT(firstStep, 0.1f) << "from where it stood, with no jump";
    EXPECT_TRUE(
        std::ranges::all_of(shark.Rigidbodies(), [](const Ref<RigidBody>& part) { return part->IsKinematic(); }));
    Player::TakePicture("shark_asleep_seen");

    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    EXPECT_TRUE(player.WaitUntil([&] { return activity.IsActive() && activity.IsCatNearby(); }, 1)) << "awake";
    EXPECT_TRUE(Detector().IsStepping());
    EXPECT_FALSE(shark.IsOutOfTheFrame() || Mind().IsOutOfTheFrame());
}

// Asleep out of sight, nothing of it takes a step: its body, its mind and its held state have left the frame's
// updates. Each thing that can end its rest brings them back at once, and what it rests on is asked again.
TEST_F(SharkInTank, AsleepOutOfSightItLeavesTheFramesUpdatesAndWhateverStirsItBringsItBack) {
    Shark& shark = TheShark();
    AquariumSharkTransition& mind = Mind();
    ObjectActivityController& activity = *shark.GetComponent<ObjectActivityController>();
    const SharkHoleCollidersUpdater& hole = *shark.GetComponent<SharkHoleCollidersUpdater>();
    const auto out = [&] { return shark.IsOutOfTheFrame() && mind.IsOutOfTheFrame() && hole.IsOutOfTheFrame(); };
    const auto rest = [&] {
        player.PlaceAt({4, 0, -2}, 90);
        if (activity.IsActive()) activity.DeactivateObject(false, true);
        return player.WaitUntil(out, 8);
    };
    ASSERT_TRUE(rest()) << "asleep with the player across the hall, facing away";
    EXPECT_FALSE(activity.IsActive());

    TestGun pistol(Player::Find("Props/Janitor/Pistol1"), GunType::Pistol);
    Pickup& tail = *shark.Pickups().back();
    struct Stir {
        const char* what;
        std::function<void()> stir;
        std::function<void()> after;  ///< What lets it rest again.
        bool staysAwake;              ///< What stirred it keeps it from resting.
    };
    const std::vector<Stir> stirs{
        {"seen", [&] { player.LookAt(Vec3(-11.5f, 1.3f, -0.8f)); }, [] {}, true},
        {"woken", [&] { activity.ActivateObject(); }, [] {}, true},
        {"on its way into a hand", [&] { tail.OnPreGrab(); }, [] {}, false},
        {"pulled by the hand's attractor", [&] { tail.OnStartGrab(HandType::Right); }, [] {}, false},
        {"shot", [&] { shark.GunAffect(pistol, {}, 1, {}); }, [&] { player.Wait(2.2f); }, true},
        {"bitten into", [&] { shark.SetActorAttached(); }, [&] { shark.ClearActorAttached(); }, true},
        // Let go, it is left loose until its mind makes it swim again: a shot then would not stun it.
        {"taken by the gravity pistol", [&] { shark.GravityPistolAffect(*shark.GetPickup()); },
         [&] { shark.GravityPistolAffectStop(*shark.GetPickup()); }, true},
    };
    for (const Stir& stir : stirs) {
        SCOPED_TRACE(stir.what);
        stir.stir();
        // The picture of this frame is what sees it: it comes back before the next frame's steps.
        ASSERT_TRUE(player.WaitUntil(
            [&] { return !shark.IsOutOfTheFrame() && !mind.IsOutOfTheFrame() && !hole.IsOutOfTheFrame(); }, 0.05f));
        if (stir.staysAwake) {
            player.Wait(0.3f);
            EXPECT_FALSE(out()) << "it goes on stepping while it may not rest";
        }
        stir.after();
        ASSERT_TRUE(rest()) << "and leaves again once it may rest";
    }

    // Meat that falls in while it rests is noted, and waits for it.
    SceneObject& steak = Player::Find("Aquarium/Steak");
    const Ref<DistanceCheckAgent> meat = steak.GetComponent<DistanceCheckAgent>();
    steak.GetComponent<RigidBody>()->SetPosition({-11.4f, 2.2f, -1.2f});
    ASSERT_TRUE(player.WaitUntil([&] { return Water().Contains(*meat); }, 2));
    player.Wait(0.5f);
    EXPECT_EQ(mind.TargetPoint().Get(), &steak) << "it is what it will go for";
    EXPECT_TRUE(out()) << "but nobody sees it, and it is not woken";

    // Seen again, it goes on from where it stood, after the meat that it noted.
    const Vec3 stood = shark.Owner().Position();
    const float toMeat = Distance(stood, steak.Position());
    player.LookAt(Vec3(-11.5f, 1.3f, -0.8f));
    ASSERT_TRUE(player.WaitUntil([&] { return !shark.IsOutOfTheFrame(); }, 0.05f));
    player.Wait(0.2f);
    EXPECT_LT(Distance(stood, shark.Owner().Position()), 0.6f) << "from where it stood, with no jump";
    EXPECT_GT(toMeat, 0.6f) << "the meat lay away from it";
    EXPECT_TRUE(player.WaitUntil([&] { return !steak.IsActive(); }, 12)) << "and eats the meat it noted";
    Player::TakePicture("shark_stirred_eats_the_meat");
}

TEST_F(SharkInTank, TheSteakOnThePumpsLidLiesInSightBesideThePipeThatRisesFromIt) {
    // The lid of the keeper's pump, and the copper pipe that rises from its middle: both the nook's model's.
    constexpr Vec3 LidMiddle{-12.55f, 1.13f, 2.15f};
    constexpr float PipeRadius = 0.055f;
    constexpr float LidRadius = 0.3f;
    SceneObject& steak = Player::Find("Aquarium/Steak");
    // Walked in from the keeper's doorway, once the steak has settled.
    player.PlaceAt({-11.7f, 0, 3.0f}, 230);
    player.Wait(2);
    player.LookAt(steak);
    player.Wait(0.2f);
    Player::TakePicture("shark_the_steak_on_the_pump");

    const Bounds box = steak.GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(box.center.y - box.extents.y, LidMiddle.y, 0.02f) << "it lies on the lid";
    // Seen from above, the pipe stands clear of it, and all of it is on the lid.
    const Vec3 nearest = Clamp(LidMiddle, box.center - box.extents, box.center + box.extents);
    EXPECT_GT(FlatDistance(nearest, LidMiddle), PipeRadius) << "the pipe rises through it, hiding it";
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            const Vec3 corner = box.center + Vec3(x * box.extents.x, 0, z * box.extents.z);
            EXPECT_LT(FlatDistance(corner, LidMiddle), LidRadius) << "a corner off the lid";
        }
    }
}

TEST_F(SharkInTank, MeatDroppedInFloatsAndTheSharkDartsAtItGulpsItAndPausesBeforeSwimmingOn) {
    SceneObject& steak = Player::Find("Aquarium/Steak");
    const Ref<RigidBody> body = steak.GetComponent<RigidBody>();
    const Ref<DistanceCheckAgent> agent = steak.GetComponent<DistanceCheckAgent>();
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    player.Wait(0.5f);
    // At the end of the tank away from the shark, so that it has room to come at full speed.
    body->SetPosition({-11.4f, 2.45f, TheShark().Owner().Position().z > -0.8f ? -2.3f : 0.5f});
    ASSERT_TRUE(player.WaitUntil([&] { return Water().Contains(*agent); }, 2));
    EXPECT_FALSE(body->UsesGravity()) << "it floats";
    EXPECT_EQ(body->Drag(), 2);
    EXPECT_EQ(Mind().TargetPoint().Get(), &steak) << "the shark goes for it at once";

    // It comes at twice its patrol speed and takes the steak from its focus distance, a little way before its nose.
    Shark& shark = TheShark();
    float fastest = 0;
    Vec3 last = shark.Owner().Position();
    const bool reached = player.WaitUntil(
        [&] {
            const Vec3 now = shark.Owner().Position();
            fastest = std::max(fastest, Distance(now, last) / Time::UnscaledDeltaTime());
            last = now;
            return Mind().CurrentInterestPause() > 0;
        },
        12);
    ASSERT_TRUE(reached);
    EXPECT_NEAR(Distance(shark.Owner().Position(), steak.Position()), shark.FocusDistance(), 0.05f);
    EXPECT_GT(fastest, 1.4f);
    EXPECT_LT(fastest, 2.3f);
    EXPECT_TRUE(Mind().Interests().empty());
    // The shark draws it into its mouth and it is gone, while the shark still pauses over its meal.
    ASSERT_TRUE(player.WaitUntil([&] { return !steak.IsActive(); }, 0.5f)) << "gulped";
    EXPECT_GT(Mind().CurrentInterestPause(), 0.5f);
    player.Wait(1.2f);
    EXPECT_NE(Mind().TargetPoint().Get(), &steak) << "and patrols on";
}

// Its head swims along its animation and meets nothing: going for what lies on the floor in a corner it would nose
// into the floor; and its tail, swinging out of the water there, sends it limp, when it must not fall through.
TEST_F(SharkInTank, GoingForWhatLiesOnTheFloorInACornerItKeepsOutOfTheTanksFloor) {
    SceneObject& bottle = Player::Find("Props/Janitor/Bottle");
    const Ref<RigidBody> body = bottle.GetComponent<RigidBody>();
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    player.Wait(0.5f);
    body->SetPosition({-12.75f, 0.55f, -2.75f});
    body->SetVelocity({});
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().TargetPoint().Get() == &bottle; }, 2)) << "it goes for it";
    Shark& shark = TheShark();
    float lowest = Infinity;
    (void)player.WaitUntil(
        [&] {
            for (const Ref<RigidBody>& part : shark.Rigidbodies()) lowest = std::min(lowest, part->Position().y);
            return false;
        },
        10);
    // A part that lies on the floor has its middle above it, or, pressed in by the rest, a few centimetres below.
    EXPECT_GT(lowest, Water().WaterBounds().Min().y - 0.06f) << "none of it goes into the floor";
}

// Its head and tail swim along its animation and meet nothing: turning by a wall it would sweep its tail into it, and
// going for what floats there it would shove that into the wall with its jaw and follow it in.
TEST_F(SharkInTank, ChasingWhatFloatsByTheWallsItKeepsOutOfThemAndInTheWater) {
    Shark& shark = TheShark();
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    player.Wait(0.5f);
    const Bounds water = Water().WaterBounds();
    // The north glass's inner face, where the water reaches on into the hatch's frame.
    constexpr float NorthGlass = 1.3f;
    const auto intoTheWalls = [&] {
        float deepest = -Infinity;
        for (const Ref<RigidBody>& part : shark.Rigidbodies()) {
            for (const Ref<Collider>& collider : part->Owner().GetComponents<Collider>()) {
                const Bounds shape = collider->WorldBounds();
                deepest = std::max({deepest, water.Min().x - shape.Min().x, water.Min().z - shape.Min().z,
                                    shape.Max().z - NorthGlass});
            }
        }
        return deepest;
    };
    // A steak by the west wall and one by the north glass beside the hatch, which it eats; then a guest in the
    // south-west corner, whom it bites and stays after.
    struct Case {
        const char* name;
        Vec3 at;
        bool guest;
    };
    for (const Case& c : {Case{"the steak by the west wall", {-12.75f, 1.4f, -1.0f}, false},
                          Case{"the steak by the north glass", {-12.5f, 1.4f, 1.15f}, false},
                          Case{"the guest in the corner", {-12.5f, 1.45f, -2.5f}, true}}) {
        SCOPED_TRACE(c.name);
        Actor* bitten = nullptr;
        SceneObject* steak = nullptr;
        if (c.guest) {
            bitten = &KnockedOutPunkAt(player, c.at);
        } else {
            steak = &Spawn(fmt::format(R"({{"prefab": "prefabs/props/snacks#steak", "position": [{}, {}, {}]}})",
                                       c.at.x, c.at.y, c.at.z));
        }
        float deepest = -Infinity;
        int out = 0;
        bool done = false;
        (void)player.WaitUntil(
            [&] {
                deepest = std::max(deepest, intoTheWalls());
                out += !Water().IsContainShark();
                done |= bitten ? bitten->GetModule<SharkHeadZoneModule>()->IsBiteActive() : !steak->IsActive();
                return false;
            },
            c.guest ? 16 : 8);
        EXPECT_TRUE(done) << "it still reaches it";
        EXPECT_LT(deepest, 0.01f) << "none of it goes into the west or the south wall, or the north glass";
        EXPECT_EQ(out, 0) << "frames with a part of it out of the water";
    }
}

TEST_F(SharkInTank, ItsEyesFollowThePlayerBeforeTheGlassWithinTheirLimitsAndStopWhenHeWalksOff) {
    SharkEyesModule& eyes = *TheShark().EyesModule();
    SceneObject& eye = *eyes.RightEye();
    const Quat rest = eye.LocalRotation();
    player.PlaceAt({-9.4f, 0, -0.9f}, 270);
    player.Wait(0.5f);
    ASSERT_TRUE(eyes.IsLateUpdateRegistered()) << "the player is near enough to be seen";
    // Each eye turns no further from its rest than its limits of 25 degrees up or down and 35 to either side let it,
    // 43 degrees at the corners: measured as a turn, for its angles read back may be another three that make the same
    // turn. It eases after its goal in the world, so it lags behind the head's turns: by as far as the head has
    // turned in the last second, which its ease has not yet made up.
    const SceneObject& head = TheShark().Owner();
    float turned = 0;
    std::deque<Quat> lately;
    for (int i = -20; i < 120; ++i) {
        player.Wait(0.05f);
        lately.push_back(head.Rotation());
        if (lately.size() > 20) lately.pop_front();
        if (i < 0) continue;
        float lag = 0;
        for (const Quat& then : lately) lag = std::max(lag, Angle(then, head.Rotation()));
        const float offset = Angle(rest, eye.LocalRotation());
        turned = std::max(turned, offset);
        EXPECT_LE(offset, 43 + lag + 1) << i;
    }
    EXPECT_GT(turned, 3) << "they look about after him";

    player.PlaceAt({0, 0, 0}, 90);
    player.Wait(1);
    EXPECT_FALSE(eyes.IsLateUpdateRegistered());
    const Quat left = eye.LocalRotation();
    player.Wait(0.5f);
    EXPECT_TRUE(Approximately(left, eye.LocalRotation())) << "they keep their last look while nobody sees";
}

TEST_F(SharkInTank, AHandInTheHatchIsBittenAndHeldTwoSecondsLosingWhatItHeldAndTenHealthOnce) {
    TakeTheSteak();
    const int& damage = CountDamage();
    StandAtTheHatch();
    // It bites when it comes by the hatch nose first, not every time that its round takes it there.
    ASSERT_TRUE(player.WaitUntil([&] { return Bite().IsBiting(); }, 120)) << "the shark comes by the hatch";
    const float bitten = Time::Now();
    EXPECT_TRUE(player.WaitUntil([&] { return !Get<HandsGrabber>().IsGrabbed(); }, 0.2f)) << "the steak falls";
    ASSERT_TRUE(player.WaitUntil([&] { return damage > 0; }, 1)) << "the jaws shut within the ramp";
    const float shut = Time::Now();
    EXPECT_LT(shut - bitten, 0.45f);
    Player::TakePicture("shark_hand_bite");
    EXPECT_TRUE(player.WaitUntil([&] { return !Bite().IsBiting(); }, 3));
    EXPECT_NEAR(Time::Now() - shut, 2, 0.1f) << "held two seconds after the jaws shut";
    EXPECT_EQ(damage, 10) << "once";
    EXPECT_TRUE(Detector().IsInBiteCooldown());
    EXPECT_GT(Detector().CurrentBiteDelay(), 4.5f) << "and no bite for five seconds";
}

// Walked up to the hatch and looking straight in, the player has his empty hand low, still behind the flaps: the
// shark, nosing up to the hatch on its round, comes to it there. Which point of its round it makes for next is drawn at
// random, and now and then it passes the hatch without stopping: on evening 74 it came by once in the first two
// minutes, at 26 s, and swam on with its jaws half open.
TEST_F(SharkInTank, AHandAtTheHatchOfAPlayerLookingStraightInIsBittenToo) {
    player.PlaceAt({-11.5f, 0, 2.4f}, 180);
    player.Wait(0.3f);
    player.Steer({0, 1});
    player.Wait(1.5f);
    player.Steer({});
    EXPECT_GT(Player::Find("Player/**/BiteHand").Position().z, 1.4f) << "behind the flaps";
    // Out of the water there: a hand that bobbed in and out of it would stir the shark from its rest at the hatch
    // each time, and it would swim off with its jaws half open.
    const DistanceCheckAgent& hand = *Player::Find("Player/**/WetHand").GetComponent<DistanceCheckAgent>();
    bool wet = false;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            wet = wet || Water().Contains(hand);
            return Bite().IsBiting();
        },
        240))
        << "the shark comes by the hatch";
    EXPECT_FALSE(wet) << "the hand behind the flaps is out of the water";
}

TEST_F(SharkInTank, ABittenHandPulledHardTearsFree) {
    TakeTheSteak();
    const int& damage = CountDamage();
    StandAtTheHatch();
    ASSERT_TRUE(player.WaitUntil([&] { return Bite().IsBiting(); }, 120));
    const float bitten = Time::Now();
    player.Wait(0.9f);
    // Backing off the step and flicking the view round to the side hauls on the jaws.
    player.Steer({0, -1});
    bool torn = false;
    for (int frame = 0; frame < 30 && !torn; ++frame) {
        if (frame >= 3 && frame < 9) player.Turn({-25, 0});
        player.Wait(1.0f / 60);
        torn = !Bite().IsBiting();
    }
    EXPECT_TRUE(torn) << "torn free";
    player.Steer({});
    EXPECT_LT(Time::Now() - bitten, 1.9f) << "before the bite would have let go";
    EXPECT_EQ(damage, 10);
    EXPECT_TRUE(Detector().IsInBiteCooldown());
}

// Taken by the hand that it bites, it lets go of the hand and hangs in it limp, as when it is taken otherwise: it does
// not swim in the hand.
TEST_F(SharkInTank, TakenByTheHandThatItBitesItHangsInItLimp) {
    Shark& shark = TheShark();
    // Once in the hand it is found there, not in the tank.
    const SharkHandBiteHandler& bite = Bite();
    TakeTheSteak();
    const int& damage = CountDamage();
    StandAtTheHatch();
    ASSERT_TRUE(player.WaitUntil([&] { return bite.IsBiting(); }, 120)) << "the shark comes by the hatch";
    ASSERT_TRUE(player.WaitUntil([&] { return damage > 0; }, 1)) << "the jaws shut";
    player.Wait(0.3f);
    player.LookAt(shark.Owner().Position());
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return shark.IsGrabbed(); }, 1));
    int swimming = 0;
    (void)player.WaitUntil(
        [&] {
            swimming += shark.IsGrabbed() && (shark.CurrentAnimationState() == Shark::AnimationState::Swim ||
                                              shark.TargetAnimationWeight() > 0.5f);
            return false;
        },
        2.5f);
    EXPECT_FALSE(bite.IsBiting()) << "the hand is let go";
    EXPECT_TRUE(shark.IsGrabbed());
    EXPECT_EQ(swimming, 0) << "frames in which it swam in the hand";
}

TEST_F(SharkInTank, HauledOutThroughTheHatchItGoesLimpAndLetGoItIsBackSwimming) {
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    EXPECT_EQ(shark.CurrentAnimationState(), Shark::AnimationState::Grab);
    EXPECT_LT(Distance(player.Position(), _stoodAtTheHatch), 0.05f) << "coming into the hand, it shoves nobody";

    // Backing off the step into the nook hauls it through the flaps, which swing open before it.
    const AquariumEnter& hatch = *Player::Find("Aquarium/Hatch").GetComponent<AquariumEnter>();
    float opened = 0;
    player.Steer({0, -1});
    (void)player.WaitUntil(
        [&] {
            opened = std::max(opened, hatch.TotalOpenAngle());
            WatchTheWallRoundTheHatch(shark);
            return false;
        },
        1.2f);
    player.Steer({});
    EXPECT_GT(opened, 30);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            WatchTheWallRoundTheHatch(shark);
            return Mind().IsSharkOutsideAquarium();
        },
        2))
        << "out of the water";
    EXPECT_EQ(_throughTheWall, 0) << "all of it came out through the opening, none through the glass beside it";
    EXPECT_LT(shark.TargetAnimationWeight(), 0.01f) << "limp";
    player.Wait(3);
    EXPECT_TRUE(shark.IsGrabbed()) << "held, it is never put back";
    Player::TakePicture("shark_hauled_out");

    // Let go looking up over it, for a press with a part of it under the crosshair takes that part instead.
    for (int frame = 0; frame < 8; ++frame) {
        player.Turn({0, 8});
        player.Wait(1.0f / 60);
    }
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !shark.IsGrabbed(); }, 1));
    EXPECT_EQ(shark.CurrentAnimationState(), Shark::AnimationState::Idle) << "it flops where it lies";
    const float dropped = Time::Now();
    const Vec3 start(-11.6f, 1.4f, -0.9f);
    float widest = 0;
    int shuts = 0;
    bool wasOpen = false;
    // Put back, it hangs loose for half a second before it swims again, and the bend it lay in draws it on by a
    // centimetre or two before the water has noticed it: where it was put is where it is on its first frame back.
    std::optional<Vec3> putBack;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            const float angle = shark.CurrentMouthAngle();
            widest = std::max(widest, angle);
            shuts += wasOpen && angle < 2;
            wasOpen = angle > 8 || (wasOpen && angle >= 2);
            if (!putBack && Distance(shark.Owner().Position(), start) < 0.5f) putBack = shark.Owner().Position();
            return Water().IsContainShark();
        },
        4));
    EXPECT_GT(widest, 10) << "it snaps its jaws while the player stands by";
    EXPECT_GE(shuts, 4);
    EXPECT_NEAR(Time::Now() - dropped, 2.5f, 0.3f);
    ASSERT_TRUE(putBack);
    EXPECT_LT(Distance(*putBack, start), 0.01f) << "back where it started";
    EXPECT_EQ(shark.CurrentAnimationState(), Shark::AnimationState::Swim);
    player.Wait(0.6f);
    EXPECT_TRUE(shark.Rigidbody()->IsKinematic()) << "and swimming";
    player.Wait(2);
    EXPECT_TRUE(shark.GetComponent<ObjectActivityController>()->IsActive() &&
                shark.GetComponent<SharkBiteDetector>()->IsStepping())
        << "back in the water it stays awake while the player stands by, and will bite him again";
}

// Let go as soon as its head is out of the water, its tail still in the tank: it falls limp across the hatch's sill,
// out of the water, and must fall against the tank's walls like anything else, not through them into the nook's floor.
TEST_F(SharkInTank, LetGoWithOnlyItsHeadOutOfTheHatchItFallsThroughNoWall) {
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    player.Steer({0, -1});
    // Only just out of the water its head is still under the glass over the opening, and the look up would lift it
    // into that glass, where the hand lets it go back into the water: it is drawn out until its head is 30 cm clear of
    // the wall.
    const bool out = player.WaitUntil(
        [&] { return Mind().IsSharkOutsideAquarium() && shark.HeadAgent()->Owner().Position().z > 1.7f; }, 1.5f);
    player.Steer({});
    ASSERT_TRUE(out) << "its head out of the water";
    player.Wait(0.5f);
    for (int frame = 0; frame < 8; ++frame) {
        player.Turn({0, 8});
        player.Wait(1.0f / 60);
    }
    ASSERT_TRUE(Water().IsPartialyContainShark()) << "let go with its tail still in the water";
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !shark.IsGrabbed(); }, 1));
    // Until it is back in the water it meets the tank's walls and floor, or its tail, still in the water beyond the
    // sill, falls through them into the nook's floor. Left lying across the sill it is put back at its start after a
    // while, and the water sees it there only a frame later: that frame is no passing through a wall.
    const Collider& tank = *Player::Find("Aquarium/Tank").GetComponent<Collider>();
    const Vec3 start(-11.6f, 1.4f, -0.9f);
    int passing = 0;
    (void)player.WaitUntil(
        [&] {
            if (Water().IsContainShark() || Distance(shark.Owner().Position(), start) < 0.1f) return true;
            passing += std::ranges::any_of(shark.Colliders(),
                                           [&](const Ref<Collider>& own) { return own && own->Ignores(tank); });
            return false;
        },
        4);
    EXPECT_EQ(passing, 0) << "frames in which it passed through the tank's walls out of the water";
    player.Wait(1.0f / 60);
    EXPECT_TRUE(Water().IsContainShark()) << "back in the water";
}

// Taken at the hatch and lifted there, its head half out of the water, the hand would carry the head up into the glass
// over the opening: it lets go of it where it meets the glass, as it does out of the water.
TEST_F(SharkInTank, LiftedInTheHatchItsHeadGoesIntoNoGlass) {
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    player.Steer({0, -1});
    player.Wait(0.1f);
    player.Steer({});
    ASSERT_TRUE(player.WaitUntil([] { return !Get<HandsGrabber>().PickupInTransition(); }, 1)) << "in the hand";
    player.Wait(0.2f);
    ASSERT_TRUE(Water().IsPartialyContainShark()) << "its head in the hatch, its tail in the tank";
    std::vector<Ref<Collider>> head;
    std::ranges::copy_if(shark.Colliders(), std::back_inserter(head), [&](const Ref<Collider>& collider) {
        return collider && collider->AttachedBody() == shark.Rigidbody().Get();
    });
    int inTheGlass = 0;
    for (int frame = 0; frame < 12; ++frame) {
        if (frame < 10) player.Turn({0, 8});
        player.Wait(1.0f / 60);
        if (!shark.IsGrabbed()) continue;
        inTheGlass += std::ranges::any_of(head, [](const Ref<Collider>& collider) {
            return collider->MeetsSceneryAt(collider->Owner().WorldPose());
        });
    }
    EXPECT_EQ(inTheGlass, 0) << "frames in which the head in the hand was in the glass";
}

// Only its joints tie its parts to the one in the hand, and they would drag the others through a wall.
// Taken by its body as it swims by the hatch side on, the rest of it hanging from the hand on either side, and hauled
// out backing off the step: its head and its tail come out after the body through the opening, none of it through the
// glass beside it, and none is left behind in the tank on a stretched joint.
TEST_F(SharkInTank, HauledOutByItsBodyTheRestOfItComesOutThroughTheHatchAfterIt) {
    Shark& shark = TheShark();
    const std::vector<Ref<RigidBody>>& parts = shark.Rigidbodies();
    // The head, the body, the hips and the tail, each hanging from the one before.
    const std::array spine{parts[0], parts[2], parts[3], parts[4]};
    std::array<float, 3> rest{};
    for (size_t k = 0; k < rest.size(); ++k) rest[k] = Distance(spine[k]->Position(), spine[k + 1]->Position());
    ASSERT_TRUE(TakeItAtTheHatchBy(2)) << "taken by the body";
    // Drawn round the opening's edge, a part lags behind the one before it for a moment; held back by the wall,
    // it would stay there.
    float stretched = 0;
    const auto watch = [&] {
        WatchTheWallRoundTheHatch(shark);
        bool apart = false;
        for (size_t k = 0; k < rest.size(); ++k)
            apart = apart || Distance(spine[k]->Position(), spine[k + 1]->Position()) - rest[k] > 0.15f;
        stretched += apart ? Time::DeltaTime() : 0;
        return false;
    };
    player.Steer({0, -1});
    EXPECT_TRUE(player.WaitUntil([&] { return watch() || Mind().IsSharkOutsideAquarium(); }, 2)) << "out of the water";
    (void)player.WaitUntil(watch, 0.5f);
    player.Steer({});
    EXPECT_EQ(_throughTheWall, 0) << "all of it came out through the opening, none through the glass beside it";
    EXPECT_LT(stretched, 0.25f) << "seconds that a part was held back in the tank on its joint";
    for (const Ref<RigidBody>& part : parts)
        EXPECT_GT(part->Position().z, 1.5f) << part->Owner().Name() << " is out in the nook";
    Player::TakePicture("shark_hauled_out_by_its_body");
}

TEST_F(SharkInTank, CarriedRoundTheKeepersNookItIsLetGoBeforeItsPartsGoThroughTheWalls) {
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    player.Steer({0, -1});
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().IsSharkOutsideAquarium(); }, 2)) << "out of the water";
    player.Wait(0.3f);
    // Off to the side along the nook's north wall, turning the while, as somebody making for the door.
    player.Steer({1, 0});
    int outside = 0;
    // The head in the hand meets nothing, and would go into the wall beside the player: past the nook's north wall.
    const Collider& head = *shark.Owner().GetComponent<Collider>();
    float deepestHeld = -Infinity;
    for (int frame = 0; frame < 150; ++frame) {
        player.Turn({2, 0});
        player.Wait(1.0f / 60);
        for (const Ref<RigidBody>& part : shark.Rigidbodies()) outside += !InsideTheClub(part->Position());
        if (shark.IsGrabbed()) deepestHeld = std::max(deepestHeld, head.WorldBounds().Max().z - 3);
    }
    player.Steer({});
    EXPECT_EQ(outside, 0) << "none of its parts went through a wall";
    EXPECT_LT(deepestHeld, 0.01f) << "the hand let go of its head where it met the wall, not inside it";
    EXPECT_FALSE(shark.IsGrabbed()) << "the hand let go as they met one";
    EXPECT_TRUE(player.WaitUntil([&] { return Water().IsContainShark(); }, 4)) << "and it is soon back in the tank";
}

// A flick of the view leaps the hand at once, and with it the head that it holds.
TEST_F(SharkInTank, HeldInTheNookItsPartsStayInTheClubHoweverFastTheViewIsTurned) {
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    player.Steer({0, -1});
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().IsSharkOutsideAquarium(); }, 2)) << "out of the water";
    player.Steer({});
    player.Wait(0.5f);
    int outside = 0;
    // To the west wall and back, to the nook's doorway and back; its tail swings round behind the player.
    for (const float turn : {90.0f, -90.0f, -90.0f, 90.0f}) {
        player.Turn({turn, 0});
        for (int frame = 0; frame < 20; ++frame) {
            player.Wait(1.0f / 60);
            for (const Ref<RigidBody>& part : shark.Rigidbodies()) outside += !InsideTheClub(part->Position());
        }
    }
    EXPECT_EQ(outside, 0) << "none of its parts went through a wall";
    Player::TakePicture("shark_held_in_the_nook");
}

// Held out of the water it hangs from the hand before the player, its body and hips at his chest whichever way he
// turns. Backed into the nook's corner by the pump, by the harpoon that lies along the north wall, and then made for
// the board, the player found it in his way at every step and never left the corner.
TEST_F(SharkInTank, HeldInTheNooksCornerItLeavesThePlayerTheWayOutToTheBoard) {
    const SceneObject& harpoon = Player::Find("Props/Hall/Harpoon1");
    ASSERT_LT(FlatDistance(harpoon.Position(), Vec3(-11.6f, 0, 2.8f)), 0.1f) << "on the floor by the north wall";
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    player.Steer({0, -1});
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().IsSharkOutsideAquarium(); }, 2)) << "out of the water";
    player.Steer({});
    player.Wait(0.3f);

    // Facing the hatch, backing off into the corner between the pump and the harpoon.
    constexpr Vec3 Corner{-11.95f, 0, 2.6f};
    player.Turn({DeltaAngle(player.Gaze().x, Yaw(player.Position() - Corner)), 0});
    player.Steer({0, -1});
    (void)player.WaitUntil([&] { return FlatDistance(player.Position(), Corner) < 0.1f; }, 3);
    player.Steer({});
    ASSERT_LT(FlatDistance(player.Position(), Corner), 0.15f) << "in the corner";
    ASSERT_TRUE(shark.IsGrabbed()) << "with the shark in the hand";

    constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};
    EXPECT_TRUE(player.WalkNear(BeforeTheBoard, 1.1f) && player.WalkTo(BeforeTheBoard))
        << "stopped at " << player.Position().x << " " << player.Position().y << " " << player.Position().z;
}

TEST_F(SharkInTank, AShotThroughTheHatchStunsTheSwimmingSharkForTwoSecondsAndThenItSwimsOn) {
    Shark& shark = TheShark();
    ASSERT_NO_FATAL_FAILURE(TakeThePistol());

    // From the step, through the flaps, at the shark as it comes by the hatch, before it comes near enough to bite.
    player.PlaceAt({-11.5f, 0, 2.3f}, 180);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            const Vec3 at = shark.Owner().Position();
            return Distance(at, Vec3(-11.5f, 1.3f, 0.4f)) < 0.5f && !shark.IsHitStunned();
        },
        60));
    player.LookAt(shark.Owner().Position());
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return shark.IsHitStunned(); }, 0.3f)) << "the shot stuns it";
    const float shot = Time::Now();
    Player::TakePicture("shark_shot_through_the_hatch");
    EXPECT_FALSE(shark.Rigidbody()->IsKinematic()) << "it hangs loose in the water";
    EXPECT_FALSE(shark.IsRidingAnimation());
    const Vec3 stunnedAt = shark.Owner().Position();
    // Under the stun's drag it comes to rest within its speed over the drag, where a swim would take it on a metre a
    // second or more.
    const float drifts = Length(shark.Rigidbody()->Velocity()) / shark.Rigidbody()->Drag();
    ASSERT_TRUE(player.WaitUntil([&] { return !shark.IsHitStunned(); }, 2.5f));
    EXPECT_NEAR(Time::Now() - shot, 2, 0.1f);
    EXPECT_LT(Distance(stunnedAt, shark.Owner().Position()), drifts + 0.05f) << "it drifted, it did not swim";
    EXPECT_TRUE(player.WaitUntil([&] { return shark.IsRidingAnimation(); }, 1.5f)) << "and then it swims on";
}

// The player's own hand lets go of the gun as it is bitten; a guest in the jaws is let go at the shot.
TEST_F(SharkInTank, AShotAtTheSharkBitingAGuestLetsTheGuestGoAtOnce) {
    Shark& shark = TheShark();
    ASSERT_NO_FATAL_FAILURE(TakeThePistol());
    // Before the step, looking up in through the flaps at a guest afloat down the tank: from the step the top of the
    // opening hides the water's upper half, where he floats.
    player.PlaceAt({-11.5f, 0, 2.3f}, 180);
    Actor& guest = KnockedOutPunkAt(player, {-11.5f, 1.3f, -1.2f});
    SharkHeadZoneModule& teeth = *guest.GetModule<SharkHeadZoneModule>();
    player.LookAt(Vec3(-11.5f, 1.2f, -1.2f));
    // Whether he was still held when a shot hit it, looked at as the hit is told, after the guest has heard of it.
    int hits = 0;
    bool heldAtAHit = false;
    shark.OnForceReleaseBite.Add(&Player::Find("Aquarium/Shark"), [&] {
        ++hits;
        heldAtAHit = heldAtAHit || teeth.IsBiteActive();
    });
    // At a part of it that the shot along the crosshair would meet, not the guest's arm in its jaws nor the flaps.
    // Shaken as it is, a shot may still miss, and the player shoots again, and at its next bite if need be.
    const auto middle = [](const Ref<RigidBody>& part) {
        return part->Owner().GetComponent<Collider>()->WorldBounds().center;
    };
    const QueryFilter shot(LayerMask::Of({"Default", "ActorBodies", "Pickups", "Doors", "Interactables"}),
                           Triggers::Ignore);
    const auto& parts = shark.Rigidbodies();
    const auto wouldHit = [&](const Ref<RigidBody>& part) {
        const Vec3 eye = player.EyePosition();
        const std::optional<RaycastHit> hit = GunHit::AimAlong({eye, Normalized(middle(part) - eye)}, 10, shot);
        return hit && std::ranges::count(parts, hit->GetRigidBody()) > 0;
    };
    bool pictured = false;
    for (int bite = 0; bite < 3 && hits == 0; ++bite) {
        ASSERT_TRUE(player.WaitUntil([&] { return teeth.IsBiteActive(); }, 30)) << "the shark bites the guest";
        while (hits == 0 && teeth.IsBiteActive()) {
            const auto seen = std::ranges::find_if(parts.rbegin(), parts.rend(), wouldHit);
            if (seen == parts.rend()) {
                player.Wait(0.05f);
                continue;
            }
            player.LookAt(middle(*seen));
            if (!std::exchange(pictured, true)) Player::TakePicture("shark_bites_guest_before_the_shot");
            player.Press(Verb::Use);
            player.Wait(0.3f);
        }
    }
    ASSERT_EQ(hits, 1) << "a shot hit it while it held him";
    EXPECT_FALSE(heldAtAHit) << "the hit freed him at once";
    EXPECT_FALSE(teeth.IsBiteActive());
    EXPECT_FALSE(shark.IsActorAttached());
    EXPECT_FALSE(teeth.BittenBone());
    player.Wait(0.3f);
    Player::TakePicture("shark_shot_lets_guest_go");
}

TEST_F(SharkInTank, AKnockedOutGuestInTheWaterFloatsIsBittenShakenLetGoAndLeftAloneTenSeconds) {
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    Actor& guest = KnockedOutPunkAt(player, {-11.3f, 1.45f, -1.6f});
    SharkHeadZoneModule& teeth = *guest.GetModule<SharkHeadZoneModule>();
    const RigidBody& hips = *guest.GetModule<RagdollModule>()->Bones().front()->RigidBody();
    ASSERT_TRUE(player.WaitUntil([&] { return !hips.UsesGravity(); }, 1)) << "it floats";
    EXPECT_EQ(hips.Drag(), 2);

    // The shark comes at it with its mouth opening, and bites.
    Shark& shark = TheShark();
    float widest = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            widest = std::max(widest, shark.CurrentMouthAngle());
            return teeth.IsBiteActive();
        },
        20));
    const float bitten = Time::Now();
    EXPECT_GT(widest, 10) << "its mouth opens as it closes in";
    EXPECT_TRUE(teeth.IsAquariumBite());
    EXPECT_TRUE(shark.IsActorAttached());
    EXPECT_TRUE(Machine(guest).IsState(ActorStates::Knockout));

    // Shaken from side to side, three times a second, while it is held.
    const RigidBody& bone = *teeth.BittenBone();
    player.LookAt(shark.Owner().Position());
    int turns = 0;
    float last = 0;
    bool pictured = false;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            const float side = Dot(bone.Velocity(), shark.Owner().Forward());
            if (side * last < 0) ++turns;
            if (side != 0) last = side;
            if (!pictured && Time::Now() - bitten > 0.6f) pictured = (Player::TakePicture("shark_bites_guest"), true);
            return !teeth.IsBiteActive();
        },
        3));
    EXPECT_NEAR(Time::Now() - bitten, 2, 0.1f) << "let go after two seconds";
    EXPECT_GE(turns, 8) << "about twelve turns in two seconds";
    EXPECT_FALSE(shark.IsActorAttached());
    EXPECT_NEAR(teeth.BiteProtectionEnd(), Time::Now() + 10, 0.1f);

    // Still in the water, it is not bitten again for ten seconds, though the shark keeps after it.
    EXPECT_FALSE(player.WaitUntil([&] { return teeth.IsBiteActive(); }, 9.5f));
    const DistanceCheckAgent& agent = *guest.MoveableTransform().GetComponent<DistanceCheckAgent>();
    EXPECT_TRUE(Water().Contains(agent));

    // Pulled out over the glass, it falls again and slows as it did before it went in (knocked out again first, for
    // by now it would be coming round).
    Machine(guest).ChangeState(ActorStates::Knockout);
    player.Wait(0.1f);
    const Vec3 out = Vec3(-8.8f, 1.6f, -1.6f) - hips.Position();
    for (const Ref<ActorBone>& bone : guest.GetModule<RagdollModule>()->Bones()) {
        const Ref<RigidBody> body = bone->RigidBody();
        body->SetPosition(body->Position() + out);
        body->SetVelocity({});
    }
    ASSERT_TRUE(player.WaitUntil([&] { return !Water().Contains(agent); }, 1));
    EXPECT_TRUE(hips.UsesGravity());
    EXPECT_LT(hips.Drag(), 2) << "its own drag again";
    const float lifted = hips.Position().y;
    player.Wait(0.3f);
    EXPECT_LT(hips.Position().y, lifted - 0.2f) << "it falls";
}

TEST_F(SharkInTank, AGuestInTheWaterStaysOutColdAfloatAndIsBittenAgainOnceItsTenSecondsAreUp) {
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    Actor& guest = KnockedOutPunkAt(player, {-11.3f, 1.45f, -1.6f});
    SharkHeadZoneModule& teeth = *guest.GetModule<SharkHeadZoneModule>();
    ASSERT_TRUE(player.WaitUntil([&] { return teeth.IsBiteActive(); }, 20));
    ASSERT_TRUE(player.WaitUntil([&] { return !teeth.IsBiteActive(); }, 3));
    const float released = Time::Now();
    EXPECT_TRUE(player.WaitUntil([&] { return teeth.IsBiteActive(); }, 25)) << "bitten again";
    EXPECT_GT(Time::Now() - released, 9.9f);
    EXPECT_TRUE(Machine(guest).IsState(ActorStates::Knockout)) << "it never came round in the water";
    const RigidBody& hips = *guest.GetModule<RagdollModule>()->Bones().front()->RigidBody();
    EXPECT_FALSE(hips.UsesGravity()) << "and floats";
    EXPECT_GT(hips.Position().y, 0.7f) << "off the tank's floor";
}

// Let go by the shark near the bottom, or slid down off the hatch's sill, a guest may come to rest on the tank's bed,
// his feet, by which the water knows him, lower than his hips: he is under water all the same.
TEST_F(SharkInTank, AGuestLyingOnTheTanksBedIsInTheWaterAndTheSharkHasHim) {
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    // Out cold on the hall's floor, and laid as he lies there on the bed, which is 0.45 m higher.
    Actor& guest = KnockedOutPunkAt(player, {-8.5f, 0.3f, -1.6f});
    player.Wait(1.5f);
    const RigidBody& hips = *guest.GetModule<RagdollModule>()->Bones().front()->RigidBody();
    const Vec3 onTheBed = Vec3(-11.3f, hips.Position().y + 0.45f, -1.6f) - hips.Position();
    for (const Ref<ActorBone>& bone : guest.GetModule<RagdollModule>()->Bones()) {
        const Ref<RigidBody> body = bone->RigidBody();
        body->SetPosition(body->Position() + onTheBed);
        body->SetVelocity({});
    }
    const DistanceCheckAgent& agent = *guest.MoveableTransform().GetComponent<DistanceCheckAgent>();
    player.Wait(0.1f);
    ASSERT_LT(agent.Owner().Position().y, 0.45f) << "his feet below the bed's top";
    EXPECT_TRUE(Water().Contains(agent)) << "in the water";
    EXPECT_TRUE(player.WaitUntil([&] { return !hips.UsesGravity(); }, 0.5f)) << "and afloat";
    EXPECT_TRUE(player.WaitUntil([&] { return guest.GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 20))
        << "the shark has him";
}

TEST_F(SharkInTank, AKnockedOutGuestCarriedThroughTheHatchFallsInFloatsAndIsBitten) {
    // Up on the step and at the hatch, the body held high, and pushed through it.
    const auto hipsOf = [](const Actor& guest) -> const RigidBody& {
        return *guest.GetModule<RagdollModule>()->Bones().front()->RigidBody();
    };
    Actor* const guest = PushAPunkThroughTheHatch(Vec3(-11.2f, 2.0f, 0.6f), [&](Actor& pushed) {
        return Water().Contains(AgentOf(pushed)) && hipsOf(pushed).Position().z < 1.0f;
    });
    ASSERT_TRUE(guest) << "through the hatch";
    EXPECT_TRUE(player.WaitUntil([&] { return !hipsOf(*guest).UsesGravity(); }, 1)) << "it floats";
    EXPECT_TRUE(player.WaitUntil([&] { return guest->GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 25));
}

// Pushed in by his hand, held up before the player's eye in the hatch, and let go as soon as he is in the water: the
// player sees the hand through the hatch and his hips and legs through the wall beside it, where a carried body goes,
// and none of him may be left threaded through that wall, his head in the water and his legs in the nook.
TEST_F(SharkInTank, AKnockedOutGuestLetGoHalfThroughTheHatchHangsThroughNoWall) {
    Actor* const guest = PushAPunkThroughTheHatch(Vec3(-11.5f, 2.0f, 0.6f),
                                                  [&](Actor& pushed) { return Water().Contains(AgentOf(pushed)); });
    ASSERT_TRUE(guest) << "through the hatch";
    // No limb runs through a wall to the next: each bone reaches the one it hangs from through the hatch or in the
    // open. He may lie in the hatch itself, and his hand hang out over its top edge while his head floats up inside
    // above it, so a straight line from the hand to the head may still cut the corner of the lintel.
    static const LayerMask Scenery = LayerMask::Of({"Default", "Doors"});
    for (const Ref<ActorBone>& bone : guest->GetModule<RagdollModule>()->Bones()) {
        const Ref<ConfigurableJoint> joint = bone->Joint();
        if (!joint || !joint->ConnectedBody()) continue;
        const Vec3 at = bone->Owner().Position(), from = joint->ConnectedBody()->Owner().Position();
        // Both ways, for a cast that starts inside a wall does not see it.
        EXPECT_FALSE(Physics::Linecast(from, at, {Scenery, Triggers::Ignore}) ||
                     Physics::Linecast(at, from, {Scenery, Triggers::Ignore}))
            << bone->Owner().Name() << " at " << fmt::format("{:.2f}", at) << " lies beyond a wall from "
            << joint->ConnectedBody()->Owner().Name() << " at " << fmt::format("{:.2f}", from);
    }
}

// As one who comes round on the hatch's sill and slides in while he gets up: standing, his limbs are put away from
// whatever looks for them, and the shark, gaping at him, would find nothing to bite.
TEST_F(SharkInTank, AGuestWhoLandsInTheWaterOnHisFeetGoesLimpThereFloatsAndIsBitten) {
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    Actor& guest = *Spawn(R"({"prefab": "prefabs/actors/guests#punk", "position": [-8.5, 0, -1.6],
        "components": {"ActorKorral": {"activityStates": ["IdleStanding"], "moveableAreas": ["Hall"]}},
        "children": {"Activities": {"children": {"Stand": {"components": {"IdleStandingState": {}}}}}}})")
                        .GetComponent<Actor>();
    player.Wait(1);
    ASSERT_EQ(Machine(guest).CurrentStateID(), int(ActorStates::IdleStanding));
    // The keeper's nook is the tank's room too, but there he stands where he is, as a guest who feeds the shark does.
    guest.MoveableTransform().SetPosition({-10.6f, 0, 2.4f});
    player.Wait(1);
    EXPECT_EQ(Machine(guest).CurrentStateID(), int(ActorStates::IdleStanding)) << "on his feet in the nook";
    guest.MoveableTransform().SetPosition({-11.3f, 0.5f, -1.4f});
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(guest).CurrentStateID() == int(ActorStates::Knockout); }, 0.5f))
        << "limp in the water";
    const Ref<RigidBody> hips = guest.Owner().Find("Ragdoll/**/HipsBody")->GetComponent<RigidBody>();
    EXPECT_TRUE(player.WaitUntil([&] { return !hips->UsesGravity(); }, 0.5f)) << "and afloat";
    EXPECT_TRUE(player.WaitUntil([&] { return guest.GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 20))
        << "the shark has him";
}

TEST_F(SharkInTank, AGuestWhoseBiteLosesItsHoldIsLetGoAndTheSharkSwimsOn) {
    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    Actor& guest = KnockedOutPunkAt(player, {-11.3f, 1.45f, -1.6f});
    SharkHeadZoneModule& teeth = *guest.GetModule<SharkHeadZoneModule>();
    ASSERT_TRUE(player.WaitUntil([&] { return teeth.IsBiteActive(); }, 20));
    teeth.Joint()->Destroy();
    player.Wait(0.05f);
    EXPECT_FALSE(teeth.IsBiteActive());
    EXPECT_FALSE(TheShark().IsActorAttached()) << "the shark holds nobody";
    player.Wait(0.6f);
    EXPECT_TRUE(TheShark().Rigidbody()->IsKinematic()) << "and swims again";
}

TEST_F(SharkInTank, AGuestFeedsTheSharkAtTheHatchWhichSwingsAndBubblesAndTheSharkEatsTheSteak) {
    player.PlaceAt({-12.3f, 0, 2.6f}, 120);
    Actor& feeder = GuestWhoOnly("SharkFeed", "shark_feed");
    const ActorSharkFeedState& feeding = *feeder.Owner().Find("Activities/Do")->GetComponent<ActorSharkFeedState>();
    ASSERT_TRUE(player.WaitUntil([&] { return feeding.Meat() != nullptr; }, 30)) << "it comes to the hatch";
    EXPECT_LT(Distance(WithY(Feet(feeder), 0), Vec3(-10.5f, 0, 2.2f)), 0.3f) << "in the keeper's doorway";
    const Ref<Food> meat = feeding.Meat();
    const Ref<DistanceCheckAgent> agent = meat->GetComponent<DistanceCheckAgent>();
    const AquariumEnter& hatch = *Player::Find("Aquarium/Hatch").GetComponent<AquariumEnter>();
    float opened = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            opened = std::max(opened, hatch.TotalOpenAngle());
            return Water().Contains(*agent);
        },
        3))
        << "the steak goes through the hatch into the water";
    player.LookAt(Vec3(-11.0f, 1.1f, 1.8f));
    (void)player.WaitUntil(
        [&] {
            opened = std::max(opened, hatch.TotalOpenAngle());
            return false;
        },
        0.6f);
    EXPECT_GT(opened, 5) << "the flaps swing as it goes through, and bubble";
    Player::TakePicture("shark_fed_at_the_hatch");
    EXPECT_TRUE(player.WaitUntil([&] { return !meat->Owner().IsActive(); }, 15)) << "and the shark eats it";
}

TEST_F(SharkInTank, AGuestMakesFunOfTheSharkAtTheGlassLookingAtIt) {
    player.PlaceAt({-7.2f, 0, -2.6f}, 300);
    Actor& teaser = GuestWhoOnly("FunOfShark", "fun_of_shark");
    const ActorFunOfSharkState& fun = *teaser.Owner().Find("Activities/Do")->GetComponent<ActorFunOfSharkState>();
    ASSERT_TRUE(player.WaitUntil([&] { return fun.Performances() > 0; }, 20)) << "it comes to the glass";
    EXPECT_LT(Feet(teaser).x, -9.1f);
    EXPECT_LE(fun.Performances(), 3);
    player.PlaceAt(Feet(teaser) + Vec3(1.5f, 0, 1.2f), 230);
    player.LookAt(Feet(teaser) + Vec3(-0.3f, 1.0f, 0));
    player.Wait(1.0f);
    Player::TakePicture("shark_teased");
}

TEST_F(SharkInTank, AMopOrACuePushedIntoItsMouthAlongItMakesItsHeadSwellRoundItAndIsSqueezedThin) {
    Shark& shark = TheShark();
    const SharkHoleCollidersUpdater& hole = *shark.GetComponent<SharkHoleCollidersUpdater>();
    // Each held in the mouth by the foot of its shaft, the rest standing out before the nose.
    const struct {
        SceneObject& stick;
        Quat againstTheShark;
        std::string_view picture;
    } sticks[] = {
        {Get<PickupPooling>().TryGet(PickupTypes::Named("Mop"))->Owner(), FromToRotation(Vector::Up, Vec3(-1, 0, 0)),
         "shark_swells_round_a_mop"},
        {Player::Find("Billiards/Cue1"), AngleAxis(180, Vector::Up), "shark_swells_round_a_cue"},
    };
    for (const auto& [stick, againstTheShark, picture] : sticks) {
        const Ref<RigidBody> body = stick.GetComponent<RigidBody>();
        const SceneObject& shaft = *stick.Find("Shaft");
        const Vec3 foot = shaft.LocalPosition();
        body->SetKinematic(true);
        const auto holdInTheMouth = [&] {
            const Quat along = shark.Owner().Rotation() * againstTheShark;
            body->Teleport({shark.Owner().Find("HoleArea")->Position() - along * foot, along});
        };
        for (int i = 0; i < 30; ++i) {
            holdInTheMouth();
            player.Wait(1.0f / 60);
        }
        EXPECT_TRUE(hole.IsDeformingActive()) << stick.Name();
        EXPECT_LT(shaft.LocalScale().y, 0.9f) << stick.Name() << ": squeezed thin in the mouth";
        EXPECT_EQ(shaft.LocalScale().x, 1) << stick.Name() << ": but as long as ever";
        player.PlaceAt({-9.55f, 0, shark.Owner().Position().z + 0.3f}, 270);
        player.LookAt(shark.Owner().Position());
        for (int i = 0; i < 6; ++i) {
            holdInTheMouth();
            player.Wait(1.0f / 60);
        }
        Player::TakePicture(picture);
        body->SetPosition(shark.Owner().Position() + Vec3(0, 2, 0));
        player.Wait(0.2f);
        EXPECT_FALSE(hole.IsDeformingActive()) << stick.Name() << ": its own shape again once it is out";
        EXPECT_EQ(shaft.LocalScale(), Vector::One) << stick.Name();
    }
}

// Meat that it cannot get at, here because the player holds it by the head at the hatch, it forgets after ten seconds;
// let go, it goes for meat that falls in afresh.
TEST_F(SharkInTank, MeatItCannotReachInTenSecondsIsForgottenAndMeatThatFallsInAfreshItEats) {
    SceneObject& steak = Player::Find("Aquarium/Steak");
    const Ref<RigidBody> body = steak.GetComponent<RigidBody>();
    const DistanceCheckAgent& agent = *steak.GetComponent<DistanceCheckAgent>();
    Shark& shark = TheShark();
    ASSERT_TRUE(TakeItByTheHeadAtTheHatch());
    // At the far end of the tank.
    body->SetPosition({-11.4f, 2.45f, -2.3f});
    body->SetVelocity({});
    ASSERT_TRUE(player.WaitUntil([&] { return Water().Contains(agent); }, 2));
    ASSERT_EQ(Mind().TargetPoint().Get(), &steak) << "it wants it";
    player.Wait(9);
    EXPECT_TRUE(shark.IsGrabbed() && Water().IsContainShark()) << "held in the water all along";
    EXPECT_EQ(Mind().Interests().size(), 1u) << "still wanted after nine seconds";
    EXPECT_GT(Mind().InterestAge(agent), 8.5f);
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().Interests().empty(); }, 1.5f)) << "forgotten at ten";
    EXPECT_NE(Mind().TargetPoint().Get(), &steak);

    // Still held, it leaves the steak floating where it is.
    const Vec3 floating = steak.Position();
    player.Wait(2);
    EXPECT_TRUE(Mind().Interests().empty());
    EXPECT_TRUE(steak.IsActive());
    EXPECT_LT(Distance(steak.Position(), floating), 0.1f) << "the steak floats on, uneaten";
    player.LookAt(steak);
    player.Wait(0.1f);
    Player::TakePicture("shark_forgotten_steak");

    // Let go looking up over it, it swims again. Coming back wholly into the water, as it does when the hand's let-go
    // lifts its head, it takes up whatever is in the water afresh: so the steak is dropped in again all the same. On
    // some evenings the turn of the view itself leaves the head behind, which it would carry into the glass over the
    // hatch, and the hand is empty already: Grab then would take the shark by the jaw again. On others a part of it
    // hangs under the crosshair, and the press would take that part rather than let go: the view goes on up past it.
    const ItemFinderService& finder = Get<ItemFinderService>();
    for (const float back : {-0.3f, 0.0f, 0.3f}) {
        player.LookAt(player.EyePosition() + Vec3(0, 1, back));
        player.Wait(0.1f);
        if (!finder.LookAtItem()) break;
    }
    ASSERT_FALSE(finder.LookAtItem()) << "nothing under the crosshair as the hand lets go";
    if (shark.IsGrabbed()) player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !shark.IsGrabbed(); }, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return Water().IsContainShark() && shark.Rigidbody()->IsKinematic(); }, 3))
        << "swimming again";

    // Fished out and dropped back in, it is meat that has just fallen in, and the shark has it.
    body->SetPosition({-11.4f, 2.45f, -2.3f});
    body->SetVelocity({});
    ASSERT_TRUE(player.WaitUntil([&] { return Mind().TargetPoint().Get() == &steak; }, 2)) << "it goes for it";
    EXPECT_TRUE(player.WaitUntil([&] { return !steak.IsActive(); }, 9)) << "and eats it";
}

}  // namespace
}  // namespace fernwick::test
