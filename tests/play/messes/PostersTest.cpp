#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/Bitmap.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"
#include "play/support/Buttons.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The poster on the entrance's east wall between the hall and the guard's screens, put up whatever the evening drew;
/// the wall runs along z at x = 1.9 and faces west.
class Posters : public PlayTest {
protected:
    Posters() {
        player.Wait(0.6f);
        poster = Player::Find("Posters/Entrance/Poster3").GetComponent<Poster>();
        Get<PostersLogic>().SpawnPoster(*poster);
        // Its neighbours by the way into the hall, whatever the evening drew, are out of the way.
        for (const char* other : {"Posters/Entrance/Poster1", "Posters/Entrance/Poster2"})
            Player::Find(other).SetActive(false);
        poster->OnDisconnect.Add([this](Poster&) { ++disconnects; });
        for (const char* name : {"Top", "Middle", "Bottom", "Top/Nail", "Top/NailIn"})
            parts[name] = poster->Owner().Find(name);
        player.Wait(0.1f);
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::PosterRemove); }
    /// Found once: a strip in the hand is the hand's child.
    SceneObject& Strip(const std::string& name) const { return *parts.at(name); }
    SceneObject& Nail() const { return Strip("Top/Nail"); }
    bool AllStill() const {
        return std::ranges::all_of(poster->Pickups(),
                                   [](const Ref<Pickup>& pickup) { return pickup->RigidbodyRoot()->IsKinematic(); });
    }

    /// From a step before the wall it hangs on, by one of its strips.
    void TakeDown(const char* strip = "Middle") {
        const Vec3 out = poster->Owner().Forward();
        player.PlaceAt(Flat(poster->Owner().Position() + out * 1.1f), std::atan2(-out.x, -out.z) * 180 / Pi);
        player.LookAt(Strip(strip));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return poster->IsGrabbed(); }, 1.5f));
        player.Wait(0.2f);
    }
    /// Walks up to the entrance's south wall by the street door, which faces north at z = -10.9, a step at a time,
    /// until the markers show that the poster in the hand would be nailed to it.
    bool BringToWall(float x) {
        const SceneObject& marker = Player::Find("Posters/AimTarget");
        for (float z = -9.9f; z > -10.7f; z -= 0.05f) {
            player.PlaceAt({x, 0, z}, 180);
            player.LookAt({x, 1.4f, -10.9f});
            player.Wait(0.05f);
            if (poster->HasConnectTarget() && marker.Position().z < -10.85f) return true;
        }
        return false;
    }

    Ref<Poster> poster;
    std::map<std::string, Ref<SceneObject>> parts;
    int disconnects = 0;
};

TEST_F(Posters, TornDownItPaysHangsFromTheHandAndIsNailedUpOnAWall) {
    ASSERT_TRUE(poster->IsConnected());
    ASSERT_TRUE(Nail().IsActive());
    EXPECT_TRUE(AllStill());
    const Vec3 hung = Strip("Bottom").Position();
    player.PlaceAt({0.4f, 0, -8.62f}, 90);
    player.LookAt(poster->Owner());
    player.Wait(0.2f);
    Player::TakePicture("poster_up");

    TakeDown();
    EXPECT_FALSE(poster->IsConnected());
    EXPECT_FALSE(Nail().IsActive()) << "the nail popped out";
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(Paid(), 1);
    // The strips that the hand does not hold swing below the one that it does.
    player.Turn({0, 0});
    player.Wait(0.8f);
    EXPECT_FALSE(Strip("Bottom").GetComponent<RigidBody>()->IsKinematic());
    EXPECT_LT(Strip("Bottom").Position().y, Strip("Top").Position().y - 0.2f);
    EXPECT_GT(Distance(Strip("Bottom").Position(), hung), 0.1f);
    Player::TakePicture("poster_in_hand");

    ASSERT_TRUE(BringToWall(1.7f));
    const float letGo = Strip("Middle").Position().x;
    player.Press(Verb::Grab);
    player.Wait(0.05f);
    EXPECT_TRUE(poster->IsConnected());
    EXPECT_TRUE(Nail().IsActive());
    EXPECT_GT(Distance(Nail().LocalPosition(), Strip("Top/NailIn").LocalPosition()), 0.002f) << "still going in";
    player.Wait(0.3f);
    EXPECT_LT(Distance(Nail().LocalPosition(), Strip("Top/NailIn").LocalPosition()), 0.0005f) << "driven home";
    player.Wait(0.5f);
    EXPECT_TRUE(AllStill());
    // Flat on the other wall, on its near side, with the strip in the hand where it was let go, its picture out.
    EXPECT_NEAR(poster->Owner().Position().z, -10.9f, 0.01f);
    EXPECT_GT(Dot(poster->Owner().Forward(), Vec3(0, 0, 1)), 0.99f);
    EXPECT_NEAR(Strip("Bottom").Position().z, -10.9f, 0.01f);
    EXPECT_NEAR(Strip("Middle").Position().x, letGo, 0.02f);
    player.PlaceAt({1.4f, 0, -9.7f}, 180);
    player.LookAt(poster->Owner());
    player.Wait(0.2f);
    Player::TakePicture("poster_nailed_again");
    EXPECT_EQ(Paid(), 1) << "nailing up pays nothing";

    // Up again, it comes down again, and pays again.
    TakeDown();
    EXPECT_EQ(Paid(), 2);
    EXPECT_EQ(disconnects, 2);
}

