#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/hints/HintLauncherState.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/input/touch/GameUserInterfaceFacade.h"
#include "game/player/input/touch/ITouchButton.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/support/PlayTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

struct Spill final : Component, IHintableTarget {
    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return {0, 0.3f, 0}; }
    IncomeType GetIncomeType() const override { return IncomeType::DirtCleanVomit; }
};

struct Spilling final : Component, IStateHintable {};

/// Something in the world that a finger presses, standing behind a marker.
struct Pressable final : Component, ITouchButton {
    bool Hovering() const override { return false; }
    bool MustHover() const override { return false; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override { ++presses; }
    void OnPressUp() override {}
    void OnDrag(Vec2) override {}
    int presses = 0;
};

/// Twelve spills on the dance floor, each farther north than the last. The real messes are kept out of it.
class Hints : public PlayTest {
protected:
    Hints() {
        player.PlaceAt({0, 0, -2});
        player.Wait(0.6f);
        for (const SceneObject* root : Scenes::Roots()) {
            for (const auto& mess : root->GetComponentsInChildren<IHintableTarget>()) hints.UnregisterHintable(mess);
        }
        for (int i = 0; i < 12; ++i) {
            SceneObject& object = SceneObject::Create(fmt::format("Spill{}", i));
            object.SetPosition({i % 2 ? 0.4f : -0.4f, 1.2f, 0.1f + 0.15f * i});
            spills.push_back(object.AddComponent<Spill>());
        }
    }
    Ref<HintTarget> Ask(int spill, HintType type) {
        return hints.CreateHintFor(HintSpawnData::For(*spills[spill]), true, type);
    }
    /// The spills that have a marker, once the targeter has thought again: 0 to 9, then a and b.
    std::string Marked() {
        player.Wait(0.6f);
        std::string marked;
        for (size_t i = 0; i < spills.size(); ++i) {
            if (spills[i] && hints.IsTargetHinted(spills[i]->Owner())) marked += "0123456789ab"[i];
        }
        return marked;
    }
    /// A guest that is being sick, with its own marker over its head.
    struct Guest {
        SceneObject& object;
        const Spilling& state;
        const HintTarget& marker;
    };
    Guest SpillingGuest() {
        SceneObject& guest = Spawn(R"({"active": false, "components": {"HintLauncherState": {"hintTarget": "Marker"}},
            "children": {"Marker": {"prefab": "prefabs/hud/hint_marker"}}})");
        const Spilling& state = guest.AddComponent<Spilling>();
        guest.SetActive(true);
        return {guest, state, *guest.Find("Marker")->GetComponent<HintTarget>()};
    }
    static bool Shows(const HintTarget& marker, std::string_view part) { return marker.Owner().Find(part)->IsActive(); }
    int Showing(std::string_view part) const {
        const auto markers = hints.GetComponentsInChildren<HintTarget>();
        return static_cast<int>(std::ranges::count_if(markers, [&](auto& marker) { return Shows(*marker, part); }));
    }

    HintTargeter& hints = Get<HintTargeter>();
    std::vector<Ref<Spill>> spills;
};

TEST_F(Hints, TheTenNearestMessesAreMarkedAndAtMostThreeGetArrows) {
    for (const Ref<Spill>& spill : spills) hints.RegisterHintable(spill);
    EXPECT_EQ(Marked(), "0123456789");
    EXPECT_EQ(Showing("**/Badge"), 10);
    player.TakePicture("hints");

    player.Turn({120, 0});
    player.Wait(0.6f);
    EXPECT_EQ(Showing("**/Badge"), 0);
    EXPECT_EQ(Showing("**/Arrow"), 3);
    player.TakePicture("hint_arrows");

    spills[0]->OnCompleteHint();
    spills[1]->Owner().Destroy();
    EXPECT_EQ(Marked(), "23456789ab");
    spills[2]->Owner().SetActive(false);
    EXPECT_EQ(Marked(), "3456789ab");
}

// In the janitor's room, looking at its north wall: one spill in the room, one in the hall beyond the wall, away from
// the doorway. Over the hall's, a badge as bright as the other would read as part of what hangs on the wall.
TEST_F(Hints, ABadgeOverWhatLiesBeyondAWallIsFaint) {
    player.PlaceAt({7, 0, -12.5f});
    spills[0]->Owner().SetPosition({5.5f, 1.2f, -10});
    spills[1]->Owner().SetPosition({9.2f, 1.2f, -6});
    const Ref<HintTarget> inTheRoom = Ask(0, HintType::Task);
    const Ref<HintTarget> beyond = Ask(1, HintType::Task);
    player.LookAt(Vec3(7.3f, 1.2f, -8));
    player.Wait(0.6f);
    ASSERT_TRUE(inTheRoom->IsInScreen() && beyond->IsInScreen());
    const auto alpha = [](const HintTarget& marker) {
        return marker.Owner().Find("**/Badge")->GetComponent<CanvasGroup>()->Alpha();
    };
    EXPECT_EQ(alpha(*inTheRoom), 1);
    EXPECT_LT(alpha(*beyond), 0.5f);
    player.TakePicture("hint_beyond_a_wall");

    // Come into the room, it is as bright as the other; and taken back, it is handed out bright.
    spills[1]->Owner().SetPosition({8.8f, 1.2f, -9});
    player.Wait(0.1f);
    EXPECT_EQ(alpha(*beyond), 1);
    spills[1]->Owner().SetPosition({9.2f, 1.2f, -6});
    player.Wait(0.1f);
    EXPECT_LT(alpha(*beyond), 0.5f);
    hints.ReleaseHint(spills[1]);
    hints.ReleaseHint(spills[0]);
    EXPECT_EQ(alpha(*beyond), 1);
}

