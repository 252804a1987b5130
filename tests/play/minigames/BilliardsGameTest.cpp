#include <cmath>
#include <span>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/billiards/aim/BilliardAimConfig.h"
#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "game/minigames/billiards/simulation/BilliardSimulation.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/player/camera/CameraService.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The billiards game, started at its stand east of the cue rack on the south wall.
class BilliardsGame : public PlayTest {
protected:
    explicit BilliardsGame(InputMode mode = InputMode::Touch) : PlayTest(mode), table(Get<BilliardLogic>()) {
        event = Player::Find("Billiards/Event").GetComponent<BilliardEvent>();
        aim = Player::Find("Billiards/Event/Panel/Drag").GetComponent<BilliardAimController>();
        driver = Player::Find("Billiards/Table").GetComponent<BilliardSimulationDriver>();
        cueBall = Player::Find("Billiards/Table/Balls/CueBall").GetComponent<BilliardBall>();
    }

    static std::string BallsLabel() {
        return Player::Find("Billiards/Event/Panel/Card/Balls").GetComponent<Text>()->GetText();
    }

    void Start() {
        player.PlaceAt({-2.4f, 0, 9.9f}, 170);
        player.LookAt(Player::Find("Billiards/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
    }

    static float DegreesPerPixel() {
        return Assets::Load<BilliardAimConfig>("config/minigames/billiard_aim")->DragSensitivityDegPerPx();
    }

    /// Drags a finger sideways across the table's view: degrees of aim to the right.
    void TurnAim(float degrees) {
        player.HoldFinger(Player::Find("Billiards/Event/Panel/Drag"));
        player.DragFinger({degrees / DegreesPerPixel(), 0}, 0.3f);
        player.LiftFinger();
    }

    /// Holds the shoot button for this long and lets go.
    void Shoot(float seconds) {
        player.HoldFinger(Player::Find("Billiards/Event/Panel/Shoot"));
        player.Wait(seconds);
        player.LiftFinger();
    }

    /// Degrees from the table's +Z to the flat direction from a to b, clockwise seen from above.
    static float YawTowards(Vec3 from, Vec3 to) {
        const Vec3 d = Flat(to - from);
        return std::atan2(d.x, d.z) * 57.29578f;
    }

    /// Where the shot's simulation has this ball at the step just run, which the drawn ball follows between steps.
    Vec3 Simulated(const BilliardBall& which) const {
        const BilliardSimulation& sim = driver->LiveSimulation();
        for (int i = 0; i < sim.BallCount(); ++i) {
            const BilliardSimBall ball = sim.GetBall(i);
            if (table.AllBilliardBalls()[static_cast<size_t>(ball.SourceIndex)].Get() == &which)
                return Vec3(ball.Position.x, 0, ball.Position.y);
        }
        return Vec3(0);
    }

    struct OnLine {
        float off = 1e9f;  ///< how far the point lies from the line
        float along = 0;   ///< how far along the line its nearest point on it lies
    };
    static OnLine Nearest(std::span<const Vec3> line, Vec3 point) {
        OnLine best;
        float start = 0;
        const Vec3 now = Flat(point);
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec3 a = Flat(line[i]);
            const Vec3 ab = Flat(line[i + 1]) - a;
            const float length = Length(ab);
            const float t = std::clamp(Dot(now - a, ab) / std::max(length * length, 1e-9f), 0.0f, 1.0f);
            const float off = Distance(now, a + ab * t);
            if (off < best.off) best = {off, start + t * length};
            start += length;
        }
        return best;
    }
    static float LineLength(std::span<const Vec3> line) {
        float length = 0;
        for (size_t i = 0; i + 1 < line.size(); ++i) length += FlatDistance(line[i], line[i + 1]);
        return length;
    }

    BilliardLogic& table;
    Ref<BilliardEvent> event;
    Ref<BilliardAimController> aim;
    Ref<BilliardSimulationDriver> driver;
    Ref<BilliardBall> cueBall;
};

TEST_F(BilliardsGame, ItTakesTheTableAndADragTurnsTheAimAndTheShotKeepsToTheLine) {
    // Some disorder first, so that the rack has to come back.
    cueBall->Rigidbody()->Teleport({cueBall->StartPosition() + Vec3(0.3f, 0, 0.4f), IdentityRotation});
    Start();
    EXPECT_TRUE(Get<CameraService>().IsEventActive());
    EXPECT_FALSE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0) << "the HUD goes";
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    EXPECT_EQ(BallsLabel(), "Balls: 15");
    EXPECT_LT(Distance(cueBall->Owner().Position(), cueBall->StartPosition()), 0.005f) << "back in the rack";
    EXPECT_TRUE(table.IsEventLocked()) << "no cue can be taken, and the guest leaves off";
    EXPECT_NE(Machine(Guest("Mick")).CurrentStateID(), int(ActorStates::BilliardistGame));
    player.Wait(0.3f);
    Player::TakePicture("billiards_game_aiming");

