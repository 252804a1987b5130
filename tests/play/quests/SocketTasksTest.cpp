#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/quests/core/Quest.h"
#include "game/quests/tasks/PutOnTask.h"
#include "game/quests/tasks/UnsocketTask.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A quest of one socket task on the restroom's pipe, found by the tags that its joints and tubes carry: put a tube
/// back into the joint, or knock one out of a fitted joint with the hammer.
class SocketTasks : public PlayTest {
protected:
    SocketTasks() : pipe(*FindComponents<ToiletWaterSystem>().at(0)) {
        player.PlaceAt({-4.6f, 0, -11}, 90);
        player.Wait(0.1f);
    }

    /// The pipe's record of the joint that a task found.
    const TubeSocket& JointOf(const Ref<SocketBase>& socket) const {
        for (const TubeSocket& joint : pipe.TubeSockets()) {
            if (joint.socket == socket) return joint;
        }
        ADD_FAILURE() << "the task's socket is no joint of the pipe";
        return pipe.TubeSockets()[0];
    }

    /// Launches a quest of this one task, and counts how often it reports itself done.
    template <class Task>
    Task& Launch(std::string_view task) {
        SceneObject& quest = Spawn(fmt::format(
            R"({{"components": {{"Quest": {{"questData": {{"questId": "pipe_job"}}}}}},
                 "children": {{"Task": {{"components": {{{}}}}}}}}})",
            task));
        RunFrames();
        Task& found = *quest.Find("Task")->GetComponent<Task>();
        found.OnChangeCompleteStatus.Add([this](QuestTask&, bool done) { completions += done ? 1 : 0; });
        quest.GetComponent<Quest>()->Launch();
        return found;
    }

    static bool Marked(const SceneObject& object) { return Get<HintTargeter>().IsTargetHinted(object); }
    void Take(Pickup& item) {
        player.PlaceAt({item.Owner().Position().x - 0.7f, 0, item.Owner().Position().z}, 90);
        player.LookAt(item.Owner());
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return item.CheckIsGrabbed(); }, 1.5f));
    }
    void FaceJoint(const TubeSocket& joint) {
        player.PlaceAt({joint.socket->Owner().Position().x - 0.75f, 0, joint.socket->Owner().Position().z}, 90);
        player.LookAt(joint.socket->Owner());
        player.Wait(0.2f);
    }
    /// Use on the fitted tube brings the hammer, whose blow knocks the tube out.
    void KnockOut(const TubeSocket& joint) {
        FaceJoint(joint);
        player.Press(Verb::Use);
        ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Hammer"; }, 1.5f));
        player.Wait(0.4f);
        player.Press(Verb::Hit);
        player.Wait(0.3f);
        ASSERT_EQ(joint.socketState, ToiletSocketState::Free);
    }
    /// The loose sound tube nearest to a point.
    static Pickup& LooseTubeNear(Vec3 point) {
        Ref<Pickup> nearest;
        for (const Ref<ToiletTube>& tube : FindComponents<ToiletTube>()) {
            if (tube->GetSocketable()->IsAttached() || tube->Owner().GetComponent<ToiletTubeCrushed>()) continue;
            const Ref<Pickup> pickup = tube->GetComponent<Pickup>();
            if (!nearest || Distance(pickup->Owner().Position(), point) < Distance(nearest->Owner().Position(), point))
                nearest = pickup;
        }
        return *nearest;
    }

    ToiletWaterSystem& pipe;
    int completions = 0;
};