// A guest's own badge is not looked at past the walls while it is out of the picture, yet shows as it should in the
// very frame that it comes in: faint when its mess went beyond the wall meanwhile, bright when it came back.
TEST_F(Hints, AGuestsOwnBadgeThatComesIntoThePictureIsFaintBeyondAWallAtOnce) {
    player.PlaceAt({7, 0, -12.5f});
    auto [guest, state, marker] = SpillingGuest();
    const auto alpha = [&] { return marker.Owner().Find("**/Badge")->GetComponent<CanvasGroup>()->Alpha(); };
    const Vec3 wall(7.3f, 1.2f, -8), away(7, 1.2f, -20);
    spills[0]->Owner().SetPosition({8.8f, 1.2f, -9});
    state.OnStateStarted(HintSpawnData::For(*spills[0]));
    player.LookAt(wall);
    player.Wait(0.1f);
    ASSERT_TRUE(Shows(marker, "**/Badge"));
    EXPECT_EQ(alpha(), 1) << "in the room, in plain view";

    for (const bool beyond : {true, false}) {
        player.LookAt(away);
        player.Wait(0.1f);
        spills[0]->Owner().SetPosition(beyond ? Vec3(9.2f, 1.2f, -6) : Vec3(8.8f, 1.2f, -9));
        player.Wait(0.1f);
        player.LookAt(wall);
        if (beyond) {
            EXPECT_LT(alpha(), 0.5f) << "beyond the wall, in the first frame that it is in the picture";
            player.TakePicture("hint_guests_badge_beyond_a_wall");
        } else {
            EXPECT_EQ(alpha(), 1) << "back in the room, in the first frame that it is in the picture";
        }
    }
}

TEST_F(Hints, TaskMarkersGoToTheNearestButStayWithWorkInProgress) {
    const Ref<HintTarget> first = Ask(0, HintType::Task);
    for (int i = 1; i < 7; ++i) Ask(i, HintType::Task);
    EXPECT_EQ(Ask(0, HintType::Task), first);
    EXPECT_EQ(Marked(), "01234");

    first->UpdateProgress(0.5f);
    ASSERT_TRUE(player.WalkTo({0, 0, 2.4f}));
    EXPECT_EQ(Marked().substr(0, 1), "0");
    first->UpdateProgress(1);
    EXPECT_EQ(Marked(), "23456");
    hints.ReleaseHint(spills[6]);
    EXPECT_EQ(Marked(), "12345");
}

TEST_F(Hints, AnArrowSitsOnTheEdgeAndPointsAtItsTargetAndTheBadgeGivesWayUpClose) {
    spills[0]->Owner().SetPosition(player.EyePosition() + Vec3(4, -0.3f, 0));
    const Ref<HintTarget> marker = Ask(0, HintType::Quest);
    RunFrames(2);
    EXPECT_NEAR(Camera::Main()->WorldToViewportPoint(marker->Owner().Position()).x, 0.96f, 0.01f);
    EXPECT_GT(-marker->Owner().Find("**/Arrow")->Up().x, 0.95f);

    player.LookAt(marker->TargetPoint());
    EXPECT_NEAR(marker->Owner().Find("**/Center")->LocalScale().x, 0.4f, 0.02f);
    spills[0]->Owner().SetPosition(player.EyePosition() + Vec3(1.5f, -0.3f, 0));
    player.Wait(0.4f);
    EXPECT_EQ(marker->Owner().Find("**/Center")->LocalScale().x, 0);
    EXPECT_TRUE(Shows(*marker, "**/Close"));
}

// Off to the right and below, where the round buttons of the bottom corner are, by touch and with the keys' labels.
TEST_F(Hints, ArrowsOnTheRightStandClearOfTheButtons) {
    using Hud = GameUserInterfaceFacade;
    const Hud& hud = *FindComponent<Hud>(Inactive::Include);
    std::vector<Rect> buttons;
    for (const auto button :
         {&Hud::UseButton, &Hud::GrabButton, &Hud::HitButton, &Hud::ThrowButton, &Hud::JumpButton}) {
        buttons.push_back(Canvas::ScreenRectOf((hud.*button)().Owner()));
    }
    const Ref<HintTarget> marker = Ask(0, HintType::Quest);
    for (const Vec3& offset : {Vec3(4, -0.3f, 0), Vec3(4, -2, 0.5f), Vec3(2, -3, 1), Vec3(1, -4, 0.2f)}) {
        spills[0]->Owner().SetPosition(player.EyePosition() + offset);
        RunFrames(2);
        const Vec2 arrow(Camera::Main()->WorldToScreenPoint(marker->Owner().Position()));
        // The arrow's disc reaches some 25 pixels from its centre on a screen 720 high.
        const float reach = 25.0f * Camera::Main()->PixelSize().y / 720.0f;
        for (const Rect& button : buttons) {
            const Vec2 nearest = glm::clamp(arrow, button.Min(), button.Max());
            EXPECT_GT(Distance(arrow, nearest), reach) << "arrow at " << arrow.x << ", " << arrow.y << " for "
                                                       << offset.x << ", " << offset.y << ", " << offset.z;
        }
    }
    player.TakePicture("hint_arrow_by_the_buttons");
}

