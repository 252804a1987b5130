#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/progress/save/SaveService.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The games room's dart board on the west wall, and the first of the darts on the stand at its throw line.
class DartBoard : public PlayTest {
protected:
    DartBoard() { Find(); }

    void Find() {
        board = Player::Find("Darts/Board").GetComponent<DartsLogic>();
        dart = Player::Find("Darts/Dart1").GetComponent<Drotic>();
    }

    /// A point of the face at a distance from the centre, at an angle from its up axis towards its right.
    Vec3 OnFace(float radius, float degrees) const {
        const SceneObject& center = board->Center();
        const float turn = degrees * 3.14159265f / 180;
        return center.Position() + radius * (std::cos(turn) * center.Up() + std::sin(turn) * center.Right());
    }

    void TakeDart() {
        // Just off the stand, on the room's side of it.
        player.PlaceAt(dart->Owner().Position() * Vec3(1, 0, 1) + Vec3(0.26f, 0, 0.24f), 270);
        player.LookAt(dart->Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return dart->CanThrow(); }, 1.5f));
        player.Wait(0.3f);
    }

    /// From the throw line, charged for as long as the hit button is held.
    void ThrowAt(Vec3 point, float charge) {
        player.PlaceAt({-11.45f, 0, point.z}, 270);
        player.LookAt(point);
        player.Wait(0.2f);
        player.Hold(Verb::Hit);
        player.Wait(charge);
        player.Release(Verb::Hit);
    }

    Ref<DartsLogic> board;
    Ref<Drotic> dart;
};

// The numbers round the rim stand each over the segment that scores it, and the rings fall outwards in.
TEST_F(DartBoard, EachNumberStandsOverTheSegmentThatItScores) {
    ASSERT_EQ(board->PointTitles().size(), 20u);
    ASSERT_EQ(board->PointSegments().size(), 20u);
    for (int k = 0; k < 20; ++k) {
        const Text& title = *board->PointTitles()[k];
        EXPECT_EQ(board->SegmentOf(board->AngleOf(title.Owner().Position())), k) << "label " << k;
        EXPECT_EQ(title.GetText(), fmt::to_string(board->PointSegments()[k])) << "label " << k;
    }
    std::vector<int> values = board->PointSegments();
    std::ranges::sort(values);
    EXPECT_EQ(values, (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST_F(DartBoard, RingsAndSegmentsMeetWhereTheyShould) {
    struct Case {
        float radius;
        int multiplier;
    };
    for (const Case& each : std::vector<Case>{{0.345f, 0},
                                              {0.335f, 2},
                                              {0.32f, 2},
                                              {0.305f, 1},
                                              {0.25f, 1},
                                              {0.2f, 3},
                                              {0.175f, 1},
                                              {0.1f, 1},
                                              {0.03f, 25},
                                              {0.01f, 50},
                                              {0, 50}}) {
        EXPECT_EQ(board->GetMultiplier(OnFace(each.radius, 30)), each.multiplier) << each.radius;
    }
    // From up over the side away from the right, and back up the right.
    EXPECT_EQ(board->SegmentOf(board->AngleOf(OnFace(0.25f, -1))), 0);
    EXPECT_EQ(board->SegmentOf(board->AngleOf(OnFace(0.25f, 1))), 19);
    EXPECT_EQ(board->SegmentOf(board->AngleOf(OnFace(0.25f, -100))), 5);
    EXPECT_EQ(board->SegmentOf(360), 0) << "a whole turn is the first segment";
}

TEST_F(DartBoard, AChargedDartSticksInTheBoardAndItsPointsCountIntoTheKeptTotal) {
    TakeDart();
    Player::TakePicture("dart_in_hand");
    const Vec3 aim = OnFace(0.25f, -99);  // the single ring of segment 5
    ThrowAt(aim, 1);
    ASSERT_TRUE(player.WaitUntil([&] { return dart->IsConnected(); }, 2)) << "it never stuck";
    EXPECT_LT(Distance(dart->HitCenter(), aim), 0.12f);
    EXPECT_LT(std::abs(dart->HitCenter().x - board->Center().Position().x), 0.03f) << "its point is in the face";
    const int total = board->TotalScore();
    EXPECT_GT(total, 0);
    EXPECT_EQ(board->CurrentScoreText(), fmt::to_string(total));
    EXPECT_FALSE(board->ResultText().empty()) << "a phrase";
    ASSERT_TRUE(player.WaitUntil([&] { return board->TotalScoreText() == fmt::to_string(total); }, 1.05f));
    player.PlaceAt({-12.2f, 0, 11.5f}, 270);
    player.LookAt(board->Center());
    player.Wait(0.3f);
    Player::TakePicture("dart_in_board");
    // Still, and it stays there.
    const Vec3 stuck = dart->Owner().Position();
    player.Wait(1);
    EXPECT_LT(Distance(dart->Owner().Position(), stuck), 0.005f);

    Restart();
    player = Open(InputMode::Touch);
    Find();
    player.Wait(0.2f);
    EXPECT_EQ(board->TotalScore(), total);
    EXPECT_EQ(board->TotalScoreText(), fmt::to_string(total));

    // The reset button clears both numbers and the kept total.
    player.PlaceAt({-12.6f, 0, 11.1f}, 270);
    player.LookAt(Player::Find("Darts/Board/Reset"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    EXPECT_EQ(board->TotalScore(), 0);
    EXPECT_EQ(board->TotalScoreText(), "");
    EXPECT_EQ(board->CurrentScoreText(), "");
    EXPECT_EQ(Get<SaveService>().GetDartsBoardScore(), 0);
}

TEST_F(DartBoard, AResetDuringTheCountUpLeavesTheTotalCleared) {
    TakeDart();
    ThrowAt(OnFace(0.1f, -99), 1);
    ASSERT_TRUE(player.WaitUntil([&] { return board->TotalScore() > 0; }, 2));
    ASSERT_TRUE(board->IsCountingUp());
    board->OnResetPressed();
    player.Wait(1.2f);
    EXPECT_EQ(board->TotalScoreText(), "");
}

}  // namespace
}  // namespace fernwick::test