TEST_F(SocketTasks, PuttingATubeBackMovesTheMarkFromTheFirstTubeToTheJointWhileOneIsHeldAndTheFitCompletesIt) {
    PutOnTask& task = Launch<PutOnTask>(R"("PutOnTask": {"socketType": "ToiletWaterTubeSocketTag"})");
    ASSERT_TRUE(task.TargetSocket()) << "the pipe's joints are tagged";
    const TubeSocket& joint = JointOf(task.TargetSocket());

    // Every tube that fits a joint is found, fitted or loose, and the crushed one, which fits nowhere, is not.
    size_t tubes = 0;
    for (const Ref<ToiletTube>& tube : FindComponents<ToiletTube>())
        tubes += tube->GetComponent<ToiletTubeCrushed>() ? 0 : 1;
    ASSERT_EQ(task.FoundSocketables().size(), tubes);
    for (const Ref<Socketable>& tube : task.FoundSocketables()) {
        EXPECT_FALSE(tube->Owner().GetComponent<ToiletTubeCrushed>()) << tube->Owner().Path();
        EXPECT_TRUE(tube->GetPickup()) << tube->Owner().Path();
    }
    const SceneObject& first = task.FoundSocketables()[0]->Owner();
    Pickup& spare = *Player::Find("Club/Restroom/SpareTube2").GetComponent<Pickup>();
    ASSERT_NE(&first, &spare.Owner());
    player.Wait(0.2f);
    EXPECT_TRUE(Marked(first)) << "the first tube found is marked";
    EXPECT_FALSE(task.IsSocketHinted());

    // Whichever of them is taken, the mark goes to the joint; let go elsewhere, it comes back.
    Take(spare);
    player.Wait(0.2f);
    EXPECT_FALSE(Marked(first));
    EXPECT_TRUE(task.IsSocketHinted());
    const Vec3 at = joint.socket->Owner().Position();
    player.PlaceAt({at.x - 2.2f, 0, at.z + 0.6f}, 105);
    player.LookAt(joint.socket->Owner());
    player.Wait(0.3f);
    player.TakePicture("socket_task_joint_marked");
    player.LookAt(player.Body().Position() + Vec3(1, 0.2f, 0));
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !spare.CheckIsGrabbed(); }, 1));
    player.Wait(0.2f);
    EXPECT_TRUE(Marked(first));
    EXPECT_FALSE(task.IsSocketHinted());
    EXPECT_EQ(completions, 0);

    // The joint loses its tube, which does not count; its quest stepped back and forward again, and one fit still
    // completes it once.
    if (joint.socketState != ToiletSocketState::Free) joint.socket->ForceUnattach();
    player.Wait(0.5f);
    ASSERT_EQ(joint.socketState, ToiletSocketState::Free);
    task.HideTask();
    task.ShowTask();
    Take(spare);
    FaceJoint(joint);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return joint.socketState != ToiletSocketState::Free; }, 1.5f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Marked(first));
    EXPECT_FALSE(task.IsSocketHinted());
}

// A task shown again after its quest stepped back kept a second handler on the socket: one detach completed it twice,
// and the one left over completed it again at later detaches, after the quest was over.
TEST_F(SocketTasks, KnockingATubeOutCompletesTheUnsocketTaskOnceHoweverOftenItWasShown) {
    RefitThePipe();
    UnsocketTask& task = Launch<UnsocketTask>(R"("UnsocketTask": {"socketType": "ToiletWaterTubeSocketTag"})");
    ASSERT_TRUE(task.TargetSocket()) << "the pipe's joints are tagged";
    const TubeSocket& joint = JointOf(task.TargetSocket());
    player.Wait(0.2f);
    EXPECT_TRUE(Marked(joint.socket->Owner()));
    for (int i = 0; i < 3; ++i) task.ShowTask();
    KnockOut(joint);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(task.IsSocketHinted()) << "the pipe marks the open joint itself";

    player.Wait(0.5f);
    joint.socket->ForceAttach(*LooseTubeNear(joint.socket->Owner().Position()).GetComponent<Socketable>());
    player.Wait(0.5f);
    KnockOut(joint);
    EXPECT_EQ(completions, 1) << "nothing is left listening";
}

// A tube has no kind of its own: a task that asks for kinds never takes it, one that asks for none takes any.
TEST_F(SocketTasks, AnUnsocketTaskThatAsksForKindsIgnoresATubeWithoutOne) {
    RefitThePipe();
    const UnsocketTask& task = Launch<UnsocketTask>(
        R"("UnsocketTask": {"socketType": "ToiletWaterTubeSocketTag", "socketableTypes": ["Hammer"]})");
    ASSERT_TRUE(task.TargetSocket());
    KnockOut(JointOf(task.TargetSocket()));
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace fernwick::test
