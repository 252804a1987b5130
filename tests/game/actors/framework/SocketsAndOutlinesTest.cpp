/*
 * Checks two things that an actor does to objects on its body: lending its tag to items in its
 * sockets, and keeping outline meshes on its ragdoll parts. The socket tests attach and detach one
 * glass and read its tag straight after each call. The outline tests build an actor whose outline
 * meshes are moved under their parts as it is made, and then follow parenting, listing and a
 * change of skin.
 */
#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/outline/ActorOutlineCreator.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/sockets/SocketTagChanger.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "support/Near.h"

namespace fernwick {
namespace {

class SocketTagChangerTest : public GuestTest {
protected:
    SocketTagChangerTest() {
        // The palm hangs 3 m above its hand, and both are behind the actor, so the hands touch
        // neither the actor nor the glass.
        Spawn(R"({"children": {
            "Grab": {"components": {
                "PickupServicesInstaller": {}, "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}}},
            "Hand": {"position": [0, 1, -2], "components": {
                    "HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"}, "HandsColliders": {},
                    "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
                "children": {"Palm": {"position": [0, 3, 0], "components": {"SphereCollider": {"radius": 0.05}}}}}}})");
        // Both sockets are listed in BodyReferencesModule, and the changer is expected to serve
        // either one.
        actor = &NewActor(R"("BodyReferencesModule": {"sockets": ["Hand:Socket", "Mouth:Socket"]},
                             "SocketTagChanger": {"tagWhenAttached": "ActorHeld"})",
                          R"({"Hand": {"position": [0.3, 1, 0], "components": {"RigidBody": {"kinematic": true},
                                                                  "SocketableParent": {}, "Socket": {}}},
                              "Mouth": {"position": [0, 1.5, 0.1], "components": {"RigidBody": {"kinematic": true},
                                                                      "SocketableParent": {}, "Socket": {}}}})");
        hand = actor->Owner().Find("Hand")->GetComponent<SocketBase>();
        mouth = actor->Owner().Find("Mouth")->GetComponent<SocketBase>();
        // Its tag differs from the one the actor lends, so both the loan and the return can be
        // seen.
        glass = Spawn(R"({"tag": "Fragile", "position": [2, 1, 0], "components": {"RigidBody": {"mass": 0.3},
            "SphereCollider": {"radius": 0.05}, "Pickup": {}, "GripFixed": {}, "Socketable": {}}})")
                    .GetComponent<Socketable>();
        RunFrames(2);
    }
    std::string Tag() const { return glass->Owner().Tag(); }

    Actor* actor = nullptr;
    Ref<SocketBase> hand;
    Ref<SocketBase> mouth;
    Ref<Socketable> glass;
};

TEST_F(SocketTagChangerTest, AnItemWearsTheActorsTagOnlyWhileItSitsOnTheBody) {
    hand->ForceAttach(*glass);
    EXPECT_EQ(Tag(), "ActorHeld");
    hand->ForceUnattach();
    EXPECT_EQ(Tag(), "Fragile");

    // The second socket goes through the same round, so the tag must be returned whichever socket
    // the item leaves.
    mouth->ForceAttach(*glass);
    EXPECT_EQ(Tag(), "ActorHeld");
    mouth->ForceUnattach();
    EXPECT_EQ(Tag(), "Fragile");

    // While the changer is off it hears nothing: an item that leaves then keeps the borrowed tag until it leaves again.
    hand->ForceAttach(*glass);
    actor->Owner().GetComponent<SocketTagChanger>()->SetEnabled(false);
    hand->ForceUnattach();
    EXPECT_EQ(Tag(), "ActorHeld");
    actor->Owner().GetComponent<SocketTagChanger>()->SetEnabled(true);
    // The glass still wears the borrowed tag here. Attaching it must not take that for its own
    // tag, or the last check would find ActorHeld and not Fragile.
    hand->ForceAttach(*glass);
    hand->ForceUnattach();
    EXPECT_EQ(Tag(), "Fragile");
}

TEST_F(SocketTagChangerTest, AnItemThatAlreadyWearsTheTagGetsItBackUnchanged) {
    // Here the actor's tag is the item's own from the start, so leaving the socket must not change
    // it.
    glass->Owner().SetTag("ActorHeld");
    hand->ForceAttach(*glass);
    hand->ForceUnattach();
    EXPECT_EQ(Tag(), "ActorHeld");
}

class ActorOutlineTest : public GuestTest {};