// Up and to the right, behind the player, the arrow would go to the top right corner of the frame, under the counter.
TEST_F(Hints, AnArrowInTheTopRightCornerStandsClearOfTheMoneyCounter) {
    const Rect counter = Canvas::ScreenRectOf(Player::Find("Progress/Money/Counter"));
    const Ref<HintTarget> marker = Ask(0, HintType::Quest);
    for (const Vec3& offset : {Vec3(2.9f, 2, -1), Vec3(2.5f, 2.5f, -1), Vec3(3.5f, 2, -0.5f)}) {
        spills[0]->Owner().SetPosition(player.EyePosition() + offset);
        RunFrames(2);
        ASSERT_FALSE(marker->IsInScreen());
        const Vec2 arrow(Camera::Main()->WorldToScreenPoint(marker->Owner().Position()));
        const float reach = 25.0f * Camera::Main()->PixelSize().y / 720.0f;
        EXPECT_GT(Distance(arrow, counter.ClosestPoint(arrow)), reach)
            << "arrow at " << arrow.x << ", " << arrow.y << " for " << offset.x << ", " << offset.y << ", " << offset.z;
    }
    player.TakePicture("hint_arrow_by_the_counter");
}

TEST_F(Hints, BadgesGiveWayToTheMoneyCounterThatTheyWouldCover) {
    const Camera& camera = *Camera::Main();
    const auto markAt = [&](int spill, Vec2 viewport) {
        spills[spill]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(viewport, 6)) -
                                           spills[spill]->HintOffset());
        return Ask(spill, HintType::Quest);
    };
    // Just below the counter in the top right corner, the ring and its line of text reach up under it.
    const Ref<HintTarget> underCounter = markAt(0, {0.84f, 0.86f});
    const Ref<HintTarget> beside = markAt(1, {0.6f, 0.86f});
    underCounter->UpdateProgress(0.5f);
    player.Wait(0.6f);
    ASSERT_TRUE(underCounter->IsInScreen());
    EXPECT_FALSE(Shows(*underCounter, "**/Badge"));
    EXPECT_TRUE(Shows(*beside, "**/Badge"));
    player.TakePicture("hint_under_the_counter");

    player.Turn({12, 0});
    player.Wait(0.6f);
    EXPECT_TRUE(Shows(*underCounter, "**/Badge"));
}

// Two things lying side by side have their badges meet on the screen, where their texts would run into one another:
// both keep their badges, and the farther one's text gives way to the nearer until they part.
TEST_F(Hints, OfTwoBadgesThatMeetTheFartherOnesTextGivesWayToTheNearer) {
    const Camera& camera = *Camera::Main();
    const auto placeAt = [&](int spill, Vec2 viewport, float depth) {
        spills[spill]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(viewport, depth)) -
                                           spills[spill]->HintOffset());
    };
    placeAt(0, {0.5f, 0.5f}, 6.5f);
    placeAt(1, {0.52f, 0.5f}, 6);
    const Ref<HintTarget> farther = Ask(0, HintType::Auto);
    const Ref<HintTarget> nearer = Ask(1, HintType::Auto);
    for (const Ref<HintTarget>& marker : {farther, nearer}) marker->UpdateProgress(0.5f);
    player.Wait(0.6f);
    ASSERT_TRUE(farther->IsInScreen() && nearer->IsInScreen());
    for (const Ref<HintTarget>& marker : {farther, nearer}) EXPECT_TRUE(Shows(*marker, "**/Badge"));
    EXPECT_TRUE(Shows(*nearer, "**/Badge/Info"));
    EXPECT_FALSE(Shows(*farther, "**/Badge/Info"));
    player.TakePicture("hint_badges_side_by_side");

    placeAt(0, {0.75f, 0.5f}, 6.5f);
    player.Wait(0.6f);
    for (const Ref<HintTarget>& marker : {farther, nearer})
        EXPECT_TRUE(Shows(*marker, "**/Badge/Info")) << "apart, both";
}

// Guests keep their own markers over their messes, and those badges meet the others too: two eaters side by side at
// one table, or the badges of a table far off brought down under the task at hand onto a nearer one. Of all the badges
// that meet, only the nearest shows its text, whoever's marker it is.
TEST_F(Hints, AGuestsOwnBadgeTakesTurnsWithTheOthersForItsText) {
    const Camera& camera = *Camera::Main();
    const auto placeAt = [&](int spill, Vec2 viewport, float depth) {
        spills[spill]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(viewport, depth)) -
                                           spills[spill]->HintOffset());
    };
    auto [first, firstsMeal, firsts] = SpillingGuest();
    auto [second, secondsMeal, seconds] = SpillingGuest();
    const Ref<HintTarget> pools = Ask(2, HintType::Auto);
    ASSERT_TRUE(pools);
    firstsMeal.OnStateStarted(HintSpawnData::For(*spills[0]));
    secondsMeal.OnStateStarted(HintSpawnData::For(*spills[1]));
    firstsMeal.OnStateUpdated(0.5f);
    secondsMeal.OnStateUpdated(0.5f);
    pools->UpdateProgress(0.5f);
    const std::array<const HintTarget*, 3> markers{&firsts, &seconds, pools.Get()};

    struct Case {
        const char* what;
        std::array<float, 3> depths;  ///< Of the first guest's, the second's and the pool's.
        const HintTarget* reads;
    };
    for (const Case& each : {Case{"two guests, the second nearer", {6.5f, 6, 9}, &seconds},
                             Case{"two guests, the first nearer", {6, 6.5f, 9}, &firsts},
                             Case{"the pool's nearest", {6.5f, 7, 4}, pools.Get()}}) {
        for (int i : {0, 1, 2}) placeAt(i, {0.5f + 0.015f * static_cast<float>(i), 0.5f}, each.depths[i]);
        player.Wait(0.6f);
        for (const HintTarget* marker : markers) {
            ASSERT_TRUE(marker->IsInScreen()) << each.what;
            EXPECT_TRUE(Shows(*marker, "**/Badge")) << each.what;
            EXPECT_EQ(Shows(*marker, "**/Badge/Info"), marker == each.reads)
                << each.what << ": " << marker->Owner().Path();
        }
        if (each.reads == &seconds) player.TakePicture("hint_guests_badges_side_by_side");
    }

    // Apart, each reads, and each still stands over what it marks.
    for (int i : {0, 1, 2}) placeAt(i, {0.25f + 0.25f * static_cast<float>(i), 0.5f}, 6);
    player.Wait(0.6f);
    for (const HintTarget* marker : markers) {
        EXPECT_TRUE(Shows(*marker, "**/Badge/Info")) << "apart: " << marker->Owner().Path();
        EXPECT_LT(Length(marker->Owner().Position() - marker->TargetPoint()), 0.01f);
    }
}