// Walked up to a wall, the markers show where it would go and by which strip as soon as they come up: beside the
// crosshair, over the paper in the hand that stands between the eyes and the wall, and clear of the buttons.
TEST_F(Posters, CarriedUpToAWallItsMarkersShowInSightClearOfTheButtons) {
    TakeDown();
    const SceneObject& target = Player::Find("Posters/AimTarget");
    const SceneObject& pickup = Player::Find("Posters/AimPickup");
    player.Steer({0, 0.5f});
    ASSERT_TRUE(player.WaitUntil([&] { return poster->HasConnectTarget(); }, 3)) << "the markers come up";
    player.Steer({0, 0});
    player.Wait(0.1f);
    ASSERT_TRUE(poster->HasConnectTarget());
    const Bitmap picture = Player::TakePicture("poster_markers");
    const Vec2 size = Vec2(picture.width, picture.height);
    for (const SceneObject* marker : {&target, &pickup}) {
        SCOPED_TRACE(marker->Name());
        const Vec3 at = Camera::Main()->WorldToScreenPoint(marker->Position());
        EXPECT_GT(at.z, 0) << "before the eyes";
        EXPECT_TRUE(Rect::FromMinMax(size * 0.1f, size * 0.9f).Contains(Vec2(at))) << "well on the screen";
        EXPECT_EQ(ButtonsOver(Rect::FromCenterSize(Vec2(at), {24, 24})), std::vector<std::string>());
    }
    // The spot on the wall is behind the strip in the hand, and shows through it.
    const Vec3 at = Camera::Main()->WorldToScreenPoint(target.Position());
    const Vec3 shown = picture.Pixel(int(at.x), int(at.y)).Rgb();
    EXPECT_LT(Distance(shown, Vec3(0.49f, 1, 0.7f)), 0.2f)
        << "the target's green, not " << shown.x << ", " << shown.y << ", " << shown.z;
}

// Walked right into the wall, not just up to it, the hands are drawn back from it towards the eyes, and the strip in
// the hand with its markers stays where it was in the picture rather than sliding down under the buttons in the corner.
TEST_F(Posters, WalkedRightIntoAWallTheStripInTheHandStaysWhereItWasInThePicture) {
    TakeDown();
    const Camera& camera = *Camera::Main();
    const auto onScreen = [&](const SceneObject& object) { return Vec2(camera.WorldToScreenPoint(object.Position())); };
    player.PlaceAt({1.3f, 0, -9.6f}, 180);
    player.Turn({0, -player.Gaze().y});
    player.Wait(0.6f);
    const Vec2 inTheOpen = onScreen(Strip("Middle"));

    player.Steer({0, 1});
    player.Wait(1.5f);
    player.Steer({0, 0});
    player.Wait(0.3f);
    ASSERT_LT(player.Position().z, -10.4f) << "up against the wall";
    ASSERT_TRUE(poster->HasConnectTarget());
    const Vec2 againstTheWall = onScreen(Strip("Middle"));
    Player::TakePicture("poster_against_the_wall");
    EXPECT_LT(Distance(againstTheWall, inTheOpen), 0.03f * camera.PixelSize().y)
        << "from " << inTheOpen.x << ", " << inTheOpen.y << " to " << againstTheWall.x << ", " << againstTheWall.y;
    for (const char* name : {"Posters/AimTarget", "Posters/AimPickup"}) {
        const Vec2 at = onScreen(Player::Find(name));
        EXPECT_EQ(ButtonsOver(Rect::FromCenterSize(at, {24, 24})), std::vector<std::string>()) << name;
    }
}

