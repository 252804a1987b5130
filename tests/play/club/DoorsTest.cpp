/*
 * Checks the doors between the hall and its side rooms: that they open in time, shut behind
 * whoever passes, block when locked, and keep a room drawn while it can be seen. The helpers turn
 * a room's name into its door and its rendering group, and measure in the door's own space, where
 * positive z is the hall's side. Most tests place or walk a player or a bare guest near a door,
 * wait, and compare the gap between the leaves with the rendering mode. A watcher repeats one such
 * comparison on every frame, to catch faults too brief for a check between steps.
 */
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/club/doors/Door.h"
#include "game/spatial/rendering/RenderingGroupController.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using Mode = RenderingGroupController::ActiveMode;

// Each name completes the scene paths under Doors and RenderingGroups, so it must match the
// objects there. The first test also visits the rooms in this order.
constexpr std::string_view SideRooms[] = {"Janitor", "Restroom", "Smoking", "Games", "Vip", "Kitchen"};

class Doors : public PlayTest {
protected:
    using PlayTest::PlayTest;

    static Door& DoorOf(std::string_view room) {
        return *Player::Find(fmt::format("Doors/{}", room)).GetComponent<Door>();
    }
    static RenderingGroupController& GroupOf(std::string_view room) {
        return *Player::Find(fmt::format("RenderingGroups/{}", room)).GetComponent<RenderingGroupController>();
    }
    /// So many metres from the door on the hall's side; negative is in the room.
    static Vec3 Before(std::string_view room, float metres) {
        return DoorOf(room).Owner().TransformPoint({0, 0, metres});
    }
    /// Between the inner edges of the leaves, which slide into the wall or, as drapes, bunch up at the jambs.
    static float GapOf(std::string_view room) {
        // Measured in the door's space, so the result does not depend on which way the door faces.
        // With the left leaf's inner edge at 0.7 and the right one's at -0.7 the gap is 1.4;
        // leaves that overlap give 0 and not a negative width.
        const SceneObject& door = DoorOf(room).Owner();
        const auto across = [&](std::string_view leaf) {
            const Bounds bounds = door.Find(leaf)->GetComponent<Renderer>()->WorldBounds();
            float low = Infinity, high = -Infinity;
            // All eight corners are taken across, because turning a box into another space can
            // make any of them the outermost.
            for (int corner = 0; corner < 8; ++corner) {
                const float x = door.InverseTransformPoint(bounds.Corner(corner)).x;
                low = Min(low, x);
                high = Max(high, x);
            }
            return std::pair(low, high);
        };
        return Max(0.0f, across("Leaves/Left").first - across("Leaves/Right").second);
    }
    // A bare object with just the distance agent a door reacts to. It has no way to walk, so tests
    // move it by setting its position.
    static SceneObject& NewGuestAt(Vec3 place) {
        SceneObject& guest = Spawn(R"({"components": {"DistanceCheckAgent": {"agentType": "Actor"}}})");
        guest.SetPosition(place);
        return guest;
    }

    /// By the way that a guest would take.
    bool Navigate(Vec3 goal) {
        const NavPath path = Navigation::FindPath(player.Position(), goal);
        // The order matters: the last point is read only for a complete path. The walk then goes
        // corner by corner and stops at the first one the player cannot reach. The goal counts as
        // met within 1 m across the floor, height ignored.
        return path.status == PathStatus::Complete && FlatDistance(path.points.back(), goal) < 1 &&
               std::ranges::all_of(path.points, [this](Vec3 corner) { return player.WalkTo(corner, 0.25f); });
    }
};

/// Looks at every frame as it is about to be drawn.
struct Watcher : Object {
    explicit Watcher(std::function<void()> check) : _check(std::move(check)) {
        // Hooked in at the start of rendering, so the check sees the doors and groups as that
        // frame will show them.
        FrameLoop::Insert(Phase::BeginRender, "Watcher", this, &Watcher::Check);
    }
    void Check() { _check(); }

    std::function<void()> _check;
};