TEST_F(ActorOutlineTest, EachOutlineMeshRidesOnItsPartAndIsListedOnce) {
    // The two lists go together by position: the first mesh belongs to the first pickup, and so
    // on. A mesh entered out of order would ride on the wrong part.
    Actor& actor = NewActor(R"("ActorOutlineCreator": {"actorRagdollPickups": ["Arm:Pickup", "Leg:Pickup"],
                                                       "meshRenderers": ["Outlines/Arm", "Outlines/Leg"]})",
                            R"({"Arm": {"position": [0.4, 1.2, 0], "rotation": [0, 0, 50], "components": {
                                    "RigidBody": {"kinematic": true}, "SphereCollider": {}, "Pickup": {},
                                    "OutlineRenderer": {}}},
                                "Leg": {"position": [0.1, 0.5, 0], "components": {
                                    "RigidBody": {"kinematic": true}, "SphereCollider": {}, "Pickup": {},
                                    "OutlineRenderer": {}}},
                                "Outlines": {"children": {
                                    "Arm": {"position": [3, 0, 0], "components": {"MeshRenderer": {"mesh": "primitives#cube"}}},
                                    "Leg": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}}}}}})");
    SceneObject& arm = *actor.Owner().Find("Arm");
    // The outline mesh has the same name as its part. Finding it below the arm shows that it has
    // been moved there from Outlines.
    SceneObject& outline = *arm.Find("Arm");
    // It was placed at x = 3, so a local position of zero means that the move drops the old offset
    // and does not keep the place in the world.
    EXPECT_EQ(outline.LocalPosition(), Vector::Zero);
    arm.SetPosition({1, 1, 1});
    EXPECT_TRUE(test::Near(outline.Position(), {1, 1, 1}));

    ActorOutlineCreator& creator = *actor.Owner().GetComponent<ActorOutlineCreator>();
    // Setting up twice more must not list the renderer again.
    creator.SetupOutline();
    creator.SetupOutline();
    const auto& listed = arm.GetComponent<OutlineRenderer>()->RenderersToOutline();
    EXPECT_EQ(std::ranges::count(listed, outline.GetComponent<Renderer>()), 1);

    // The mesh goes to the actor itself, not back to the Outlines object that it came from.
    creator.ResetTransformForOutlineMeshes();
    EXPECT_EQ(outline.Parent(), &actor.Owner());
}

TEST_F(ActorOutlineTest, AGuestDressedInAnotherBodyIsOutlinedByThatBodysParts) {
    Actor& actor = NewActor(R"("BodyReferencesModule": {}, "ActorSkinModule": {"lodRenderers": ["Body/Mesh_LOD0"]},
                               "ActorOutlineCreator": {"actorRagdollPickups": ["Head:Pickup"],
                                                       "meshRenderers": ["Body/Outlines/HeadBody"]})",
                            R"({"Body": {"model": "models/people/guests/gamer"},
                                "Head": {"position": [0, 1.38, 0], "components": {
                                    "RigidBody": {"kinematic": true}, "SphereCollider": {}, "Pickup": {},
                                    "OutlineRenderer": {"renderersToOutline": ["../Body/Outlines/HeadBody"]}}}})");
    RunFrames(2);
    SceneObject& head = *actor.Owner().Find("Head");
    // This reference stays good through the change of skin below, which gives the same renderer
    // another mesh.
    const MeshRenderer& part = *head.Find("HeadBody")->GetComponent<MeshRenderer>();
    OutlineRenderer& outline = *head.GetComponent<OutlineRenderer>();
    ASSERT_TRUE(outline.ProcessedMesh());
    // The outline works on a processed mesh of its own, compared here by vertex count with the
    // part that it was made from.
    EXPECT_EQ(outline.ProcessedMesh()->VertexCount(), part.SharedMesh()->VertexCount());

    ActorSkinRuntime biker;
    // One mesh, to match the single renderer in lodRenderers.
    biker.LODMeshes->assign({Assets::Load<Mesh>("models/people/guests/biker#Mesh_LOD0")});
    actor.GetModule<ActorSkinModule>()->Setup(biker);
    const Asset<Mesh> bikersHead = Assets::Load<Mesh>("models/people/guests/biker#HeadBody");
    // Setup finds the new mesh by the part's name: HeadBody of the gamer gives way to HeadBody of
    // the biker's model.
    EXPECT_EQ(part.SharedMesh(), bikersHead);
    // The processed mesh is compared only after Activate, which has to leave it matching the mesh
    // now worn and not the gamer's.
    outline.Activate();
    EXPECT_EQ(outline.ProcessedMesh()->VertexCount(), bikersHead->VertexCount()) << "outlined as it is worn";
}

}  // namespace
}  // namespace fernwick