// A point straight behind the camera comes into the picture mirrored, onto its middle: a guest's badge behind the
// player, nearer than a badge straight ahead, took that badge's text away though nobody could see it.
TEST_F(Hints, AGuestsBadgeBehindThePlayerLeavesTheTextOfTheOneAheadAlone) {
    const Camera& camera = *Camera::Main();
    auto [guest, state, behind] = SpillingGuest();
    spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(0.5f, 0.5f, 5)) - spills[0]->HintOffset());
    spills[1]->Owner().SetPosition(camera.Owner().Position() - 3.0f * camera.Owner().Forward() -
                                   spills[1]->HintOffset());
    const Ref<HintTarget> ahead = Ask(0, HintType::Auto);
    ASSERT_TRUE(ahead);
    ahead->UpdateProgress(0.5f);
    state.OnStateStarted(HintSpawnData::For(*spills[1]));
    state.OnStateUpdated(0.5f);
    player.Wait(0.6f);
    ASSERT_TRUE(ahead->IsInScreen());
    ASSERT_LT(camera.WorldToViewportPoint(behind.TargetPoint()).z, 0);
    EXPECT_TRUE(Shows(*ahead, "**/Badge/Info"));
    player.TakePicture("hint_text_with_a_badge_behind");
}

// A mess low on the left of the picture lies behind the stick: rather than a badge half hidden under it, it gets an
// arrow on the edge, clear of the stick and of the left-hand buttons.
TEST_F(Hints, WhatLiesBehindTheStickIsMarkedByAnArrowClearOfIt) {
    const Camera& camera = *Camera::Main();
    const Rect stick = Canvas::ScreenRectOf(Player::Find("Player/Controls/Joystick/Base"));
    const Vec2 middle = stick.Center() / camera.PixelSize();
    spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(middle, 4)) - spills[0]->HintOffset());
    const Ref<HintTarget> marker = Ask(0, HintType::Quest);
    player.Wait(0.6f);
    EXPECT_FALSE(marker->IsInScreen());
    EXPECT_TRUE(Shows(*marker, "**/Arrow"));
    const Vec2 arrow(camera.WorldToScreenPoint(marker->Owner().Position()));
    const float reach = 25.0f * camera.PixelSize().y / 720.0f;
    EXPECT_GT(Distance(arrow, stick.ClosestPoint(arrow)), reach) << "arrow at " << arrow.x << ", " << arrow.y;
    player.TakePicture("hint_behind_the_stick");

    // Clear of the stick, and of the buttons to the left above it, it has its badge again.
    spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(0.3f, 0.6f, 4)) - spills[0]->HintOffset());
    player.Wait(0.6f);
    EXPECT_TRUE(marker->IsInScreen());
}

// Beside the stick or a button, clear of it, what is marked would still have the badge's ring or its line of text drawn
// over the control: it is pointed at from the edge as well, and a little further off it has its badge.
TEST_F(Hints, WhatLiesJustBesideAControlIsMarkedByAnArrowRatherThanABadgeOverIt) {
    const Camera& camera = *Camera::Main();
    const Vec2 screen = camera.PixelSize();
    const Ref<HintTarget> marker = Ask(0, HintType::Quest);
    const auto place = [&](Vec2 pixel) {
        spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(pixel / screen, 4)) - spills[0]->HintOffset());
        player.Wait(0.6f);
    };
    for (const char* control : {"Player/Controls/Joystick/Base", "Player/Controls/Buttons/Grab"}) {
        const Rect area = Canvas::ScreenRectOf(Player::Find(control));
        for (const Vec2& beside : {Vec2(area.Max().x + 0.02f * screen.x, area.Center().y),
                                   Vec2(area.Min().x - 0.02f * screen.x, area.Center().y)}) {
            if (beside.x < 0.05f * screen.x || beside.x > 0.95f * screen.x) continue;
            place(beside);
            EXPECT_FALSE(marker->IsInScreen()) << control << ": a badge at " << beside.x << ", " << beside.y;
            EXPECT_TRUE(Shows(*marker, "**/Arrow"));
        }
    }
    place(Vec2(0.5f, 0.45f) * screen);
    EXPECT_TRUE(marker->IsInScreen()) << "in the open";
    EXPECT_FALSE(
        marker->BadgeScreenRect().Overlaps(Canvas::ScreenRectOf(Player::Find("Player/Controls/Joystick/Base"))));
}

