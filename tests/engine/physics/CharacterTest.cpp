#include "PhysicsTest.h"
#include "engine/physics/CharacterController.h"

namespace engine::test {
namespace {

class Character : public PhysicsTest {
protected:
    Character() {
        Time::SetTargetFrameRate(60);
        Floor();
    }

    /// Its object is at its feet.
    static CharacterController& Stand(Vec3 position) {
        auto& walker = *Make("Walker", position, R"("CharacterController": {"center": [0, 0.9, 0]})")
                            .GetComponent<CharacterController>();
        Walk(walker, {}, 0.1f);
        return walker;
    }

    /// Returns the number of frames that it spent in the air.
    static int Walk(CharacterController& walker, Vec3 velocity, float seconds) {
        int airborne = 0;
        float fall = 0;
        for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
            RunFrames();
            fall = walker.IsGrounded() ? 0.1f : fall + G / 60;
            walker.Move((velocity + Vector::Down * fall) / 60.0f);
            airborne += !walker.IsGrounded();
        }
        return airborne;
    }

    /// It rises along +X from the foot.
    static void Ramp(Vec3 foot, float degrees) {
        Block("Ramp", foot + Euler(0, 0, degrees) * Vec3(5, -0.5f, 0), {10, 1, 2}, {0, 0, degrees});
    }
};

TEST_F(Character, StandsStillAndGroundedOnFloorAndRamp) {
    Ramp({1, 0, 0}, 30);
    CharacterController& walker = Stand({});
    for (int place = 0; place < 2; ++place) {
        const Vec3 before = walker.Owner().Position();
        EXPECT_EQ(Walk(walker, {}, 1), 0);
        EXPECT_TRUE(Near(walker.Owner().Position(), before, 1e-3f));
        Walk(walker, {3, 0, 0}, 1);
    }
}

TEST_F(Character, WalksUpAndDownARampButNotUpACliff) {
    Ramp({1, 0, 0}, 30);
    CharacterController& walker = Stand({});
    EXPECT_EQ(Walk(walker, {3, 0, 0}, 2), 0);
    EXPECT_TRUE(Near(walker.Owner().Position(), {6, 5 * std::tan(30 * DegToRad), 0}, 0.1f));
    EXPECT_EQ(Walk(walker, {-3, 0, 0}, 2), 0);
    EXPECT_TRUE(Near(walker.Owner().Position(), {}, 0.05f));

    Ramp({1, 0, 5}, 60);
    CharacterController& climber = Stand({0, 0, 5});
    EXPECT_EQ(Walk(climber, {3, 0, 0}, 2), 0);
    EXPECT_LT(climber.Owner().Position().y, 0.05f);
}

TEST_F(Character, TakesAStepAtAnyPaceButNotALedge) {
    Block("Step", {2, 0.1f, 0}, {2, 0.2f, 20});
    Block("Ledge", {-2, 0.225f, 0}, {2, 0.45f, 20});
    for (const float speed : {0.5f, 2.0f, 6.0f}) {
        CharacterController& walker = Stand({0, 0, speed});
        EXPECT_EQ(Walk(walker, {speed, 0, 0}, 2 / speed), 0) << speed;
        EXPECT_TRUE(Near(walker.Owner().Position(), {2, 0.22f, speed}, 0.03f)) << speed;
        EXPECT_EQ(Walk(walker, {-speed, 0, 0}, 4 / speed), 0) << speed;
        EXPECT_TRUE(Near(walker.Owner().Position(), {-0.68f, 0.02f, speed}, 0.02f)) << speed;
    }
}

TEST_F(Character, SlidesAlongAWallAndRestsInACorner) {
    for (int i = 0; i < 6; ++i) Block("Wall", {1.1f, 1.5f, i * 1.0f}, {0.2f, 3, 1});
    Block("Slanted wall", {0, 1.5f, 4}, {6, 3, 0.2f}, {0, -30, 0});
    CharacterController& walker = Stand({});
    EXPECT_EQ(Walk(walker, {2, 0, 2}, 1.5f), 0);
    EXPECT_TRUE(Near(walker.Owner().Position(), {0.685f, 0.02f, 3}, 0.03f));
    EXPECT_TRUE(Near(walker.Velocity(), {0, 0, 2}, 0.02f));

    Walk(walker, {2, 0, 2}, 1);
    for (int frame = 0; frame < 20; ++frame) {
        Walk(walker, {2, 0, 2}, 1.0f / 60);
        EXPECT_LT(Length(walker.Velocity()), 0.02f);
    }
}

TEST_F(Character, JumpsUpToTheCeilingAndLands) {
    Block("Ceiling", {0, 2.8f, 0}, {4, 1, 4});
    CharacterController& walker = Stand({});
    walker.Move({0, 2, 0});
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_NEAR(walker.Owner().Position().y, 0.48f, 0.005f);
    EXPECT_GT(Walk(walker, {}, 1), 10);
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_NEAR(walker.Owner().Position().y, 0.02f, 0.005f);
}

TEST_F(Character, SetsOffTriggersShovesStoolsAndIgnoresWhatItHolds) {
    Ear& door = Make("Door", {1, 1, 0}, R"("BoxCollider": {"isTrigger": true, "size": 0.2})").AddComponent<Ear>();
    RigidBody& stool = Body({2, 0.25f, 0}, R"("BoxCollider": {"size": [0.6, 0.5, 0.6]})", R"("mass": 5)");
    CharacterController& walker = Stand({});
    Block("Held", {0.4f, 1.4f, 0}, Vec3(0.3f)).SetParent(&walker.Owner());
    Walk(walker, {2, 0, 0}, 2);
    EXPECT_EQ(door.Take(), "enter Walker;exit Walker;");
    EXPECT_GT(walker.Owner().Position().x, 3);
    EXPECT_GT(stool.Position().x, 3.5f);
    EXPECT_LT(Length(stool.Velocity()), 3);
}

TEST_F(Character, TellsWhatHeldItUpAcrossButNotTheGroundItWalksOn) {
    // A still body in its way, kinematic as a standing guest is, then a wall beyond it.
    RigidBody& guest =
        Body({1, 0.9f, 0}, R"("CapsuleCollider": {"radius": 0.25, "height": 1.7})", R"("kinematic": true)");
    SceneObject& wall = Block("Wall", {4, 1.5f, 0}, {0.2f, 3, 4});
    CharacterController& walker = Stand({});
    Walk(walker, {2, 0, 0}, 0.1f);
    EXPECT_EQ(walker.HeldUpBy(), nullptr);
    Walk(walker, {2, 0, 0}, 1);
    ASSERT_NE(walker.HeldUpBy(), nullptr);
    EXPECT_EQ(&walker.HeldUpBy()->Owner(), &guest.Owner());

    guest.Owner().SetActive(false);
    Walk(walker, {2, 0, 0}, 2);
    ASSERT_NE(walker.HeldUpBy(), nullptr);
    EXPECT_EQ(&walker.HeldUpBy()->Owner(), &wall);
    Walk(walker, {-2, 0, 0}, 0.2f);
    EXPECT_EQ(walker.HeldUpBy(), nullptr);
}

TEST_F(Character, IsNotPushedThroughAWallByAKinematicBodyThatWalksIntoIt) {
    Block("Wall", {1, 1.5f, 0}, {0.2f, 3, 4});
    Block("Side wall", {0, 1.5f, -1.1f}, {4, 3, 0.2f});
    CharacterController& walker = Stand({0.3f, 0, -0.4f});
    // A guest walking into the player, as a kinematic body on its way does, slantwise towards the corner.
    RigidBody& guest =
        Body({-0.6f, 0.9f, 0}, R"("CapsuleCollider": {"radius": 0.25, "height": 1.7})", R"("kinematic": true)");
    const float limit = 0.9f - walker.Radius() + 0.02f;
    float farthest = -Infinity, lowest = Infinity;
    for (int frame = 0; frame < 120; ++frame) {
        guest.MovePosition(guest.Position() + Vec3(1.7f, 0, -0.5f) / 60.0f);
        Walk(walker, {}, 1.0f / 60);
        farthest = Max(farthest, walker.Owner().Position().x);
        lowest = Min(lowest, walker.Owner().Position().z);
    }
    EXPECT_LT(farthest, limit);
    EXPECT_GT(lowest, -1.0f + walker.Radius() - 0.02f);
}

TEST_F(Character, WalksOutOfAGuestThatPressedItAgainstAWall) {
    // A guest come to stand where the player was, against the counter: its body and the two hands of its arms,
    // reaching out on either side of the player's middle, are all in the player, who had no room to give way.
    Block("Counter", {1, 1.5f, 0}, {0.2f, 3, 8});
    const Vec3 pressed{0.9f - 0.3f - 0.02f, 0, 0};
    for (const float heading : {1.0f, -1.0f}) {
        SCOPED_TRACE(heading);
        CharacterController& walker = Stand(pressed);
        RigidBody& guest = Body(pressed + Vec3(-0.4f, 0.9f, 0), R"("CapsuleCollider": {"radius": 0.25, "height": 1.7})",
                                R"("kinematic": true)");
        for (const float side : {0.12f, -0.12f}) {
            Make("Hand", pressed + Vec3(-0.1f, 1, side), R"("SphereCollider": {"radius": 0.06})")
                .SetParent(&guest.Owner());
        }
        Walk(walker, {}, 0.1f);
        EXPECT_LT(FlatDistance(walker.Owner().Position(), pressed), 0.01f);

        Walk(walker, {0, 0, 2 * heading}, 0.5f);
        EXPECT_GT(FlatDistance(walker.Owner().Position(), pressed), 0.8f);
        // Once clear of the guest, it stands in the way again, hands and all.
        Walk(walker, {0, 0, -2 * heading}, 1);
        EXPECT_GT(FlatDistance(walker.Owner().Position(), pressed), 0.45f);

        walker.Owner().Destroy();
        guest.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(Character, WalksOutOfAGuestThatPressedItAgainstAWallPastTheHeadThatItLeansOver) {
    // As before, but the guest leans over the counter: its head, a body of its own, is within its body and just clear
    // of the player's shoulder, on the side that the player wants to go, where there is no room between it and the
    // counter.
    Block("Counter", {1, 1.5f, 0}, {0.2f, 3, 8});
    const Vec3 pressed{0.9f - 0.3f - 0.02f, 0, 0};
    CharacterController& walker = Stand(pressed);
    const Vec3 guestAt = pressed + Vec3(-0.4f, 0, 0);
    Body(guestAt + Vec3(0, 0.9f, 0), R"("CapsuleCollider": {"radius": 0.25, "height": 1.7})", R"("kinematic": true)");
    const Vec3 towardsThePlayer = Normalized(Vec3(0.857f, 0, 0.515f));
    const Vec3 head = pressed + Vec3(0, 1.4f, 0) - towardsThePlayer * (0.3f + 0.015f + 0.125f);
    ASSERT_LT(FlatDistance(head + towardsThePlayer * 0.125f, guestAt), 0.25f);
    Body(head, R"("SphereCollider": {"radius": 0.125})", R"("kinematic": true)");
    Walk(walker, {}, 0.1f);
    ASSERT_LT(FlatDistance(walker.Owner().Position(), pressed), 0.01f);

    Walk(walker, {0, 0, -2}, 0.5f);
    EXPECT_GT(FlatDistance(walker.Owner().Position(), pressed), 0.8f);
}

}  // namespace
}  // namespace engine::test
