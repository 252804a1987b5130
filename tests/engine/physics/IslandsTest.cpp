/*
 * Plays one scene of ragdolls, crates and jointed bodies with 0, 2 and 7 job workers and demands
 * exactly the same final pose of every body. PlayTheHeap builds the scene, steps it 150 times,
 * reads the poses and destroys the bodies again. The test keeps the poses of the run without
 * workers and compares those of the later runs with them by ==, with no tolerance. The floor is
 * made once for all five runs, so a run has to clear away its own bodies before the next one
 * builds its heap.
 */
#include "PhysicsTest.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/objects/ComponentSearch.h"
#include "support/physics/Ragdoll.h"

namespace engine::test {
namespace {

class Islands : public PhysicsTest {
protected:
    static std::vector<Pose> PlayTheHeap();
};

/// Flung and hanging bodies, a stack, a kinematic board that a body hangs from while crates fall on it, so that two
/// islands meet one moving kinematic body, and a link lying on the floor tied to one frozen half in it. The poses of
/// every body after three seconds.
std::vector<Pose> Islands::PlayTheHeap() {
    std::vector<Ragdoll> dolls;
    for (int i = 0; i < 3; ++i) {
        const Ragdoll& doll = dolls.emplace_back(Vec3(i * 1.5f, 0.2f, 0));
        for (const auto& limb : doll.limbs) limb.body->AddForce(Vec3(2 - i, 3, i) * 2.0f, ForceMode::VelocityChange);
    }
    RigidBody& board = Body({0, 2.2f, 3}, R"("BoxCollider": {"size": [0.6, 0.05, 0.6]})", R"("kinematic": true)");
    const Ragdoll& hung = dolls.emplace_back(Vec3(-0.86f, 0.75f, 3));
    board.Owner().AddComponent<ConfigurableJoint>().Connect(hung.limbs[Ragdoll::RightHand].body);
    board.GetComponent<ConfigurableJoint>()->SetMotion(JointMotion::Locked);
    for (int i = 0; i < 4; ++i) Body({0.1f * i, 2.5f + 0.3f * i, 3}, R"("BoxCollider": {"size": 0.2})", "");
    for (int i = 0; i < 5; ++i) Body({5, 0.1f + 0.2f * i, 0}, R"("BoxCollider": {"size": 0.2})", "");
    RigidBody& lying = Body({-3, 0.1f, 0}, R"("BoxCollider": {"size": 0.2})", "");
    RigidBody& held = Body({-3.3f, 0.1f, 0}, R"("BoxCollider": {"size": 0.2})", "");
    held.Owner().AddComponent<FixedJoint>().Connect(&lying);

    for (int step = 0; step < 150; ++step) {
        // Moves the board by at most 3 cm a step, from where it is now, so the crates and the
        // hanging doll are disturbed throughout.
        board.MovePosition(board.Position() + Vec3(std::sin(step * 0.2f), 0, 0) * 0.03f);
        if (step == 50) {
            held.Teleport({{-3.3f, -0.25f, 0}, Quat()});
            held.FreezePosition(Axes::All);
            held.FreezeRotation(Axes::All);
        }
        Steps(1);
    }
    std::vector<Pose> poses;
    for (const Ref<RigidBody>& each : FindComponents<RigidBody>()) poses.push_back(each->GetPose());
    // Objects with a parent are skipped and left to go with their root. The poses were read before
    // this.
    for (const Ref<RigidBody>& each : FindComponents<RigidBody>())
        if (!each->Owner().Parent()) each->Owner().Destroy();
    return poses;
}

TEST_F(Islands, ComeOutTheSameToTheBitOnAnyNumberOfThreads) {
    Floor();
    const int workersBefore = Jobs::WorkerCount();
    std::vector<Pose> alone;
    // The run with 0 workers must come first, since it fills `alone`. The other counts come twice,
    // to catch results that differ between equal runs.
    for (const int workers : {0, 2, 7, 2, 7}) {
        Jobs::SetWorkerCount(workers);
        const std::vector<Pose> poses = PlayTheHeap();
        RunFrames(1);
        if (workers == 0) {
            alone = poses;
            continue;
        }
        // Must hold before the loop, which indexes both lists by the same i.
        ASSERT_EQ(poses.size(), alone.size());
        for (size_t i = 0; i < poses.size(); ++i) {
            EXPECT_TRUE(poses[i].position == alone[i].position && poses[i].rotation == alone[i].rotation)
                << workers << " workers, body " << i;
        }
    }
    Jobs::SetWorkerCount(workersBefore);
}

}  // namespace
}  // namespace engine::test