    // A pixel of drag, the least a finger moves, shifts where the aim meets a ball a metre and a half off by no more
    // than a tenth of the ball's width, so that a cut can be lined up; a drag across the screen turns it most of the
    // way round.
    EXPECT_LE(DegreesPerPixel() * DegToRad * 1.5f, 0.057f * 0.1f);
    EXPECT_GT(DegreesPerPixel() * Engine::Current().ScreenSize().x, 90);
    const Vec3 before = aim->AimDirection();
    TurnAim(40);
    player.Wait(0.1f);
    const float turned = std::acos(std::clamp(Dot(before, aim->AimDirection()), -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(turned, 40, 0.5f);

    // Aim up the table, west of the rack, to the north cushion and back off it, and shoot at full charge.
    TurnAim(YawTowards(cueBall->Owner().Position(), cueBall->Owner().Position() + Vec3(-0.3f, 0, 1)) -
            aim->YawDegrees());
    player.Wait(0.1f);
    const BilliardPreviewResult line = aim->Preview();
    ASSERT_GE(line.CuePathCount, 3) << "off the cushion";
    EXPECT_FALSE(line.HasBallContact);
    const std::span<const Vec3> cuePath(line.CuePath.data(), static_cast<size_t>(line.CuePathCount));
    const float lineLength = LineLength(cuePath);
    EXPECT_LE(lineLength, 2.5f + 0.001f);
    Shoot(1.25f);
    ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
    // The cue ball keeps to the line it was shown, for the line's length.
    float worst = 0;
    // How far along the line the ball's nearest point on it lies: once at its end, the line has nothing more to say.
    float along = 0;
    while (driver->IsRunning()) {
        player.Wait(1.0f / float(Time::TargetFrameRate()));
        const OnLine now = Nearest(cuePath, Simulated(*cueBall));
        if (now.along >= lineLength - 1e-3f) break;
        along = std::max(along, now.along);
        worst = std::max(worst, now.off);
    }
    EXPECT_GT(along, lineLength - 0.4f) << "it went along the line to its end";
    EXPECT_LT(worst, 0.01f) << "within a centimetre of the line";
}

TEST_F(BilliardsGame, ClearingTheTableCompletesThePlayAndGivesTheTableBack) {
    std::vector<int> said;
    event->OnSessionPocketedChanged.Add([&](int count) { said.push_back(count); });
    bool completed = false;
    event->OnCompleted.Add([&] { completed = true; });
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    player.Wait(0.5f);
    // Fourteen balls go down into the pockets' pits: three in the south-west corner's, four in the south-east's and
    // the north-west's, one in each side's and one just inside the north-east's mouth, where the last, lying by that
    // pocket, will drop in over it.
    const std::vector<Ref<BilliardBall>>& balls = table.ScoreableBalls();
    ASSERT_EQ(balls.size(), 15u);
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    const std::array<Vec3, 6> pits{Vec3(-0.73f, 0, -1.335f), Vec3(0.73f, 0, -1.335f), Vec3(-0.73f, 0, 1.335f),
                                   Vec3(-0.73f, 0, 0),       Vec3(0.73f, 0, 0),       Vec3(0.685f, 0, 1.285f)};
    int placed = 0;
    for (size_t pit = 0; pit < pits.size(); ++pit) {
        const int room = pit == 0 ? 3 : pit < 3 ? 4 : 1;
        for (int k = 0; k < room; ++k, ++placed) {
            const Vec3 spread = room == 1 ? Vec3(0) : Vec3(k % 2 ? 0.045f : -0.045f, 0, k / 2 ? 0.045f : -0.045f);
            balls[static_cast<size_t>(placed)]->Rigidbody()->Teleport(
                {table0 + pits[pit] + spread + Vec3(0, 0.81f, 0), IdentityRotation});
        }
    }
    player.Wait(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return table.PocketedTotal() == 14; }, 2)) << "fourteen down";
    BilliardBall& last = *balls[14];
    const Vec3 lastAt = table0 + Vec3(0.5f, 0.8625f, 1.1f);
    last.Rigidbody()->Teleport({lastAt, IdentityRotation});
    player.Wait(0.3f);
    EXPECT_EQ(BallsLabel(), "Balls: 1");