// A badge stands above what it marks, so near the top of the frame its ring and the line of text over it would run off
// the picture: a guest's "Uh-oh!" as well as a marker of the targeter's own.
TEST_F(Hints, ABadgeHighInTheFrameComesDownUntilItsTextIsInThePicture) {
    auto [guest, state, guestsMarker] = SpillingGuest();
    state.OnStateStarted(HintSpawnData::For(*spills[0]));
    state.OnStateUpdated(0.5f);
    const Ref<HintTarget> asked = Ask(1, HintType::Quest);
    asked->UpdateProgress(0.5f);
    const Camera& camera = *Camera::Main();
    for (const float high : {0.92f, 0.85f, 0.6f}) {
        const std::array<Vec2, 2> seen{Vec2(0.35f, high), Vec2(0.65f, high)};
        for (int i : {0, 1}) {
            spills[i]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(seen[i], 3)) - spills[i]->HintOffset());
        }
        player.Wait(0.6f);
        if (high > 0.9f) player.TakePicture("hint_high_in_the_frame");
        for (int i : {0, 1}) {
            const HintTarget& marker = i == 0 ? guestsMarker : *asked;
            ASSERT_TRUE(marker.IsInScreen());
            EXPECT_LE(marker.BadgeScreenRect().Max().y, camera.PixelSize().y) << i << " at " << high;
            const Vec3 standing = camera.WorldToViewportPoint(marker.Owner().Position());
            EXPECT_NEAR(standing.x, seen[i].x, 0.01f) << "it stays over its target";
            EXPECT_LE(standing.y, high + 0.001f);
            if (high < 0.7f) {
                EXPECT_NEAR(standing.y, high, 0.001f) << "lower down it stands where it points";
            }
        }
    }
}

// What is in the picture is marked by its badge even where the point above it is over the top; only what is out of the
// picture is pointed at from the edge.
TEST_F(Hints, WhatIsInThePictureWithItsPointOverTheTopKeepsItsBadge) {
    const Ref<HintTarget> asked = Ask(0, HintType::Task);
    ASSERT_TRUE(asked);
    const Camera& camera = *Camera::Main();
    for (const auto& [high, inPicture] : {std::pair{0.88f, true}, std::pair{1.1f, false}}) {
        spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(0.5f, high, 2.5f)));
        ASSERT_GT(camera.WorldToViewportPoint(asked->TargetPoint()).y, 0.93f) << "the point is over the top";
        player.Wait(0.6f);
        EXPECT_EQ(asked->IsInScreen(), inPicture) << high;
        if (inPicture) {
            EXPECT_LE(asked->BadgeScreenRect().Max().y, camera.PixelSize().y);
        }
    }
}

// Seen through the wall or the booth, a stain's badge would stand over what the player reads there: the board's total,
// the DJ desk's screen. One before them stays in front.
TEST_F(Hints, BadgesOfWhatLiesBehindTheBoardOrTheDesksScreenGiveWayToIt) {
    struct Readable {
        Vec3 stand;
        std::string_view behind, before;
    };
    for (const Readable& read :
         {Readable{{5.3f, 0, -12}, "Progress/Board/Screen/Card/Total", "Progress/Board/Screen/Card/Title"},
          Readable{{6.9f, 0, 6.6f}, "Stage/DjDesk/Screen/Canvas/Name", "Stage/DjDesk/Screen/Canvas/Bass"}}) {
        player.PlaceAt(read.stand);
        player.LookAt(Player::Find(read.behind));
        player.Wait(0.1f);
        const Camera& camera = *Camera::Main();
        const auto markAt = [&](int spill, std::string_view part, float nearer) {
            const Vec3 seen = camera.WorldToViewportPoint(Player::Find(part).Position());
            const Vec3 point = camera.ViewportToWorldPoint(seen + Vec3(0, 0, nearer)) - spills[spill]->HintOffset();
            spills[spill]->Owner().SetPosition(point);
            return Ask(spill, HintType::Quest);
        };
        const Ref<HintTarget> behind = markAt(0, read.behind, 5);
        const Ref<HintTarget> before = markAt(1, read.before, -0.3f);
        player.Wait(0.6f);
        ASSERT_TRUE(behind->IsInScreen()) << read.behind;
        EXPECT_FALSE(Shows(*behind, "**/Badge")) << read.behind;
        EXPECT_TRUE(Shows(*before, "**/Badge")) << read.before;
        player.TakePicture(fmt::format("hint_behind_{}", read.behind.substr(0, read.behind.find('/'))));
        hints.ReleaseHint(behind);
        hints.ReleaseHint(before);
    }
}

