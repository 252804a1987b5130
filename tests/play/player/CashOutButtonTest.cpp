#include <set>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The board's CASH OUT bar, from the first step out of the janitor's room.
class CashOutButton : public BothWaysTest {
protected:
    static Vec3 OnTheBar(float x, float y) { return Player::Find("Progress/Board").Position() + Vec3(x, y, -0.13f); }
    static ArticulationBody& Bar() { return *Player::Find("Switch/CashOut").GetComponent<ArticulationBody>(); }

    void WalkUpToIt() {
        Get<IncomeLogic>().OnCashedOut.Add([this] { ++cashOuts; });
        // Set-up: a mess cleaned, so that there is something to cash.
        Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
        ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    }

    /// Looks at its label and presses it, with a tap or the grab button; whether that cashed out.
    bool PressIt() {
        player.LookAt(OnTheBar(-0.45f, -0.85f));
        player.Wait(0.3f);
        if (GetParam() == InputMode::Touch) {
            player.Tap(Engine::Current().ScreenSize() / 2);
        } else {
            player.Press(Verb::Grab);
        }
        // It pays once the button has gone down.
        return player.WaitUntil([&] { return cashOuts == 1; }, 0.5f);
    }

    /// Whether the bar is back in its slot, unturned, at rest.
    static bool InItsSlot() {
        const Vec3 turn = ToEuler(Bar().Rotation());
        const auto off = [](float degrees) { return Min(degrees, 360 - degrees); };
        return Abs(Bar().JointPosition()[0]) < 2e-3f && off(turn.x) < 0.5f && off(turn.y) < 0.5f && off(turn.z) < 0.5f;
    }

    int cashOuts = 0;
};

/// Writes down the scenery that its object's bodies meet.
class SceneryEar final : public Component, public ICollisionListener {
public:
    void OnCollisionEnter(const Collision& collision) override { Note(collision); }
    void OnCollisionStay(const Collision& collision) override { Note(collision); }

    std::set<std::string> met;

private:
    void Note(const Collision& collision) {
        if (!collision.otherBody) met.insert(collision.otherCollider->Owner().Path());
    }
};
PLAY_BOTH_WAYS(CashOutButton);

TEST_P(CashOutButton, TheWholeBarIsItsTargetAndATapOrAPressOnTheLabelCashesOut) {
    WalkUpToIt();
    const SceneObject& button = Player::Find("Switch/CashOut");
    // Anywhere along it, from the C of its label to the coin, and from its top edge to its bottom one.
    for (const float x : {-0.5f, -0.25f, 0.0f, 0.25f, 0.45f}) {
        for (const float y : {-0.95f, -0.75f}) {
            player.LookAt(OnTheBar(x, y));
            player.Wait(0.05f);
            EXPECT_EQ(Get<ItemFinderService>().LookAtObject().Get(), &button) << "at " << x << ", " << y;
        }
    }
    player.LookAt(OnTheBar(-0.45f, -0.85f));
    player.Wait(0.3f);
    player.TakePicture(fmt::format("cash_out_on_its_label_{}", EnumName(GetParam())));
    EXPECT_TRUE(PressIt());
}

// Knocked askew, the bar's far end swings into the wall behind the board. Held there by the wall, against the pull of
// its rail, it stayed out of its slot for the rest of the night, and no press moved it.
TEST_P(CashOutButton, TurnedWithItsEndInTheWallBehindTheBoardItMeetsNothingThereAndComesBack) {
    WalkUpToIt();
    SceneryEar& ear = Player::Find("Switch/CashOut").AddComponent<SceneryEar>();
    // As far out and as turned as a passer-by's arm has left it: its end a few centimetres into the wall.
    Bar().Teleport({{5.695f, 0.892f, -8.312f}, Euler(330, 8.5f, 357)});
    ASSERT_GT(Player::Find("Switch/CashOut").GetComponent<Collider>()->WorldBounds().Max().z, -8.09f);
    EXPECT_TRUE(player.WaitUntil(InItsSlot, 1)) << Bar().JointPosition()[0];
    EXPECT_EQ(fmt::format("{}", fmt::join(ear.met, ", ")), "");
    EXPECT_TRUE(PressIt());
}

// Whoever walks along the board, however close, swings an arm past its bar and not through it.
TEST_P(CashOutButton, APasserBysArmsAndBodyGoThroughTheBarAndAPressStillCashesOut) {
    WalkUpToIt();
    for (const auto& [layer, radius, height] :
         {std::tuple("ActorBodies", 0.045f, 0.285f), {"ActorsLocomotion", 0.25f, 1.8f}}) {
        SceneObject& passerBy = Spawn(fmt::format(R"({{"layer": "{}", "position": [4.3, 0.9, -8.3],
            "components": {{"RigidBody": {{"kinematic": true}}, "CapsuleCollider": {{"radius": {}, "height": {}}}}}}})",
                                                  layer, radius, height));
        float least = 0;
        // At a brisk walk from one end of the bar to the other, a little down and out, as an arm swings.
        for (int step = 0; step <= 75; ++step) {
            passerBy.GetComponent<RigidBody>()->MovePosition(
                {4.3f + step * 0.025f, 0.9f - step * 0.001f, -8.3f - step * 0.0005f});
            player.Wait(1.0f / 50);
            least = Min(least, Bar().JointPosition()[0]);
        }
        passerBy.Destroy();
        EXPECT_GT(least, -2e-3f) << layer;
        EXPECT_TRUE(InItsSlot()) << layer;
    }
    EXPECT_TRUE(PressIt());
}

}  // namespace
}  // namespace fernwick::test