    // The cue ball from the south, straight through the last ball towards the pocket.
    const Vec3 pocket = table0 + Vec3(0.685f, 0.8625f, 1.285f);
    const Vec3 behind = lastAt - Normalized(Flat(pocket - lastAt)) * 0.3f;
    cueBall->Rigidbody()->Teleport({WithY(behind, cueBall->StartPosition().y), IdentityRotation});
    player.Wait(0.3f);
    TurnAim(YawTowards(cueBall->Owner().Position(), pocket) - aim->YawDegrees());
    player.Wait(0.1f);
    EXPECT_TRUE(aim->Preview().HasBallContact) << "the line meets the last ball";
    Shoot(0.4f);
    ASSERT_TRUE(player.WaitUntil([&] { return last.IsScored(); }, 4)) << "the last ball drops";
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 8));
    EXPECT_TRUE(completed);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), 0);
    EXPECT_EQ(said.back(), 15);
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(Player::Find("Player/Controls").GetComponent<CanvasGroup>()->Alpha() > 0);
    EXPECT_FALSE(table.IsEventLocked()) << "the cues can be taken";

    // The re-rack button racks again.
    player.Wait(1.5f);
    player.PlaceAt({-3.55f, 0, 13.8f}, 180);
    player.LookAt(Player::Find("Billiards/Table/RackButton"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return table.PocketedTotal() == 0; }, 3));
}

// A pot the preview shows comes true at any charge: the struck ball's line ends in the pocket, and the ball drops and
// stays down, however hard it was hit, in a side pocket as in a corner.
TEST_F(BilliardsGame, APotThePreviewShowsDropsAtAnyCharge) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    player.Wait(0.5f);
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    struct Pot {
        const char* pocket;
        Vec3 mouth;  // where a ball rolling in goes down, in the table's frame
        Vec3 from;   // the struck ball's spot, in the table's frame
        float hold;  // seconds the shoot button is held
    };
    const Pot pots[] = {
        {"East", {0.70f, 0, 0}, {0.2f, 0, -0.1f}, 0.3f},
        {"East", {0.70f, 0, 0}, {0.2f, 0, -0.25f}, 0.75f},
        {"West", {-0.70f, 0, 0}, {-0.1f, 0, -0.2f}, 1.25f},
        {"SouthEast", {0.685f, 0, -1.285f}, {0.3f, 0, -0.7f}, 0.3f},
        {"SouthEast", {0.685f, 0, -1.285f}, {0.1f, 0, -0.5f}, 1.25f},
        {"SouthWest", {-0.685f, 0, -1.285f}, {-0.2f, 0, -0.6f}, 0.75f},
        // Steeply, close along a cushion: the ball meets the mouth by the end of the other cushion.
        {"SouthWest", {-0.685f, 0, -1.285f}, {-0.5f, 0, -0.9f}, 0.3f},
        {"SouthWest", {-0.685f, 0, -1.285f}, {-0.5f, 0, -0.9f}, 1.25f},
    };
    // The rack stays up the table, out of the way of these shots on its south half; each takes one ball from it.
    const std::vector<Ref<BilliardBall>>& balls = table.ScoreableBalls();
    int shot = 0;
    for (const Pot& pot : pots) {
        SCOPED_TRACE(std::string(pot.pocket) + " held " + std::to_string(pot.hold));
        BilliardBall& target = *balls[static_cast<size_t>(shot++)];
        const int down = table.PocketedTotal();
        const Vec3 at = table0 + pot.from + Vec3(0, 0.8625f, 0);
        const Vec3 mouth = table0 + pot.mouth + Vec3(0, 0.8625f, 0);
        const Vec3 way = Normalized(Flat(mouth - at));
        target.Rigidbody()->Teleport({at, IdentityRotation});
        cueBall->Rigidbody()->Teleport({WithY(at - way * 0.45f, cueBall->StartPosition().y), IdentityRotation});
        for (BilliardBall* ball : {&target, cueBall.Get()}) {
            ball->Rigidbody()->SetVelocity(Vec3(0));
            ball->Rigidbody()->SetAngularVelocity(Vec3(0));
        }
        player.Wait(0.4f);
        TurnAim(YawTowards(cueBall->Owner().Position(), at) - aim->YawDegrees());
        player.Wait(0.1f);
        const BilliardPreviewResult line = aim->Preview();
        ASSERT_TRUE(line.HasBallContact);
        ASSERT_GE(line.ObjectPathCount, 2);
        EXPECT_LT(FlatDistance(line.ObjectPath[line.ObjectPathCount - 1], mouth), 0.09f) << "the line ends in it";
        Player::TakePicture(std::string("billiards_pot_") + pot.pocket + "_" + std::to_string(shot));
        Shoot(pot.hold);
        ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
        ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 9)) << "the next shot";
        player.Wait(0.5f);
        const Vec3 lies = target.Owner().Position() - table0;
        EXPECT_TRUE(target.IsScored()) << "it dropped and stayed down; it lies at " << lies.x << ", " << lies.y << ", "
                                       << lies.z;
        EXPECT_EQ(table.PocketedTotal(), down + 1);
    }
}