// As a player puts it back: taken by any of its strips, which the hand then holds itself, straight up to a bare wall
// (the entrance's south wall by the street door, where the guard stands when the crowd is in), looking squarely at it,
// where the hands are drawn back from the wall the furthest, and let go.
TEST_F(Posters, WalkedUpToAWallLookedAtSquarelyItIsNailedThere) {
    for (const char* held : {"Middle", "Top", "Bottom"}) {
        SCOPED_TRACE(held);
        if (poster->IsConnected()) TakeDown(held);
        ASSERT_TRUE(poster->IsGrabbed());
        player.PlaceAt({1.3f, 0, -10}, 180);
        player.Turn({0, -player.Gaze().y});
        player.Steer({0, 1});
        player.Wait(1.5f);
        player.Steer({0, 0});
        player.Wait(0.2f);
        EXPECT_LT(player.Position().z, -10.4f) << "up against the wall";
        EXPECT_TRUE(poster->HasConnectTarget()) << "the markers show where it would go";
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        EXPECT_TRUE(poster->IsConnected());
        EXPECT_NEAR(poster->Owner().Position().z, -10.9f, 0.01f) << "on the near side of the wall";
        EXPECT_GT(poster->Owner().Forward().z, 0.99f) << "its picture out";
        player.Wait(0.6f);
    }
}

// The entrance's west wall carries two framed signs by the corridor, centred 1.95 m up at z = -8.78 and -9.82, their
// faces 0.04 m out from the wall at x = -1.9. Carried up to the one by the corner and let go, the poster is nailed on
// the sign's face, not on the wall behind it, half hidden.
TEST_F(Posters, LetGoAtAWallSignItIsNailedOnTheSignsFace) {
    TakeDown();
    for (float x = -0.6f; x > -1.6f && !poster->IsConnected(); x -= 0.05f) {
        player.PlaceAt({x, 0, -9.82f}, 270);
        player.LookAt({-1.9f, 1.95f, -9.82f});
        player.Wait(0.05f);
        if (!poster->HasConnectTarget()) continue;
        player.Press(Verb::Grab);
        player.Wait(0.1f);
    }
    ASSERT_TRUE(poster->IsConnected());
    player.Wait(0.5f);
    EXPECT_NEAR(poster->Owner().Position().z, -9.82f, 0.45f) << "on the sign";
    EXPECT_GT(poster->Owner().Position().x, -1.87f) << "on its face, not behind it";
    EXPECT_GT(poster->Owner().Forward().x, 0.99f) << "its picture faces the entrance";
    player.PlaceAt({-0.4f, 0, -9.6f}, 270);
    player.LookAt(poster->Owner());
    player.Wait(0.2f);
    Player::TakePicture("poster_on_a_wall_sign");
}

// Held up to a column standing out in the room, as to a fern's pot or a pipe, it finds no wall there: the markers do
// not come up, and let go it falls rather than being nailed round the column.
TEST_F(Posters, HeldUpToARoundColumnItIsNotNailedToIt) {
    TakeDown();
    Spawn(R"({"position": [0.6, 1.1, -9.8], "components": {"CylinderCollider": {"radius": 0.15, "height": 2.2}}})");
    bool found = false;
    for (float z = -8.6f; z > -9.5f && !found; z -= 0.05f) {
        player.PlaceAt({0.6f, 0, z}, 180);
        player.LookAt({0.6f, 1.4f, -9.8f});
        player.Wait(0.05f);
        found = poster->HasConnectTarget();
    }
    EXPECT_FALSE(found) << "the markers show a place on the column, at " << player.Position().z;
    Player::TakePicture("poster_at_a_column");
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_FALSE(poster->IsConnected());
}