TEST_F(Doors, LetThePlayerIntoEveryRoomAndNeverShowAnUndrawnOne) {
    ASSERT_TRUE(player.WaitUntil([] { return Navigation::GetMesh(); }));
    // A set, so a fault repeated over many frames is reported once. It is declared before the
    // watcher, whose callback writes to it by reference, and so outlives it.
    std::set<std::string> faults;
    const Watcher watcher([&] {
        // The limit leaves room for the stage, whose floor is at 0.38 m.
        if (Abs(player.Position().y) > 0.6f) faults.insert("The player left the floor");
        for (const std::string_view room : SideRooms) {
            // An open door can be looked through from both sides, so the room and the hall must
            // both be fully drawn while the gap is wider than a millimetre.
            const bool drawn = GroupOf(room).Mode() == Mode::Full && GroupOf("Hall").Mode() == Mode::Full;
            if (GapOf(room) > 0.001f && !drawn) faults.insert(fmt::format("A void showed through the {} door", room));
        }
    });

    for (const std::string_view room : SideRooms) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(Navigate(Before(room, 0.8f))) << fmt::format("{}", player.Position());
        ASSERT_TRUE(player.WalkTo(Before(room, -1.2f)));
        EXPECT_GT(GapOf(room), 1.3f);
        // Back out to the hall side, so that the route to the next room starts from the hall.
        ASSERT_TRUE(player.WalkTo(Before(room, 0.8f))) << fmt::format("{}", player.Position());
    }
    EXPECT_TRUE(Navigate({0, 0, -10})) << "the entrance";
    EXPECT_TRUE(Navigate({-10.6f, 0, 2.15f})) << "the keeper's nook";
    EXPECT_TRUE(Navigate({0, 0.38f, 4.9f})) << "the stage";
    EXPECT_EQ(faults, std::set<std::string>());
}

TEST_F(Doors, GuestsCanReachTheMiddleOfEveryRoom) {
    ASSERT_TRUE(player.WaitUntil([] { return Navigation::GetMesh(); }));
    for (const Ref<DistanceCheckArea>& zone : Player::Find("Zones").GetComponentsInChildren<DistanceCheckArea>()) {
        SCOPED_TRACE(zone->Owner().Name());
        const NavPath path = Navigation::FindPath({0, 0, -10}, Flat(zone->Owner().Position()));
        // A partial path is enough for the aquarium, but no path at all is a fault for every zone.
        // The rooms after the skip must be reached completely, with the path ending inside the
        // zone.
        ASSERT_NE(path.status, PathStatus::Failed);
        // The middle of the aquarium is water; its floor is the keeper's nook.
        if (zone->Owner().Name() == "Aquarium") continue;
        EXPECT_EQ(path.status, PathStatus::Complete);
        EXPECT_TRUE(zone->GetWorldBounds().Contains(path.points.back()));
    }
}

TEST_F(Doors, AreClearBeforeThePlayerGetsThereAndShutBehind) {
    player.Wait(1.5f);
    // With the player still in the janitor's room and its door shut, the hall must not be drawn at
    // all.
    EXPECT_EQ(GroupOf("Hall").Mode(), Mode::Off);

    player.Steer({0, 1});
    // The door stands near z -7.8, so at -8.4 the player is still about 0.6 m short of it and the
    // leaves must already be clear.
    ASSERT_TRUE(player.WaitUntil([&] { return player.Position().z > -8.4f; }, 2));
    EXPECT_GT(GapOf("Janitor"), 1.2f);
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/fixtures#door_slide")).empty());
    player.TakePicture("door_open");

    ASSERT_TRUE(player.WalkTo(Vec3(6, 0, -5.4f)));
    ASSERT_TRUE(player.WaitUntil([] { return GroupOf("Janitor").Mode() == Mode::Off; }, 2));
    // Read as soon as the room is switched off: leaves that had not yet met by then would show a
    // gap into an undrawn room.
    EXPECT_NEAR(GapOf("Janitor"), 0, 0.001f);
}