// A cue ball lying against another ball, as after a soft break, meets it before a line up to the contact could leave
// the ball: the white line shows where the cue ball goes off to after the hit instead, and the yellow where the ball
// it touches is pushed, along the line between their centres, also when that ball lies against others in turn.
TEST_F(BilliardsGame, ABallTheCueBallLiesAgainstShowsWhereTheHitSendsBoth) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    player.Wait(0.5f);
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    const std::vector<Ref<BilliardBall>>& balls = table.ScoreableBalls();
    struct Lie {
        const char* name;
        size_t ball;     // the ball the cue ball lies against
        Vec3 at;         // where that ball is put, in the table's frame; none: the rack's front ball, where it lies
        float cut;       // degrees the aim is turned off the line of centres
        bool cueGoesOn;  // a cut sends the cue ball off; a full hit leaves it where it lies
        bool shoot;      // the shot is played, and both balls keep to their lines
    };
    constexpr float Apart = 0.0845f;  // between the centres of two balls that touch, as the rack lays them
    const Lie lies[] = {
        {"the rack's front ball, full", 0, {}, 0, false, false},
        {"the rack's front ball, cut", 0, {}, 20, true, false},
        // Two balls lie against it behind, either side of the line of centres, as in the rack: the ball that it
        // strikes comes straight back off them and meets the cue ball again at once.
        {"a ball with two behind it, cut", 12, {-0.3f, 0, -1.0f}, 20, true, false},
        {"a ball with two behind it, cut the other way", 12, {-0.3f, 0, -1.0f}, -20, true, false},
        {"alone, cut", 14, {0.2f, 0, -0.5f}, 30, true, true},
    };
    for (const Lie& lie : lies) {
        SCOPED_TRACE(lie.name);
        BilliardBall& touched = *balls[lie.ball];
        if (lie.at != Vec3(0)) {
            touched.Rigidbody()->Teleport({table0 + lie.at + Vec3(0, 0.8625f, 0), IdentityRotation});
            if (lie.ball == 12) {
                for (const auto& [behind, side] : {std::pair{13, 1.0f}, std::pair{11, -1.0f}}) {
                    const Vec3 off(side * 0.5f * Apart, 0, 0.866f * Apart);
                    balls[size_t(behind)]->Rigidbody()->Teleport(
                        {table0 + lie.at + off + Vec3(0, 0.8625f, 0), IdentityRotation});
                }
            }
            player.Wait(0.3f);
        }
        // The cue ball from the south, against it.
        cueBall->Rigidbody()->Teleport(
            {WithY(touched.Owner().Position() - Vec3(0, 0, Apart), cueBall->StartPosition().y), IdentityRotation});
        player.Wait(0.6f);
        const Vec3 cueAt = Flat(cueBall->Owner().Position());
        const Vec3 touchedAt = Flat(touched.Owner().Position());
        ASSERT_LT(Distance(cueAt, touchedAt), Apart + 0.001f) << "they touch";
        const Vec3 centres = Normalized(touchedAt - cueAt);
        TurnAim(5);  // the line is traced anew at each drag
        TurnAim(YawTowards(cueAt, touchedAt) + lie.cut - aim->YawDegrees());
        player.Wait(0.1f);
        const BilliardPreviewResult line = aim->Preview();
        Player::TakePicture(std::string("billiards_touching_") + std::to_string(&lie - lies));
        ASSERT_TRUE(line.HasBallContact);

        const std::span<const Vec3> yellow(line.ObjectPath.data(), static_cast<size_t>(line.ObjectPathCount));
        ASSERT_GE(yellow.size(), 2u) << "the yellow line shows";
        EXPECT_LT(FlatDistance(yellow[0], touchedAt), 0.002f) << "from the touched ball";
        EXPECT_GT(LineLength(yellow), 0.5f);
        EXPECT_GT(Dot(Normalized(Flat(yellow[1] - yellow[0])), centres), 0.995f) << "along the line of centres";

        const std::span<const Vec3> white(line.CuePath.data(), static_cast<size_t>(line.CuePathCount));
        ASSERT_GE(white.size(), 1u);
        EXPECT_LT(FlatDistance(white[0], cueAt), 0.002f) << "from the cue ball";
        if (lie.cueGoesOn) {
            ASSERT_GE(white.size(), 2u) << "the white line shows";
            EXPECT_GT(LineLength(white), 0.3f);
            // It leaves the ball across the line of centres, to the side the cut is aimed, and not on through the
            // ball it struck.
            const auto out = std::ranges::find_if(white, [&](Vec3 p) { return FlatDistance(p, cueAt) > 0.042f; });
            ASSERT_NE(out, white.end());
            const Vec3 leg = Normalized(Flat(*out - cueAt));
            const Vec3 aimedSide = Vec3(centres.z, 0, -centres.x) * (lie.cut > 0 ? 1.0f : -1.0f);
            EXPECT_GT(Dot(leg, aimedSide), 0.7f);
            EXPECT_LT(Dot(leg, centres), 0.2f);
        } else {
            EXPECT_LT(LineLength(white), 0.042f) << "a full hit leaves the cue ball where it lies";
        }
        if (!lie.shoot) continue;

        // Both lines come true.
        Shoot(1.25f);
        ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
        // Each ball is followed until it reaches its line's end or turns back off a cushion the line ends at.
        struct Follow {
            float off = 0;
            float along = 0;
            bool done = false;
        };
        Follow cueOnWhite;
        Follow touchedOnYellow;
        const auto follow = [](Follow& f, std::span<const Vec3> path, Vec3 at) {
            const OnLine now = Nearest(path, at);
            if (f.done || now.along >= LineLength(path) - 0.02f || now.along < f.along - 0.01f) {
                f.done = true;
                return;
            }
            f.off = std::max(f.off, now.off);
            f.along = std::max(f.along, now.along);
        };
        while (driver->IsRunning() && !(cueOnWhite.done && touchedOnYellow.done)) {
            player.Wait(1.0f / float(Time::TargetFrameRate()));
            follow(cueOnWhite, white, Simulated(*cueBall));
            follow(touchedOnYellow, yellow, Simulated(touched));
        }
        EXPECT_GT(cueOnWhite.along, 0.2f);
        EXPECT_GT(touchedOnYellow.along, 0.2f);
        EXPECT_LT(cueOnWhite.off, 0.01f) << "the cue ball within a centimetre of its line";
        EXPECT_LT(touchedOnYellow.off, 0.01f) << "the ball it touched within a centimetre of its line";
        ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 9)) << "the next shot";
    }
}

