#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/quests/core/Quest.h"
#include "game/quests/tags/QuestTags.h"
#include "game/quests/tasks/PutOnTask.h"
#include "game/quests/tasks/UnsocketTask.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A quest of one socket task on the restroom's pipe, whose joints and tubes the test tags: put a tube back into the
/// joint that lost one, or knock one out of a fitted joint with the hammer.
class SocketTasks : public PlayTest {
protected:
    SocketTasks() : pipe(*FindComponents<ToiletWaterSystem>().at(0)) {
        player.PlaceAt({-4.6f, 0, -11}, 90);
        player.Wait(0.1f);
    }

    const TubeSocket* OpenJoint() const { return pipe.WaterfallSocket(); }
    static void Tag(const TubeSocket& joint) { joint.socket->Owner().AddComponent<ToiletWaterTubeSocketTag>(); }
    static void Tag(const Pickup& tube) { tube.Owner().AddComponent<ToiletWaterTubeSocketableTag>(); }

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
    ASSERT_TRUE(OpenJoint()) << "the first tube is out on the first frame";
    const TubeSocket& joint = *OpenJoint();
    Pickup& fallen = LooseTubeNear(joint.socket->Owner().Position());
    Pickup& spare = *Player::Find("Club/Restroom/SpareTube2").GetComponent<Pickup>();
    ASSERT_NE(&fallen, &spare);
    Tag(joint);
    Tag(fallen);
    Tag(spare);
    PutOnTask& task = Launch<PutOnTask>(R"("PutOnTask": {"socketType": "ToiletWaterTubeSocketTag"})");
    ASSERT_EQ(task.FoundSocketables().size(), 2u);
    EXPECT_EQ(task.TargetSocket(), joint.socket);
    const SceneObject& first = task.FoundSocketables()[0]->Owner();
    Pickup& second = *task.FoundSocketables()[1]->GetPickup();
    player.Wait(0.2f);
    EXPECT_TRUE(Marked(first)) << "the first tube found is marked";
    EXPECT_FALSE(task.IsSocketHinted());

    // Whichever of them is taken, the mark goes to the joint; let go elsewhere, it comes back.
    Take(second);
    player.Wait(0.2f);
    EXPECT_FALSE(Marked(first));
    EXPECT_TRUE(task.IsSocketHinted());
    player.LookAt(player.Body().Position() + Vec3(1, 0.2f, 0));
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !second.CheckIsGrabbed(); }, 1));
    player.Wait(0.2f);
    EXPECT_TRUE(Marked(first));
    EXPECT_FALSE(task.IsSocketHinted());
    EXPECT_EQ(completions, 0);

    // Its quest stepped back and forward again: one fit still completes it once.
    task.HideTask();
    task.ShowTask();
    Take(fallen);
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
    const TubeSocket& joint = pipe.TubeSockets()[1];
    Tag(joint);
    UnsocketTask& task = Launch<UnsocketTask>(R"("UnsocketTask": {"socketType": "ToiletWaterTubeSocketTag"})");
    ASSERT_EQ(task.TargetSocket(), joint.socket);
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
    const TubeSocket& joint = pipe.TubeSockets()[1];
    Tag(joint);
    Launch<UnsocketTask>(
        R"("UnsocketTask": {"socketType": "ToiletWaterTubeSocketTag", "socketableTypes": ["Hammer"]})");
    KnockOut(joint);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace fernwick::test
