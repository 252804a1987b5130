/*
 * Checks how a body gathers its colliders, how a record of a scene object outlives that object,
 * and how a held cue is turned towards an end point. The collider and record tests call their
 * subject directly and look at the lists it holds. The cue tests run on time: a call starts a wait
 * and a fade, and RotationFix tells how far from 0 to 1 the fade has got as frames pass.
 */
#include "engine/physics/Collider.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/references/ActorCreatorObject.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/CueActorPoint.h"

namespace fernwick {
namespace {

class BodyReferencesTest : public ActorsTest {};

TEST_F(BodyReferencesTest, FillsOnlyTheEmptyListsAndLeavesTriggersOut) {
    Actor& actor = NewActor(R"("Actor": {})", R"({
        "Body": {"components": {"BodyReferencesModule": {}, "SphereCollider": {}, "BoxCollider": {"isTrigger": true}},
                 "children": {"Head": {"components": {"CapsuleCollider": {}}}}}})");
    BodyReferencesModule& body = *actor.Owner().Find("Body")->GetComponent<BodyReferencesModule>();
    // Three colliders lie on the body and its head; the box is a trigger, which leaves two.
    body.EditorValidate();
    ASSERT_EQ(body.Colliders().size(), 2u);
    EXPECT_TRUE(std::ranges::none_of(body.Colliders(), [](const Ref<Collider>& c) { return c->IsTrigger(); }));

    Actor& other = NewActor(R"("Actor": {}, "SphereCollider": {})", R"({
        "Body": {"components": {"BodyReferencesModule": {"colliders": ["Head:CapsuleCollider"]}},
                 "children": {"Head": {"components": {"CapsuleCollider": {}}}}}})");
    BodyReferencesModule& kept = *other.Owner().Find("Body")->GetComponent<BodyReferencesModule>();
    // One collider is listed by hand, so the list stays at one although the actor also carries a
    // sphere.
    kept.EditorValidate();
    EXPECT_EQ(kept.Colliders().size(), 1u);

    BodyReferencesModule& loose = Spawn(R"({"components": {"BodyReferencesModule": {}, "SphereCollider": {}}})")
                                      .GetComponent<BodyReferencesModule>()
                                      .
                                      operator*();
    loose.EditorValidate();
    EXPECT_TRUE(loose.Colliders().empty()) << "no actor, nothing to search";
}

TEST_F(BodyReferencesTest, TheCreatorsRecordOfAnObjectNoticesWhenItGoes) {
    SceneObject& arm = Spawn(R"({"name": "Arm", "components": {"SphereCollider": {}, "BoxCollider": {}}})");
    ActorCreatorObject record(&arm);
    EXPECT_EQ(record.name(), "Arm");
    EXPECT_TRUE(record.isUsing && !record.isExpanded && record.components.empty());
    // The record lists no components until it is asked to find them.
    record.FindComponents();
    EXPECT_EQ(record.components.size(), 2u);

    arm.Destroy();
    // Frames run after Destroy before the record is asked. It then answers with an empty name and
    // does not reach for the object.
    RunFrames();
    EXPECT_TRUE(record.isNull());
    EXPECT_EQ(record.name(), "");
    EXPECT_TRUE(ActorCreatorObject(nullptr).isNull());
}

class CueActorPointTest : public ActorsTest {
protected:
    // The hand holds the cue at an angle of its own; the end point lies ahead and to the left.
    SceneObject& scene = Spawn(R"({"children": {"End": {"position": [-1, 0.5, 2]},
        "Hand": {"rotation": [0, 40, 0], "children": {
            "Cue": {"rotation": [10, 0, 20], "components": {"CueActorPoint": {"endPoint": "../../End"}}}}}}})");
    // Members are initialised in the order of their declaration, so the scene must stay above the
    // references into it.
    SceneObject& cue = *scene.Find("Hand/Cue");
    CueActorPoint& point = *cue.GetComponent<CueActorPoint>();
    // Read before any frame runs, this is the pose that the cue is expected to return to at weight
    // 0.
    const Quat waking = cue.LocalRotation();
};

TEST_F(CueActorPointTest, LaysTheCueAlongTheLineAfterTheWait) {
    const Quat animated = Euler(0, 0, 60);
    point.FixRotation(0.5f);
    for (int frame = 0; frame < 25; ++frame) {
        // Stands in for an animation that writes the rotation on each frame. The point has to
        // override it even during the wait, and the 25 frames must fit into that 0.5 s.
        cue.SetLocalRotation(animated);
        RunFrames();
    }
    EXPECT_EQ(point.RotationFix(), 0);
    EXPECT_LT(Angle(cue.LocalRotation(), waking), 0.01f) << "at weight 0 it keeps its waking pose";

    RunSeconds(0.6f);
    EXPECT_EQ(point.RotationFix(), 1);
    // It is the cue's right axis, not its forward one, that has to lie along the line.
    const Vec3 line = Direction(scene.Find("End")->Position(), cue.Position());
    EXPECT_LT(Angle(cue.Right(), line), 0.5f);
}

TEST_F(CueActorPointTest, LettingGoTurnsBackFromWhereverTheFadeHadGot) {
    point.FixRotation(0);
    RunSeconds(0.25f);
    // The bounds are loose on purpose of catching the fade midway, whatever its exact curve; the
    // value reached is what the next check compares with.
    const float reached = point.RotationFix();
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.9f);
    point.StopFixRotation(0);
    RunFrames(2);
    EXPECT_LT(point.RotationFix(), reached);
    RunSeconds(0.6f);
    EXPECT_EQ(point.RotationFix(), 0);
    EXPECT_LT(Angle(cue.LocalRotation(), waking), 0.01f);
}

}  // namespace
}  // namespace fernwick