// Up close at a thing to take, the crosshair on it stays clear of the badge of a mess that lies behind it, as one on
// the stage behind the drums' stand; the badge of one beside the thing stays, and with nothing under the crosshair the
// badge behind is back.
TEST_F(Hints, ABadgeBehindWhatTheCrosshairIsOnUpCloseKeepsOffTheCrosshair) {
    player.PlaceAt({-12.8f, 0, 13.9f}, 250);
    SceneObject& bottle = Player::Find("Props/Games/Beer1");
    player.LookAt(bottle);
    player.Wait(0.2f);
    ASSERT_EQ(Get<ItemFinderService>().LookAtObject(), &bottle);
    const Camera& camera = *Camera::Main();
    const float bottleDepth = camera.WorldToViewportPoint(bottle.Position()).z;
    const auto markAt = [&](int spill, float beyond) {
        spills[spill]->Owner().SetPosition(camera.ViewportToWorldPoint({0.5f, 0.5f, bottleDepth + beyond}) -
                                           spills[spill]->HintOffset());
        return Ask(spill, HintType::Quest);
    };
    const Ref<HintTarget> behind = markAt(0, 2);
    const Ref<HintTarget> beside = markAt(1, 0.2f);
    player.Wait(0.6f);
    ASSERT_TRUE(behind->IsInScreen());
    EXPECT_FALSE(Shows(*behind, "**/Badge"));
    EXPECT_TRUE(Shows(*beside, "**/Badge"));
    player.TakePicture("hint_behind_the_crosshair");

    hints.ReleaseHint(beside);
    bottle.GetComponent<RigidBody>()->Teleport({{-12, 0.1f, 16}, IdentityRotation});
    player.Wait(0.6f);
    ASSERT_FALSE(Get<ItemFinderService>().LookAtObject());
    EXPECT_TRUE(Shows(*behind, "**/Badge"));
}

TEST_F(Hints, MessesMakeWayForRequestsUntilThePoolIsUsedUp) {
    for (int i = 0; i < 10; ++i) hints.RegisterHintable(spills[i]);
    EXPECT_EQ(Marked(), "0123456789");
    const Ref<HintTarget> marker = Ask(11, HintType::Auto);
    EXPECT_EQ(Marked(), "012345678b");
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Ask(10, HintType::Auto));
    {
        const ExpectedError exhausted("[HintTargeter] Auto hint pool exhausted (10 slots)");
        EXPECT_FALSE(Ask(10, HintType::Auto));
    }
    hints.ReleaseHint(marker);
    EXPECT_EQ(Marked(), "0a");
}

// A marker takes a tap only while its target is near, and then only where it is drawn: up close, on the small pointer
// that the badge shrinks to. From afar its round would do nothing with the tap, so the tap goes to the button behind
// it, as it does where the marker is not drawn (above its pointer, or while it is hidden).
TEST_F(Hints, AMarkerTakesATapOnlyWhereItIsDrawn) {
    const SceneObject& eye = Camera::Main()->Owner();
    const Vec3 at = eye.Position() + eye.Forward() * 5.0f;
    SceneObject& button = Spawn(fmt::format(R"({{"layer": "WorldButtons", "position": [{}, {}, {}],
        "components": {{"SphereCollider": {{"radius": 0.3, "isTrigger": true}}}}}})",
                                            at.x, at.y, at.z));
    Pressable& pressable = button.AddComponent<Pressable>();
    const Ref<HintTarget> marker = Ask(0, HintType::Auto);
    ASSERT_TRUE(marker);
    const SceneObject& center = *marker->Owner().Find("**/Center");

    struct Case {
        const char* what;
        float metres;    ///< From the eye to the marker, along the line to the button.
        float ringLift;  ///< How far below the line its point stands, in badge heights: 1 puts the round on it.
        float lift;      ///< And in metres besides.
        bool hidden;
        bool takesIt;
    };
    for (const Case& each : {
             Case{"the badge's round from afar", 3, 1, 0, false, false},
             Case{"above the round, where the badge's touch stood at full size", 3, 0, 0.8f, false, false},
             Case{"the round, while the badge gives way", 3, 1, 0, true, false},
             Case{"the pointer up close", 1.5f, 0, 0, false, true},
             Case{"above the pointer up close", 1.5f, 0, 0.8f, false, false},
         }) {
        SCOPED_TRACE(each.what);
        // Placed twice: the badge's size follows its distance, and its round then lies where it was measured.
        for (int pass = 0; pass < 2; ++pass) {
            const float ring = 0.8f * center.LocalScale().x * each.ringLift;
            spills[0]->Owner().SetPosition(eye.Position() + eye.Forward() * each.metres -
                                           eye.Up() * (ring + each.lift) - spills[0]->HintOffset());
            player.Wait(0.5f);
        }
        ASSERT_TRUE(marker->IsInScreen());
        ASSERT_EQ(marker->IsApproached(), each.metres < 2);
        marker->SetProximityVisible(!each.hidden);
        const int before = pressable.presses;
        player.Tap(button);
        player.Wait(0.1f);
        EXPECT_EQ(pressable.presses - before, each.takesIt ? 0 : 1);
        EXPECT_EQ(center.LocalScale().x == 0, marker->IsApproached()) << "the badge stays away up close";
        marker->SetProximityVisible(true);
    }
}

TEST_F(Hints, SuppressionsNestAndHideMarkersThatAreHandedOutMeanwhile) {
    hints.EndHintSuppression();
    hints.BeginHintSuppression();
    hints.BeginHintSuppression();
    const Ref<HintTarget> marker = Ask(0, HintType::Task);
    hints.EndHintSuppression();
    player.Wait(0.6f);
    EXPECT_EQ(Showing("Visual"), 0);
    hints.EndHintSuppression();
    EXPECT_TRUE(Shows(*marker, "**/Badge"));
}