TEST_F(Doors, ARoomIsDrawnOnlyWhileSomebodyHoldsItsDoorOpen) {
    // Counts visible renderers whose centre lies in the room's zone. The zone is shrunk by 0.2 m
    // so that what stands at its edge, such as walls and door leaves, is not counted.
    const auto seenInRestroom = [] {
        const Bounds room = Player::Find("Zones/Restroom").GetComponent<DistanceCheckArea>()->GetWorldBounds();
        return std::ranges::count_if(FindComponents<Renderer>(), [&](const Ref<Renderer>& renderer) {
            return renderer->IsVisible() && room.Padded(-0.2f).Contains(renderer->WorldBounds().center);
        });
    };
    player.PlaceAt({-4.5f, 0, -2.5f}, 180);
    player.Wait(1.5f);
    EXPECT_EQ(seenInRestroom(), 0);

    SceneObject& guest = NewGuestAt(Before("Restroom", -1));
    ASSERT_TRUE(player.WaitUntil([] { return GapOf("Restroom") > 0.001f; }, 1));
    EXPECT_GT(seenInRestroom(), 0);

    player.Wait(2);
    EXPECT_GT(seenInRestroom(), 0);
    // Moving the guest from 1 m to 3 m inside takes it out of the door's reach; the door shuts and
    // the room stops being drawn.
    guest.SetPosition(Before("Restroom", -3));
    player.Wait(1.5f);
    EXPECT_EQ(seenInRestroom(), 0);
}

TEST_F(Doors, ALockedOneStopsThePlayer) {
    // The VIP room's drapes are cloth: there it is the curtain's own collider that stops the player.
    for (const std::string_view room : {"Janitor", "Vip"}) {
        SCOPED_TRACE(room);
        // Takes the player's agent type off the door, so that it stays shut when he walks up to
        // it.
        DoorOf(room).TryRemoveAgent(DistanceCheckAgent::OfPlayer()->AgentType());
        player.PlaceAt(Before(room, -1.5f));
        player.Wait(0.5f);
        EXPECT_FALSE(player.WalkTo(Before(room, 1)));
        // A failed walk alone could also mean that the player got through and stuck beyond, so his
        // side of the door is checked too.
        EXPECT_LT(DoorOf(room).Owner().InverseTransformPoint(player.Position()).z, -0.2f);
    }
}

TEST_F(Doors, TheVipCurtainBlocksItsDoorwayUntilDrawnAndThenOnlyWhereItBunches) {
    const SceneObject& door = DoorOf("Vip").Owner();
    /// What stops a ray through the doorway, so far across from its middle: the name of the body's object. Zones
    /// in the doorway, such as the bead curtain's, stop nothing.
    const auto stopper = [&](float across) -> std::string {
        // A one-metre line at 1.2 m height, from the hall side to the room side. An empty name
        // means that nothing solid was hit.
        const std::optional<RaycastHit> hit =
            Physics::Linecast(door.TransformPoint({across, 1.2f, 0.5f}), door.TransformPoint({across, 1.2f, -0.5f}),
                              {LayerMask::Everything, Triggers::Ignore});
        return hit ? std::string(hit->GetObject()->Name()) : "";
    };
    player.PlaceAt(Before("Vip", 4), 180);
    player.LookAt(door.TransformPoint({0, 1.3f, 0}));
    player.Wait(1);
    for (const float across : {0.0f, 0.4f, -0.69f}) EXPECT_EQ(stopper(across), "Drawn") << across;
    player.TakePicture("vip_curtain_drawn");

    ASSERT_TRUE(player.WalkTo(Before("Vip", 1.2f)));
    ASSERT_TRUE(player.WaitUntil([] { return GapOf("Vip") > 1.3f; }, 1.5f));
    for (const float across : {0.0f, 0.4f, -0.6f}) EXPECT_EQ(stopper(across), "") << across;
    // The open way is clear out to 0.6 m from the middle, and the gathered cloth is solid at 0.69
    // m, so the collider has to change shape and not just switch off.
    for (const float across : {0.69f, -0.69f}) EXPECT_EQ(stopper(across), "Bunched") << across;
    player.TakePicture("vip_curtain_open");

    ASSERT_TRUE(player.WalkTo(Before("Vip", -1.5f)));
    // Passing through is not enough: the player must go well beyond the door before it draws the
    // curtain again.
    ASSERT_TRUE(player.WalkTo(Before("Vip", -4)));
    ASSERT_TRUE(player.WaitUntil([] { return GapOf("Vip") < 0.001f; }, 2));
    EXPECT_EQ(stopper(0), "Drawn");
}