TEST_F(Posters, LetGoInTheOpenItFallsToTheFloorAndStaysDown) {
    TakeDown();
    player.PlaceAt({0, 0, -9.4f}, 0);
    player.LookAt({0, 1.2f, -7});
    player.Wait(0.3f);
    ASSERT_FALSE(poster->HasConnectTarget());
    player.Press(Verb::Grab);
    player.Wait(2);
    EXPECT_FALSE(poster->IsGrabbed());
    EXPECT_FALSE(poster->IsConnected());
    for (const char* strip : {"Top", "Middle", "Bottom"}) EXPECT_LT(Strip(strip).Position().y, 0.15f) << strip;
    player.LookAt(Strip("Middle").Position());
    player.Wait(0.1f);
    Player::TakePicture("poster_on_the_floor");
    EXPECT_EQ(Paid(), 1);
}

// Every place where a poster hangs: flat on a wall, none of it over a doorway, a window or a fixture, with nothing
// before it that would keep the hand off it, in a zone whose owner shows its posters, and no burning bin under it.
class PosterPlaces : public PlayTest {
protected:
    PosterPlaces() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(PosterPlaces, EachHangsFlatOnABareWallInReachInAZoneThatShowsIt) {
    const PostersLogic& logic = Get<PostersLogic>();
    size_t kept = 0;
    for (const PosterByArea& area : logic.PostersByAreas()) {
        EXPECT_GT(area.All().size(), 0u) << area.Zone().Name();
        kept += area.All().size();
    }
    EXPECT_EQ(kept, logic.Posters().size()) << "each in one zone";
    const QueryFilter walls(LayerMask::Of({"Default"}), Triggers::Ignore);
    for (const Ref<Poster>& poster : logic.Posters()) {
        const SceneObject& place = poster->Owner();
        const std::string name = place.Parent()->Name() + "/" + place.Name();
        const Vec3 out = place.Forward();
        for (const Ref<Pickup>& strip : poster->Pickups()) {
            const auto& box = *strip->GetComponent<BoxCollider>();
            for (const float x : {-0.5f, 0.5f}) {
                for (const float y : {-0.5f, 0.5f}) {
                    const Vec3 corner = strip->Owner().TransformPoint(box.Size() * Vec3(x, y, 0));
                    const std::optional<RaycastHit> wall = Physics::Raycast({corner + out * 0.3f, -out}, 0.35f, walls);
                    ASSERT_TRUE(wall) << name << " hangs over nothing at " << corner.x << ", " << corner.y << ", "
                                      << corner.z;
                    EXPECT_NEAR(wall->distance, 0.3f, 0.02f)
                        << name << " is not on the wall at " << corner.x << ", " << corner.y << ", " << corner.z;
                }
            }
            const Vec3 middle = strip->Owner().Position();
            EXPECT_FALSE(Physics::Linecast(middle + out * 0.05f, middle + out * 0.9f, walls))
                << name << " has something before it";
        }
        // Nor does the guard stand at his post before it, between the player and the paper.
        EXPECT_GT(FlatDistance(Player::Find("Guests/Guard").Position(), place.Position() + out * 0.5f), 0.6f)
            << name << " has the guard standing before it";
        for (const char* bin : {"Props/Restroom/Bin1", "Props/Restroom/Bin2"}) {
            EXPECT_GT(Length(Flat(Player::Find(bin).Position() - place.Position())), 1) << name << " hangs over a bin";
        }
    }
}

/// The club's posters, put up whatever the evening drew, with nobody in but the player.
class PosterSpots : public PlayTest {
protected:
    /// Torn down from a step before its wall, the poster is put back where it hung by walking straight up to the
    /// wall, looking at the spot as a player would, and letting go: nothing on the floor before a spot keeps the hand
    /// off the wall.
    void NailBackByWalkingUpTo(Poster& poster, float from = 0.5f) {
        PostersLogic& logic = Get<PostersLogic>();
        SceneObject& place = poster.Owner();
        const std::string name = fmt::format("{}/{}", place.Parent()->Name(), place.Name());
        SCOPED_TRACE(name);
        logic.SpawnPoster(poster);
        player.Wait(0.1f);
        const Vec3 spot = place.Position();
        const Vec3 aim = place.Find("Middle")->Position();
        const Vec3 out = place.Forward();
        const float heading = std::atan2(-out.x, -out.z) * 180 / Pi;
        player.PlaceAt(Flat(spot + out * from), heading);
        player.LookAt(aim);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return poster.IsGrabbed(); }, 1.5f)) << "torn down from where he stands";
        EXPECT_FALSE(poster.IsConnected());
        player.Steer({0, 1});
        for (int step = 0; step < 15 + static_cast<int>(from * 10); ++step) {
            player.LookAt(aim);
            player.Wait(0.1f);
        }
        player.Steer({0, 0});
        player.Wait(0.2f);
        const float eye = player.EyePosition().y;
        EXPECT_TRUE(poster.HasConnectTarget())
            << "the markers show where it would go, at " << Dot(player.Position() - spot, out) << " m from the wall";
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        EXPECT_TRUE(poster.IsConnected());
        EXPECT_NEAR(Dot(place.Position() - spot, out), 0, 0.01f) << "on the near side of its own wall";
        EXPECT_GT(Dot(place.Forward(), out), 0.99f) << "its picture out";
        EXPECT_LT(FlatDistance(place.Position(), spot), 0.3f) << "where it hung";
        // As high as it hung, or as the eyes where it hung higher than they reach.
        EXPECT_GT(place.Position().y, std::min(spot.y, eye) - 0.1f) << "nailed lower than it hung";
        player.PlaceAt(Flat(spot + out * 0.7f), heading);
        player.LookAt(place);
        player.Wait(0.6f);
        Player::TakePicture(fmt::format("poster_back_{}_{}", place.Parent()->Name(), place.Name()));
    }
};