TEST_F(Hints, AHintedPropIsStillOutlinedWhenLookedAt) {
    SceneObject& bucket = Spawn(R"({"prefab": "prefabs/props/chores#bucket", "position": [0, -0.02, -1]})");
    hints.CreateHintFor(HintSpawnData::For(bucket.AddComponent<Spill>()), true, HintType::Task);
    player.LookAt(bucket);
    player.Wait(0.6f);
    player.TakePicture("hint_and_hover");

    const auto highlights = bucket.GetComponents<OutlineRenderer>();
    ASSERT_EQ(highlights.size(), 2);
    EXPECT_TRUE(highlights[0]->IsActive() && highlights[0]->IsOutlineUsed());
    EXPECT_TRUE(highlights[1]->IsActive() && highlights[1]->IsTintUsed());
}

TEST_F(Hints, ATaskTintsItsTargetUntilItIsReleased) {
    SceneObject& crate = Spawn(R"({"position": [0, 1, 1], "components": {
        "MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"}, "ZoneHintableTarget": {}}})");
    const Ref<ZoneHintableTarget> target = crate.GetComponent<ZoneHintableTarget>();
    hints.CreateHintFor(HintSpawnData::For(*target), false, HintType::Task)->UpdateProgress(0.6f);
    player.Wait(0.5f);
    EXPECT_TRUE(crate.GetComponent<OutlineRenderer>()->IsActive());
    player.TakePicture("hint_task");
    hints.ReleaseHint(target);
    RunFrames();
    EXPECT_FALSE(crate.GetComponent<OutlineRenderer>());
}

// A meal reports its progress in every frame, a few thousandths of a turn at a time: the ring is drawn again only
// once its end would move by a pixel, but it never falls a pixel behind, and a marker put away keeps the exact figure.
TEST_F(Hints, ARingThatFillsSlowlyTakesEachNewFillOnceItsEndMovesByAPixel) {
    const Camera& camera = *Camera::Main();
    spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(0.5f, 0.5f, 5)) - spills[0]->HintOffset());
    const Ref<HintTarget> marker = Ask(0, HintType::Task);
    const Image& ring = *marker->Owner().Find("**/Badge/Ring")->GetComponent<Image>();
    marker->UpdateProgress(0.2f);
    player.Wait(0.6f);
    ASSERT_TRUE(marker->IsInScreen() && Shows(*marker, "**/Badge"));
    EXPECT_EQ(ring.FillAmount(), 0.2f);

    const float rim = Pi * Canvas::ScreenRectOf(ring.Owner()).width;
    ASSERT_GT(rim, 60.0f);
    int changes = 0;
    float progress = 0.2f;
    for (int frame = 0; frame < 400; ++frame) {
        const float before = ring.FillAmount();
        progress += 0.0005f;
        marker->UpdateProgress(progress);
        RunFrames(1);
        changes += ring.FillAmount() != before;
        ASSERT_LT(Abs(progress - ring.FillAmount()) * rim, 1.0f) << "frame " << frame;
    }
    // 0.2 of a turn on a rim of some hundred pixels, in 400 reports.
    EXPECT_GT(changes, 0.2f * rim / 2);
    EXPECT_LT(changes, 0.2f * rim * 2);
    player.TakePicture("hint_ring_filled_slowly");

    marker->UpdateProgress(0.7f);
    EXPECT_EQ(ring.FillAmount(), 0.7f);
    marker->SetProximityVisible(false);
    marker->UpdateProgress(0.7001f);
    EXPECT_EQ(ring.FillAmount(), 0.7001f);
    marker->SetProximityVisible(true);
    marker->UpdateProgress(1);
    EXPECT_EQ(ring.FillAmount(), 1);
    EXPECT_FALSE(marker->IsInProgress());
}

// A badge is measured several times a frame; a measure taken after the camera or the marker has moved, or after its
// work is done and its line of text changed, covers the badge where it is drawn now.
TEST_F(Hints, ABadgeMeasuredAgainInOneFrameIsMeasuredWhereItNowIs) {
    Camera& camera = *Camera::Main();
    spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(0.5f, 0.4f, 5)) - spills[0]->HintOffset());
    const Ref<HintTarget> marker = Ask(0, HintType::Task);
    marker->UpdateProgress(0.3f);
    player.Wait(0.6f);
    ASSERT_TRUE(marker->IsInScreen() && Shows(*marker, "**/Badge"));
    const SceneObject& ring = *marker->Owner().Find("**/Badge/Ring");
    const SceneObject& info = *marker->Owner().Find("**/Badge/Info");
    const auto covers = [](const Rect& outer, const Rect& inner) {
        return outer.Padded(0.01f).Contains(inner.Min()) && outer.Padded(0.01f).Contains(inner.Max());
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"the camera turns", [&] { camera.Owner().SetRotation(camera.Owner().Rotation() * Euler(0, 8, 0)); }},
        {"the camera zooms", [&] { camera.SetFieldOfView(camera.FieldOfView() * 0.6f); }},
        {"the marker moves", [&] { marker->SetWorldPosition(marker->Owner().Position() + Vec3(0, 0.6f, 0)); }},
        {"its work is done", [&] { marker->UpdateProgress(1); }},
    };
    for (const auto& [what, change] : changes) {
        const Rect before = marker->BadgeScreenRect();
        change();
        const Rect after = marker->BadgeScreenRect();
        EXPECT_NE(after, before) << what;
        EXPECT_TRUE(covers(after, Canvas::ScreenRectOf(ring))) << what;
        // Its line of text counts while it has one.
        if (!info.GetComponent<Text>()->GetText().empty()) {
            EXPECT_TRUE(covers(after, Canvas::ScreenRectOf(info))) << what;
        }
    }
}