// At 30 frames a second the rack takes longer to pop back than the game waits: a shot fired the moment aiming
// opens finds the last balls still popping, and none of them is left held.
TEST_F(BilliardsGame, AShotWhileTheRackStillPopsLeavesEveryBallFree) {
    const int rate = Time::TargetFrameRate();
    const struct Restore {
        int rate;
        ~Restore() { Time::SetTargetFrameRate(rate); }
    } restore{rate};
    Time::SetTargetFrameRate(30);
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 3));
    const auto popping = [&] {
        return std::ranges::count_if(table.AllBilliardBalls(),
                                     [](const Ref<BilliardBall>& ball) { return ball->IsPopping(); });
    };
    EXPECT_GT(popping(), 0) << "the last balls still pop";
    player.Tap("Billiards/Event/Panel/Shoot");
    ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return !driver->IsRunning(); }, 8));
    player.Wait(0.5f);
    for (const Ref<BilliardBall>& ball : table.AllBilliardBalls())
        EXPECT_FALSE(ball->Rigidbody()->IsKinematic()) << ball->Owner().Name();
}

// A cue ball shot into a pocket is back on its spot after the shot, and so is a ball that went off the table.
TEST_F(BilliardsGame, AScratchedCueBallAndABallOffTheTableGoBackToTheirSpots) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    player.Wait(0.5f);
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    BilliardBall& lost = *table.ScoreableBalls()[4];
    lost.Rigidbody()->Teleport({table0 + Vec3(1.2f, 0.1f, 0), IdentityRotation});
    const Vec3 pocket = table0 + Vec3(-0.685f, 0.8625f, -1.285f);
    cueBall->Rigidbody()->Teleport({pocket + Vec3(0.25f, 0, 0.25f), IdentityRotation});
    player.Wait(0.3f);
    TurnAim(YawTowards(cueBall->Owner().Position(), pocket) - aim->YawDegrees());
    player.Wait(0.1f);
    Shoot(0.2f);
    ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 8)) << "the next shot";
    player.Wait(0.5f);
    EXPECT_LT(Distance(cueBall->Owner().Position(), cueBall->StartPosition()), 0.01f) << "the cue ball on its spot";
    EXPECT_LT(Distance(lost.Owner().Position(), lost.StartPosition()), 0.01f) << "the lost ball on its spot";
}