// The guard's desk leaves no more than a step before the one by his screens.
TEST_F(PosterSpots, EachOfTheEntrancesTornDownIsNailedBackOnItsOwnSpotByWalkingStraightUpToIt) {
    player.Wait(0.6f);
    for (const Ref<Poster>& poster : Get<PostersLogic>().Posters()) {
        if (poster->Owner().Parent()->Name() == "Entrance") NailBackByWalkingUpTo(*poster);
    }
}

// Over the tool rack by the boiler, come to from the middle of the room past the upright vacuum: the rack keeps the
// player 0.7 m out, and the hand still reaches the wall above it.
TEST_F(PosterSpots, TheJanitorsOverTheRackTornDownIsNailedBackByWalkingUpToItFromTheRoom) {
    player.Wait(0.6f);
    NailBackByWalkingUpTo(*Player::Find("Posters/JanitorRoom/Poster3").GetComponent<Poster>(), 1.6f);
}

// The rooms' other spots on walls with room either side of the paper, each walked up to from a step before it.
TEST_F(PosterSpots, EachOfTheRoomsTornDownIsNailedBackOnItsOwnSpotByWalkingStraightUpToIt) {
    player.Wait(0.6f);
    for (const char* spot : {"Hall/Poster1", "Hall/Poster2", "Hall/Poster3", "Hall/Poster4", "Restroom/Poster1",
                             "Restroom/Poster2", "Restroom/Poster3", "SmokingRoom/Poster1", "SmokingRoom/Poster2",
                             "SmokingRoom/Poster3", "GamesRoom/Poster1", "GamesRoom/Poster2", "GamesRoom/Poster3",
                             "GamesRoom/Poster4", "JanitorRoom/Poster1", "JanitorRoom/Poster2"}) {
        NailBackByWalkingUpTo(*Player::Find(fmt::format("Posters/{}", spot)).GetComponent<Poster>());
    }
}