class DoorsByKeys : public Doors {
protected:
    // Passes the input mode on through the constructors that Doors inherits from PlayTest.
    DoorsByKeys() : Doors(InputMode::KeyboardAndMouse) {}
};

// From the hall's floor, W held with the eyes on the door: nothing of the lounge stands in the way, so the player
// walks the straight line through at full pace, and the leaves are clear before he gets there.
TEST_F(DoorsByKeys, TheSmokingRoomsLetAPlayerWalkStraightInFromTheHall) {
    const SceneObject& door = DoorOf("Smoking").Owner();
    const Vec3 middle = Flat(door.Position());
    struct Start {
        float degrees;  // off the door's axis, towards the middle of the hall
        float metres;
    };
    for (const Start start : {Start{15, 3}, Start{15, 4}, Start{25, 4}, Start{40, 3.5f}}) {
        SCOPED_TRACE(fmt::format("{} degrees, {} m", start.degrees, start.metres));
        const float angle = start.degrees * DegToRad;
        // A start of 40 degrees and 3.5 m is about 2.25 m to the side of the door's axis and 2.68
        // m out into the hall.
        const Vec3 from = door.TransformPoint({-std::sin(angle) * start.metres, 0, std::cos(angle) * start.metres});
        player.PlaceAt(from);
        player.LookAt(door.TransformPoint({0, 1.5f, 0}));
        // After the first start the player comes here from inside the room, so the door needs this
        // time to shut again.
        player.Wait(1.5f);
        ASSERT_NEAR(GapOf("Smoking"), 0, 0.001f) << "shut to begin with";
        player.TakePicture(fmt::format("smoking_door_from_the_hall_{}_{}", int(start.degrees), int(start.metres * 10)));

        const Vec3 along = Normalized(middle - Flat(from));
        const auto out = [&] { return door.InverseTransformPoint(player.Position()).z; };
        float offTheLine = 0;
        // Stays at -1 until the first frame in which the player is nearer than 0.4 m. If he never
        // gets there, the check for more than 1.2 m fails.
        float gapOnTheThreshold = -1;
        // Walking time, counted in sixtieths of a second. A 3 m start is allowed (3 + 0.8) / 3 +
        // 0.35, about 1.62 s, to reach 0.8 m inside.
        float seconds = 0;
        player.Steer({0, 1});
        while (out() > -0.8f && seconds < 4) {
            player.Wait(1 / 60.0f);
            seconds += 1 / 60.0f;
            const Vec3 away = Flat(player.Position()) - Flat(from);
            // Removing the part of the movement that lies along the line leaves the sideways
            // distance, and the largest one is kept.
            offTheLine = Max(offTheLine, Length(away - along * Dot(away, along)));
            if (gapOnTheThreshold < 0 && out() < 0.4f) gapOnTheThreshold = GapOf("Smoking");
        }
        player.Steer({0, 0});
        EXPECT_LT(offTheLine, 0.08f) << "turned aside on the way";
        // At 3 m/s, with a little for the first stride.
        EXPECT_LT(seconds, (start.metres + 0.8f) / 3 + 0.35f) << fmt::format("at {}", player.Position());
        EXPECT_GT(gapOnTheThreshold, 1.2f) << "open before the player gets there";
        EXPECT_LT(out(), -0.8f) << "in the smoking room";
    }
    player.TakePicture("smoking_door_walked_through");
}

TEST_F(Doors, TossOutWhatLiesInTheWayAsTheyClose) {
    // Standing 1.5 m inside holds the door open, so the plate can be put down between the leaves.
    player.PlaceAt(Before("Janitor", -1.5f));
    player.Wait(1);
    SceneObject& item = Spawn(R"({"prefab": "prefabs/props/dishes#plate", "position": [7, 0.02, -7.8]})");
    player.Wait(1);
    ASSERT_LT(FlatDistance(item.Position(), Before("Janitor", 0)), 0.3f);

    ASSERT_TRUE(player.WalkTo(Before("Janitor", -3)));
    player.Wait(1.5f);
    // The plate started at z -7.8, so it must have been pushed at least 0.3 m towards the hall.
    EXPECT_GT(item.Position().z, -7.5f);
}

}  // namespace
}  // namespace fernwick::test
