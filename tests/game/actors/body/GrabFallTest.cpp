#include "game/actors/body/BodyTest.h"
#include "game/grab/grips/GripFixed.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick::test {
namespace {

/// A knockout that is never to be had.
class RefusedKnockoutState final : public StateBase {
public:
    static void Describe(Schema<RefusedKnockoutState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Knockout; }
    bool CanEnter() const override { return false; }

private:
    void OnStartState() override {}
};

/// A figure whose head and spine have handles, taken by the hand as it stands; the hand's goal is moved off the
/// held handle to pull on it.
class GrabFallTest : public BodyTest {
protected:
    GrabFallTest() : hand(*Scenes::Services().Resolve<HandsGrabber>()), goal(*Scenes::Find("Services/Goal")) {}

    /// With other components on the ragdoll and other states, when given.
    SceneObject& HandledFigure(std::string_view ragdoll = "", std::string_view states = "") {
        SceneObject& figure = Spawn(fmt::format(R"({{"prefab": "prefabs/figure", "children": {{
            "States": {{"components": {{{}}}}},
            "Ragdoll": {{"components": {{{}}}, "children": {{
                "HeadBody": {{"components": {{"GripFixed": {{"weight": 4}}}}}},
                "SpineBody": {{"components": {{"GripFixed": {{"weight": 0.25}}}}}}}}}}}}}})",
                                                states, ragdoll));
        RunSeconds(0.2f);
        return figure;
    }
    GripBase& Handle(const SceneObject& figure, std::string_view bone) const {
        return *figure.Find(fmt::format("Ragdoll/{}", bone))->GetComponent<GripFixed>();
    }
    /// Takes the bone into the hand, with the hand's goal this far from where the bone stands. The guest's own pose
    /// holds the bone where it is, and the hand stays where its goal is.
    void Take(GripBase& handle, float pull) {
        Pull(handle, pull, false);
        hand.Grab(&handle, HandType::Right, {.instant = true});
        RunSeconds(0.5f);
    }
    void Pull(const GripBase& handle, float pull, bool wait = true) {
        goal.SetPosition(handle.Owner().Position() + Vec3(0, 0, pull));
        if (wait) RunSeconds(0.5f);
    }
    static bool IsDownByThePlayer(const SceneObject& figure) {
        return StatesOf(figure)->IsState(ActorStates::Knockout) &&
               figure.GetComponent<Actor>()->GetTemp(ActorTempValues::IsPlayerCausedKnockout);
    }

    HandsGrabber& hand;
    SceneObject& goal;
};

TEST_F(GrabFallTest, AStandingGuestHeldByABoneFallsOnceTheHandIsHalfAMetreFromItWhateverTheHandlesWeight) {
    for (const char* bone : {"HeadBody", "SpineBody"}) {
        SCOPED_TRACE(bone);
        const SceneObject& figure = HandledFigure();
        GripBase& handle = Handle(figure, bone);
        Take(handle, 0.45f);
        EXPECT_EQ(hand.GrabbedGrip(), &handle);
        EXPECT_FALSE(StatesOf(figure)->IsState(ActorStates::Knockout)) << "not yet pulled far enough";
        Pull(handle, 0.55f);
        EXPECT_TRUE(IsDownByThePlayer(figure));
        hand.Drop();
    }
}

TEST_F(GrabFallTest, TakingAnotherOfItsBonesKeepsThePullAndLettingGoEndsIt) {
    const SceneObject& figure = HandledFigure();
    Take(Handle(figure, "HeadBody"), 0);
    Take(Handle(figure, "SpineBody"), 0.6f);
    EXPECT_TRUE(IsDownByThePlayer(figure)) << "the pull goes on with the other bone";

    const SceneObject& other = HandledFigure();
    GripBase& handle = Handle(other, "HeadBody");
    Take(handle, 0);
    hand.Drop();
    Pull(handle, 0.6f);
    EXPECT_FALSE(StatesOf(other)->IsState(ActorStates::Knockout)) << "let go, it no longer pulls";
}

TEST_F(GrabFallTest, AGuestThatCannotBeKnockedOutIsNotPulledOver) {
    const SceneObject& figure = HandledFigure(R"("ActorKnockoutState": null, "ActorRagdollKinematicModule": null)",
                                              R"("RefusedKnockoutState": {})");
    Take(Handle(figure, "HeadBody"), 0.6f);
    EXPECT_NE(StatesOf(figure)->CurrentStateID(), int(ActorStates::Knockout));
    EXPECT_FALSE(figure.GetComponent<Actor>()->GetTemp(ActorTempValues::IsPlayerCausedKnockout));
}

}  // namespace
}  // namespace fernwick::test