/// The smoking room's poster on its north wall by the west corner, which faces south at z = -4.1, and the lighter on
/// the room's table.
class BurningPosters : public PlayTest {
protected:
    BurningPosters() {
        player.Wait(0.6f);
        poster = Player::Find("Posters/SmokingRoom/Poster3").GetComponent<Poster>();
        Get<PostersLogic>().SpawnPoster(*poster);
        poster->OnDisconnect.Add([this](Poster&) { ++disconnects; });
        player.Wait(0.1f);
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::PosterRemove); }
    MeshRenderer& Strip(std::string_view name) const {
        return *poster->Owner().Find(name)->GetComponent<MeshRenderer>();
    }
    bool AllShown() const {
        return std::ranges::all_of(std::array{"Top", "Middle", "Bottom"},
                                   [this](const char* name) { return Strip(name).IsEnabled(); });
    }

    /// Takes the lighter and holds its flame to the poster's middle strip, steering it there as it sees it miss.
    bool SetAlight() {
        SceneObject& lighter = Player::Find("Props/Smoking/Lighter1");
        player.PlaceAt({-12.9f, 0, -6.98f}, 270);
        player.LookAt(lighter.Position() + Vec3(0, 0.04f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        if (!held || &held->Owner() != &lighter) return false;

        const SceneObject& flame = *lighter.Find("Flame");
        const Vec3 target = Strip("Middle").Owner().Position();
        player.PlaceAt(Flat(target) + Out() * 0.55f, Heading());
        player.Hold(Verb::Use);
        Vec3 aim = target;
        for (int tries = 0; tries < 30 && !Burning(); ++tries) {
            player.LookAt(aim);
            if (player.WaitUntil([&] { return Burning(); }, 0.1f)) break;
            const Vec3 out = target - flame.Position();
            aim += (out - flame.Forward() * Dot(out, flame.Forward())) * 0.7f;
        }
        player.Release(Verb::Use);
        return Burning();
    }
    bool Burning() const { return poster->GetComponent<DissolvePickupFireAffectable>()->IsFired(); }
    Vec3 Out() const { return Flat(poster->Owner().Forward()); }
    /// Facing the wall it hangs on.
    float Heading() const { return std::atan2(-Out().x, -Out().z) * 180 / Pi; }

    Ref<Poster> poster;
    int disconnects = 0;
};

TEST_F(BurningPosters, ALighterHeldToOneStripBurnsAllThreeAwayPaysAndTheRoomLeftAloneHasItBackWhole) {
    const Asset<Material> own = Strip("Bottom").SharedMaterial(1);
    ASSERT_TRUE(poster->IsConnected());
    ASSERT_TRUE(SetAlight()) << "the lighter's flame reached the poster";
    EXPECT_TRUE(poster->IsConnected()) << "it hangs while it burns";
    for (const char* name : {"Top", "Middle", "Bottom"}) {
        EXPECT_TRUE(Strip(name).IsEnabled()) << name;
        EXPECT_NE(Strip(name).SharedMaterial(1), own) << name << "'s picture burns too";
    }
    player.PlaceAt(Flat(poster->Owner().Position()) + Out() * 1.3f, Heading() + 10);
    player.LookAt(Strip("Middle").Owner());
    player.Wait(0.5f);
    Player::TakePicture("poster_burning");
    EXPECT_EQ(Paid(), 0);

    ASSERT_TRUE(player.WaitUntil([&] { return !poster->IsConnected(); }, 2));
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(Paid(), 1) << "burnt, it is paid as torn down";
    EXPECT_FALSE(AllShown());
    EXPECT_FALSE(poster->Pickups().front()->IsGrabbable());
    EXPECT_EQ(Strip("Bottom").SharedMaterial(1), own) << "its own look kept for later";
    player.Wait(1);
    Player::TakePicture("poster_burnt");

    // Left alone long enough, the room has its poster back, whole and nailed up.
    player.PlaceAt({-6, 0, -2}, 90);
    player.Wait(302);
    EXPECT_TRUE(poster->IsConnected());
    EXPECT_TRUE(AllShown());
    EXPECT_TRUE(poster->Pickups().front()->IsGrabbable());
    EXPECT_NEAR(poster->Owner().Position().y, 1.5f, 0.01f);
    EXPECT_EQ(Paid(), 1);
}

}  // namespace
}  // namespace fernwick::test