TEST_F(BilliardsGame, LeavingDuringAShotLetsEveryBallRollOnUnderPhysics) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    player.Wait(0.5f);
    Shoot(1.25f);
    ASSERT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1));
    player.Wait(0.3f);
    player.Tap("Billiards/Event/Panel/Exit");
    player.Wait(0.1f);
    ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.1f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(driver->IsRunning());
    EXPECT_FALSE(Get<MinigameActivityService>().IsAnyMinigameActive());
    int moving = 0;
    for (const Ref<BilliardBall>& ball : table.AllBilliardBalls()) {
        EXPECT_FALSE(ball->Rigidbody()->IsKinematic()) << ball->Owner().Name();
        moving += Length(ball->Rigidbody()->Velocity()) > 0.05f;
    }
    EXPECT_GT(moving, 0) << "they go on with their speed";
}

/// The same game played with keyboard and mouse.
class BilliardsGameByKeys : public BilliardsGame {
protected:
    BilliardsGameByKeys() : BilliardsGame(InputMode::KeyboardAndMouse) {}
};

// A drag with the mouse turns the aim as a finger's does, and the shoot button shows the Hit key, which held charges
// the shot and let go plays it.
TEST_F(BilliardsGameByKeys, AMouseDragAimsAndTheHitKeyShoots) {
    Start();
    ASSERT_TRUE(player.WaitUntil([&] { return aim->IsArmed(); }, 2));
    EXPECT_TRUE(Player::Find("Billiards/Event/Panel/Shoot/Key").IsActive());
    const Vec3 before = aim->AimDirection();
    TurnAim(30);
    player.Wait(0.1f);
    EXPECT_NEAR(std::acos(std::clamp(Dot(before, aim->AimDirection()), -1.0f, 1.0f)) * 57.29578f, 30, 0.5f);
    EXPECT_FALSE(driver->IsRunning()) << "the drag's button shoots nothing";

    player.Hold(Verb::Hit);
    player.Wait(0.5f);
    EXPECT_FALSE(driver->IsRunning()) << "not while the key is held";
    player.Release(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return driver->IsRunning(); }, 1)) << "the shot";
}

}  // namespace
}  // namespace fernwick::test