TEST_F(Hints, AGuestsOwnMarkerShowsFillsAndGoesWithItsLatestMess) {
    auto [guest, state, marker] = SpillingGuest();

    state.OnStateStarted(HintSpawnData::For(*spills[5]));
    state.OnStateStarted(HintSpawnData::For(*spills[6]));
    state.OnStateUpdated(0.6f);
    spills[5]->OnCompleteHint();
    RunFrames(2);
    EXPECT_TRUE(Shows(marker, "**/Badge"));
    EXPECT_LT(marker.Owner().Forward().z, -0.9f);
    EXPECT_EQ(guest.Find("**/Ring")->GetComponent<Image>()->FillAmount(), 0.6f);

    state.OnStateEnded();
    EXPECT_FALSE(marker.IsInProgress());
    spills[6]->OnCompleteHint();
    EXPECT_FALSE(marker.Owner().IsActive());

    guest.Find("Marker")->Destroy();
    RunFrames();
    state.OnStateStarted(HintSpawnData::For(*spills[4]));
    state.OnStateUpdated(0.5f);
    state.OnStateEnded();
}

TEST_F(Hints, AGuestsOwnMarkerHidesWhileHintsAreSuppressed) {
    auto [guest, state, marker] = SpillingGuest();
    state.OnStateStarted(HintSpawnData::For(*spills[5]));
    RunFrames(2);
    ASSERT_TRUE(marker.Owner().IsActive());

    hints.BeginHintSuppression();
    EXPECT_FALSE(marker.Owner().IsActive()) << "a game that fills the screen has no marker over it";
    state.OnStateStarted(HintSpawnData::For(*spills[6]));
    state.OnStateUpdated(0.4f);
    RunFrames(2);
    EXPECT_FALSE(marker.Owner().IsActive()) << "nor one for a mess begun meanwhile";

    hints.EndHintSuppression();
    RunFrames(2);
    EXPECT_TRUE(Shows(marker, "**/Badge"));
    EXPECT_EQ(marker.TargetTransform().Get(), &spills[6]->Owner());

    spills[6]->OnCompleteHint();
    hints.BeginHintSuppression();
    hints.EndHintSuppression();
    EXPECT_FALSE(marker.Owner().IsActive()) << "a marker taken back stays away";
}

TEST_F(Hints, AGuestsOwnMarkerGivesWayToTheMoneyCounterToo) {
    auto [guest, state, marker] = SpillingGuest();
    const Camera& camera = *Camera::Main();
    const auto putAt = [&](Vec2 viewport) {
        spills[0]->Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(viewport, 6)) - spills[0]->HintOffset());
        RunFrames(2);
    };

    state.OnStateStarted(HintSpawnData::For(*spills[0]));
    state.OnStateUpdated(0.5f);
    putAt({0.84f, 0.86f});
    EXPECT_FALSE(Shows(marker, "**/Badge")) << "its line of text would stand under the counter";
    putAt({0.6f, 0.7f});
    EXPECT_TRUE(Shows(marker, "**/Badge"));
}

/// The club's own messes, as they are marked when it opens.
class HintsOfTheClub : public BothWaysTest {
protected:
    HintsOfTheClub() { player.Wait(0.6f); }

    static Ref<HintTarget> MarkerOf(const SceneObject& target) {
        for (const Ref<HintTarget>& marker : Get<HintTargeter>().GetComponentsInChildren<HintTarget>()) {
            if (marker->IsBusy() && marker->TargetTransform() == &target) return marker;
        }
        return nullptr;
    }
};
PLAY_BOTH_WAYS(HintsOfTheClub);

TEST_P(HintsOfTheClub, AGraffitosPinStandsOnItsTopEdge) {
    const SceneObject& tag = Player::Find("Graffiti/JanitorRoom/Tag1");
    player.PlaceAt(tag.Position() + Vec3(2.2f, 0, 0) - Vec3(0, tag.Position().y, 0), 270);
    player.LookAt(tag.Position());
    player.Wait(0.6f);
    const Ref<HintTarget> marker = MarkerOf(tag);
    ASSERT_TRUE(marker && marker->IsInScreen());
    EXPECT_FALSE(marker->IsBehindScenery()) << "its point is on the wall that the tag is on, in plain view";
    Player::TakePicture("hints_graffito_pin");
    const Camera& camera = *Camera::Main();
    const float top = camera.WorldToScreenPoint(tag.Position() + Vec3(0, 0.3f * tag.WorldScale().y, 0)).y;
    const float tip = marker->BadgeScreenRect().Min().y;
    EXPECT_NEAR(tip, top, 0.04f * camera.PixelSize().y) << "the pin's foot on the tag, not floating above it";
}

TEST_P(HintsOfTheClub, AnArrowToAMessOutOfSightStandsAtTheEdgeOfThePicture) {
    const SceneObject& stain = Player::Find("Dirt/JanitorRoom/Vomit1");
    player.LookAt(stain.Position());
    player.Wait(0.6f);
    const Ref<HintTarget> marker = MarkerOf(stain);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->IsBehindScenery()) << "a stain on the floor in front of the player";
    for (const float turn : {-75.0f, 75.0f}) {
        player.Turn({turn, 0});
        player.Wait(0.6f);
        ASSERT_FALSE(marker->IsInScreen());
        const Vec3 arrow = Camera::Main()->WorldToViewportPoint(marker->Owner().Position());
        const float fromTheEdge = std::min({arrow.x, 1 - arrow.x, arrow.y, 1 - arrow.y});
        EXPECT_LT(fromTheEdge, 0.08f) << "turned " << turn << ", at " << arrow.x << ", " << arrow.y;
        Player::TakePicture(fmt::format("hints_arrow_at_the_edge_{}", turn > 0 ? "left" : "right"));
        player.Turn({-turn, 0});
    }
}

}  // namespace
}  // namespace fernwick::test
