#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/TriggerEnterListener.h"
#include "game/core/records/RecordService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/traps/Rake.h"
#include "game/weapons/traps/Trap.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The trap and the rake from by the janitor's door, laid at Walt's feet where he stands talking in the hall.
class FloorTraps : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    FloorTraps() : PlayTest(GetParam(), Crowd::In) {}

    SceneObject& Take(std::string_view name) {
        SceneObject& item = Player::Find(name);
        player.PlaceAt(item.Position() + Vec3(0, 0, -1.0f), 0);
        player.LookAt(item);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        EXPECT_TRUE(held && &held->Owner() == &item) << name << " in the hand";
        return item;
    }

    /// Tosses what the hand holds at the guest's feet from a long step away. From nearer, the toss comes down so
    /// steeply that it may meet the forearm at his side, and bounce off it.
    void Toss(const Actor& guest) {
        player.PlaceAt(Feet(guest) + Vec3(-1.6f, 0, 0), 90);
        player.LookAt(Feet(guest) + Vec3(-0.1f, 0, 0));
        player.Wait(0.1f);
        player.Press(Verb::Throw);
        player.Wait(0.3f);
    }

    /// Stands a step from the trap round a guest's limb and looks at its jaws, from whichever side and at whichever
    /// end of it first shows them to the crosshair. The limb runs through the jaws' middle, so a look at the trap's
    /// middle mostly meets the trouser; a player looks at the jaws that show beside it. False if no look does.
    [[nodiscard]] bool FaceTheJaws(const Trap& trap) {
        const SceneObject& thing = trap.Owner();
        const float floor = player.Position().y;
        for (int side = 0; side < 8; ++side) {
            const float heading = 90 + 45.0f * float(side);
            const Bounds bounds = thing.GetComponent<Collider>()->WorldBounds();
            player.PlaceAt(WithY(bounds.center - Euler(0, heading, 0) * Vector::Forward * 1.1f, floor), heading);
            for (const Vec3& end : {Vec3(), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
                player.LookAt(thing.GetComponent<Collider>()->WorldBounds().center + end * bounds.extents * 0.6f);
                player.Wait(0.05f);
                if (Get<ItemFinderService>().LookAtObject() == &thing) return true;
            }
        }
        return false;
    }
};
INSTANTIATE_TEST_SUITE_P(, FloorTraps, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

TEST_P(FloorTraps, AnArmedTrapDroppedAtAGuestsFeetClampsHisNearestLimbAndHoldsIt) {
    Trap& trap = *Take("Props/Janitor/Trap1").GetComponent<Trap>();
    Actor& walt = Guest("Walt");
    Toss(walt);
    ASSERT_TRUE(player.WaitUntil([&] { return trap.IsConnectedToActor(); }, 2)) << "sprung on Walt";
    EXPECT_EQ(trap.ConnectedActor().Get(), &walt);
    EXPECT_TRUE(Machine(walt).IsState(ActorStates::Knockout)) << "down he goes";
    EXPECT_FALSE(walt.GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the trap's doing, not the player's";
    player.Wait(1.0f);
    // From close by and above, the jaws shut on the limb.
    player.PlaceAt(trap.Owner().Position() + Vec3(-0.9f, 0, 0.35f), 110);
    player.LookAt(trap.Owner().Position());
    player.Wait(0.1f);
    player.TakePicture("gadgets_trap_clamped");
    const Ref<ActorBone> held = trap.ConnectedBone();
    ASSERT_TRUE(held);
    EXPECT_LT(Distance(held->Owner().Position(), trap.Owner().Position()), 0.35f) << "the limb is held at the trap";
    // Held five seconds at most, and let go as soon as he is up.
    player.Wait(2);
    EXPECT_TRUE(trap.IsConnectedToActor() || !Machine(walt).IsState(ActorStates::Knockout)) << "held while he lies";
    EXPECT_TRUE(player.WaitUntil([&] { return !trap.IsConnectedToActor(); }, 2)) << "five seconds at most";
}

TEST_P(FloorTraps, ASecondGuestWalksThroughTheTrapWhileItHoldsTheFirst) {
    // The lawyer comes over to stand a step north of Walt first.
    Actor& walt = Guest("Walt");
    Actor& lawyer = Guest("Lawyer");
    const auto locomotion = lawyer.GetModule<LocomotionAnimatorModule>();
    SceneObject& start = SceneObject::Create("LawyerStart");
    start.SetWorldPose({Feet(walt) + Vec3(-0.1f, 0, 1.3f), Euler(0, 180, 0)});
    RoutineHandle walk =
        locomotion->MoveTo(start, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    ASSERT_TRUE(player.WaitUntil([&] { return !walk.IsRunning(); }, 30)) << "the lawyer at his start";

    Trap& trap = *Take("Props/Janitor/Trap1").GetComponent<Trap>();
    Toss(walt);
    ASSERT_TRUE(player.WaitUntil([&] { return trap.IsConnectedToActor(); }, 2)) << "sprung on Walt";
    // The player steps back behind the lawyer, out of his sight, where he has nobody to pass a remark to, and
    // watches, which keeps the trap awake.
    player.PlaceAt(Feet(walt) + Vec3(0, 0, 4.5f), 180);
    // Once the trap is ready again, the lawyer walks straight across it, while it still holds Walt. The others steer
    // 0.6 m clear of Walt's feet, as round anybody who stands, so the lawyer is put beside the trap on its far side
    // from them, to cross it a little off its middle, near enough for his 0.25 m round to reach into it. Where that
    // line runs into the walkable ground's margin round the table by Walt, and the trap may lie within it, he walks
    // up to the trap instead, as far as the ground lets him.
    ASSERT_TRUE(player.WaitUntil([&] { return !trap.IsInHitProcess(); }, 2.5f));
    ASSERT_TRUE(trap.IsConnectedToActor()) << "Walt still held";
    const Vec3 at = WithY(trap.Owner().Position(), 0);
    const Vec3 off = Flat(at - Feet(walt));
    const Vec3 out = Normalized(off);
    Vec3 across(-out.z, 0, out.x);
    if (Dot(Flat(Feet(lawyer) - at), across) > 0) across = -across;
    const Vec3 line = at + out * Clamp(0.62f - Length(off), 0.05f, 0.3f);
    // Nobody else stands or walks by his way. On evening 90 Iggy, walking past, stopped to pass a remark to the player
    // 0.58 m from the trap's middle, where the lawyer was sent, and the lawyer stopped beside him a metre short of it,
    // as a walker does who finds his spot taken. Whoever is within reach of the way is stopped and put a stride aside,
    // on free floor, as a player would ask him to make way.
    const auto clearTheWay = [&](Vec3 from, Vec3 to) {
        constexpr float Reach = 0.9f, Stride = 1.2f;
        from = Flat(from);
        const float length = Length(Flat(to) - from);
        const Vec3 along = Normalized(Flat(to) - from);
        const auto nearestOnTheWay = [&](Vec3 point) {
            return from + along * Clamp(Dot(Flat(point) - from, along), 0.0f, length);
        };
        for (const Ref<Actor>& other : FindComponents<Actor>()) {
            const Ref<StateMachineModule> machine = other->TryGetModule<StateMachineModule>();
            if (other.Get() == &walt || other.Get() == &lawyer || !machine || machine->IsState(ActorStates::Knockout))
                continue;
            const Vec3 feet = Flat(Feet(*other));
            const Vec3 nearest = nearestOnTheWay(feet);
            if (Distance(feet, nearest) >= Reach) continue;
            const Vec3 aside =
                Distance(feet, nearest) > 1e-3f ? Normalized(feet - nearest) : Vec3(along.z, 0, -along.x);
            const Ref<LocomotionAnimatorModule> walking = other->TryGetModule<LocomotionAnimatorModule>();
            if (walking && walking->IsBusy()) walking->Stop();
            for (const float sign : {1.0f, -1.0f}) {
                const std::optional<NavPoint> ground =
                    Navigation::Nearest(nearest + aside * sign * Stride, {.maxDistance = 1});
                if (!ground || FlatDistance(ground->position, nearestOnTheWay(ground->position)) < Reach) continue;
                static_cast<void>(PutAt(*other, ground->position, other->Owner().Rotation()));
                break;
            }
        }
    };
    clearTheWay(line - across, line + across * 1.2f);
    lawyer.MoveableTransform().SetPosition(line - across);
    lawyer.MoveableTransform().SetRotation(LookRotation(across));
    player.Wait(0.1f);
    // Set down, he may yet shuffle a little (a tenth of a metre on evening 77, which took his way past the trap's
    // edge): the way runs on from where he stands through the line's point.
    const Vec3 way = Length(Flat(line - Feet(lawyer))) > 0.3f ? Normalized(Flat(line - Feet(lawyer))) : across;
    SceneObject& goal = SceneObject::Create("LawyerGoal");
    goal.SetWorldPose({line + way * 1.2f, LookRotation(way)});
    const NavPath path = Navigation::FindPath(Feet(lawyer), goal.Position());
    if (path.points.size() != 2 || Distance(Flat(path.points.back()), goal.Position()) > 0.05f) goal.SetPosition(at);
    bool steppedIn = false;
    Event<Collider&>& entered = trap.Owner().Find("Zone")->GetComponent<TriggerEnterListener>()->TriggerEntered;
    entered.Add(&goal, [&](Collider& other) {
        steppedIn |= other.Owner().IsChildOf(lawyer.Owner()) && trap.ConnectedActor().Get() == &walt;
    });
    walk = locomotion->MoveTo(goal, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    const bool crossed = player.WaitUntil([&] { return steppedIn; }, 4);
    if (!crossed) entered.RemoveAll(&goal);
    ASSERT_TRUE(crossed) << "the lawyer never stepped into it";
    // He walks on; the trap keeps Walt, until Walt gets up (and may step into it again himself).
    bool lawyerTaken = false;
    (void)player.WaitUntil(
        [&] {
            lawyerTaken |= trap.ConnectedActor().Get() == &lawyer || Machine(lawyer).IsState(ActorStates::Knockout);
            return false;
        },
        1);
    EXPECT_FALSE(lawyerTaken) << "the trap took the lawyer";
    entered.RemoveAll(&goal);
}

TEST_P(FloorTraps, TakingTheTrapUpLetsTheGuestGo) {
    Trap& trap = *Take("Props/Janitor/Trap1").GetComponent<Trap>();
    Actor& walt = Guest("Walt");
    Toss(walt);
    ASSERT_TRUE(player.WaitUntil([&] { return trap.IsConnectedToActor(); }, 2));
    player.Wait(1);
    ASSERT_TRUE(trap.IsConnectedToActor());
    ASSERT_TRUE(FaceTheJaws(trap)) << "the trap in sight";
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    EXPECT_TRUE(trap.Owner().GetComponent<Pickup>()->CheckIsGrabbed());
    EXPECT_FALSE(trap.IsConnectedToActor()) << "let go when the trap is taken";
}

TEST_P(FloorTraps, TheTrapRoundALegIsWhatTheCrosshairFindsOnItsJaws) {
    Trap& trap = *Take("Props/Janitor/Trap1").GetComponent<Trap>();
    Toss(Guest("Walt"));
    ASSERT_TRUE(player.WaitUntil([&] { return trap.IsConnectedToActor(); }, 2));
    player.Wait(0.5f);
    // Looks round the trap at its middle and its ends. Where the centre ray meets the trap first, with the leg that
    // runs through its jaws a few centimetres beside the ray and hardly nearer, the jaws are drawn over the trouser:
    // the crosshair is on the trap, not on the guest. (A bone well before the trap, beside the ray, may be drawn over
    // it.)
    constexpr float Skin = 0.05f;
    const auto& config = *Get<RecordService>().GetRecord<MobileInteractableFinderConfig>();
    const SceneObject& thing = trap.Owner();
    int onTheJaws = 0;
    for (int side = 0; side < 16 && trap.IsConnectedToActor(); ++side) {
        const float heading = 90 + 22.5f * float(side);
        const Bounds bounds = thing.GetComponent<Collider>()->WorldBounds();
        player.PlaceAt(Flat(bounds.center) - Euler(0, heading, 0) * Vector::Forward * 1.1f, heading);
        for (const Vec3& end : {Vec3(), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
            player.LookAt(thing.GetComponent<Collider>()->WorldBounds().center + end * bounds.extents * 0.6f);
            player.Wait(0.05f);
            const Ray ray = Get<PlayerCamera>().ScreenCenterToRay();
            const std::optional<RaycastHit> hit = Physics::Raycast(ray, config.maxDistance, config.gripLayerMask);
            if (!hit || &hit->collider->Owner() != &thing) continue;
            std::array<RaycastHit, 16> near;
            const int count = Physics::SphereCastAll(ray, Skin, near, hit->distance, config.bodyLayerMask);
            bool beside = false, wellBefore = false;
            for (const RaycastHit& bone : std::span(near).first(count)) {
                const float ahead = hit->distance - Dot(bone.point - ray.origin, ray.direction);
                beside |= bone.distance > 0 && ahead > 0;
                wellBefore |= ahead >= Skin;
            }
            if (!beside || wellBefore) continue;
            ++onTheJaws;
            EXPECT_EQ(Get<ItemFinderService>().LookAtObject(), &thing) << "from side " << side;
        }
    }
    EXPECT_GT(onTheJaws, 0) << "no look met the jaws with his leg beside the line of sight";
}

TEST_P(FloorTraps, ARakeLetGoLiesTeethDownAndStrikesAGuestWhoStepsOnIt) {
    Rake& rake = *Take("Props/Janitor/Rake1").GetComponent<Rake>();
    EXPECT_FALSE(rake.IsArmed()) << "not in the hand";
    // Let go over bare floor in the janitor's room, clear of whatever its teeth ahead or its handle behind could rest
    // on: a heap of litter lies by its middle on some evenings, and a rake that lands on a cup, a wrapper or the
    // reward cases' lever may roll over onto its back or stay propped up.
    const auto bare = [&](Vec3 spot) {
        std::array<Ref<Collider>, 16> found;
        const Bounds footprint = Bounds::FromMinMax(spot + Vec3(-0.9f, 0.0f, -0.4f), spot + Vec3(0.9f, 0.9f, 0.4f));
        const int count = Physics::OverlapBounds(footprint, found, {LayerMask::Everything, Triggers::Ignore});
        return std::ranges::none_of(std::span(found).first(count), [&](const Ref<Collider>& collider) {
            const std::string path = collider->Owner().Path();
            return !path.starts_with("Player") && !path.starts_with(rake.Owner().Path());
        });
    };
    const std::array spots{Vec3(8.0f, 0, -10.6f), Vec3(6.6f, 0, -12.4f), Vec3(9.6f, 0, -12.4f),
                           Vec3(6.4f, 0, -9.4f),  Vec3(7.6f, 0, -12.0f), Vec3(8.4f, 0, -9.4f)};
    const auto spot = std::ranges::find_if(spots, bare);
    ASSERT_NE(spot, spots.end()) << "no bare floor to lay it on";
    player.PlaceAt(*spot, 270);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return rake.IsArmed(); }, 2)) << "let go, it lies teeth down";

    // Laid across Walt's toes where he stands talking.
    Actor& walt = Guest("Walt");
    const Vec3 toes = Feet(walt) + Vec3(0, 0.02f, 0.3f);
    Rake& laid = *Spawn(fmt::format(R"({{"prefab": "prefabs/weapons/rake", "position": [{}, {}, {}],
                                         "rotation": [90, 90, 0]}})",
                                    toes.x, toes.y, toes.z))
                      .GetComponent<Rake>();
    ASSERT_TRUE(player.WaitUntil([&] { return laid.IsInHitProcess(); }, 1)) << "stepped on";
    const float stepped = Time::Now();
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.5f)) << "whack";
    EXPECT_NEAR(Time::Now() - stepped, 0.27f, 0.04f) << "a moment after he stepped on it";
    EXPECT_TRUE(walt.GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the player's doing";
    player.PlaceAt(Feet(walt) + Vec3(-1.8f, 0, 1.2f), 125);
    player.LookAt(Feet(walt) + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.TakePicture("gadgets_rake_whack");
    player.Wait(2.5f);
    EXPECT_FALSE(laid.IsInHitProcess()) << "ready again two seconds on";
}

}  // namespace
}  // namespace fernwick::test
