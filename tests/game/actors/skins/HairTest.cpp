/*
 * Covers three things that end up on a head: hair layers merged into a paint mask, clamps stamped
 * into a texture while they sit in sockets, and the capsule properties on a newly worn skin. The
 * first two use small shaders written by the fixture whose arithmetic leaves a trace in the
 * pixels, so one pixel from the middle tells which passes ran. The module or controller under test
 * is then driven directly, and its texture or materials are read back.
 */
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/paint/ActorPaintable.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/ActorSkinRuntime.h"
#include "game/actors/skins/hair/HairClampController.h"
#include "game/actors/skins/hair/HairClampWearing.h"
#include "game/actors/skins/hair/HairData.h"
#include "game/actors/skins/hair/HairModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {
namespace {

/// A flat colour, as a texture that a layer or a clamp can be.
Asset<Texture> Plain(Color color) {
    // Every texel gets the same colour, so neither the size nor the place where it is sampled
    // affects a result.
    auto texture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = 8, .height = 8});
    texture->Clear(color);
    return texture;
}

// One pixel is enough, because the sources are flat and the passes cover the whole target. An 8 by
// 8 texture is read at 4, 4.
Color Middle(const RenderTexture& texture) {
    const Bitmap pixels = texture.Read();
    return pixels.Pixel(pixels.width / 2, pixels.height / 2);
}

// The tolerance is wider than one step of an 8-bit channel, about 0.004, so rounding in the target
// passes. Alpha is not compared.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
}

class HairTest : public GuestTest {
protected:
    // The shaders are written in the constructor because the actors and heads spawned by the tests
    // name them in their blitMaterial.
    HairTest() {
        // The merge halves what the mask held in red, and takes the layer's green: so red tells how many layers went
        // on.
        WriteContent("shaders/hair_merge.glsl", R"(#include "shaders/include/cover.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Source;
void main() { o_Color = vec4(texture(_Source, v_UV).r * 0.5, texture(_MainTex, v_UV).g, 0.0, 1.0); }
#endif
)");
        // With depth testing, depth writing and culling out of the way, nothing but the fragment
        // shader decides what a pass leaves behind.
        WriteContent("shaders/hair_merge.json",
                     R"({"properties": {"_ZTest": "Always", "_ZWrite": 0, "_Cull": "Off"}})");
        // A clamp is multiplied onto those before it.
        WriteContent("shaders/clamp_stamp.glsl", R"(#include "shaders/include/cover.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _PaintMap;
void main() { o_Color = texture(_PaintMap, v_UV) * texture(_MainTex, v_UV); }
#endif
)");
        WriteContent("shaders/clamp_stamp.json",
                     R"({"properties": {"_ZTest": "Always", "_ZWrite": 0, "_Cull": "Off"}})");
    }
};

TEST_F(HairTest, LayersGoOnePerPackOverWhatTheMaskHeldAndTheColourOnlyOnThisHead) {
    Actor& actor = NewActor(R"("ActorPaintableContainerModule": {"paintables": ["Hair:ActorPaintable"]},
        "HairModule": {"paintable": "Hair:ActorPaintable",
            "hairData": {"type": "HairData", "colors": ["#FF0000"], "blitMaterial": {"shader": "shaders/hair_merge"}}})",
                            R"({"Hair": {"components": {"MeshRenderer": {"material": "materials/toon"},
            "ActorPaintable": {"category": "Hair", "resolution": 16, "useComparing": false}}},
          "Other": {"components": {"MeshRenderer": {"material": "materials/toon"}}}})");
    // The modules get their first frames before the test replaces the packs and calls them by
    // hand.
    RunFrames(2);
    HairModule& hair = *actor.GetModule<HairModule>();
    ActorPaintable& paintable = *actor.Owner().Find("Hair")->GetComponent<ActorPaintable>();
    // A pack whose only layer is missing is passed over.
    hair.Data()->_hairPacks = {{{Plain({0, 0.8f, 0, 1})}}, {{nullptr}}, {{Plain({0, 0.4f, 0, 1})}}};

    // Two layers go on: red falls from 1 to 0.5 to 0.25, and green is that of the last layer, 0.4.
    // A pass for the missing layer would have brought red down to 0.125.
    hair.SetupHair();
    ExpectColor(Middle(*paintable.PaintTexture()), {0.25f, 0.4f, 0, 1});
    // The second run starts from the mask as it stands, so red goes from 0.25 to 0.125 to 0.0625.
    // Starting afresh would give 0.25 again.
    hair.SetupTexture();
    ExpectColor(Middle(*paintable.PaintTexture()), {0.0625f, 0.4f, 0, 1});

    EXPECT_EQ(hair.GetColor(), Color(1, 0, 0, 1));
    // Both children were given the same toon material, so a colour written to the shared asset
    // instead of this head's own copy would show on Other as well.
    const auto colorOf = [&](std::string_view name) {
        return actor.Owner().Find(name)->GetComponent<Renderer>()->SharedMaterial()->GetColor("_HairColor");
    };
    EXPECT_EQ(colorOf("Hair"), Color(1, 0, 0, 1));
    EXPECT_NE(colorOf("Other"), Color(1, 0, 0, 1)) << "the material that others wear keeps its colour";
}

TEST_F(HairTest, ClampsAreStampedInTheOrderTheyWentInOnceEachAndLeaveWhiteWhenAllAreOut) {
    // The palm's collider ends up at [0, 4, -2], far from the sockets and the items, so the hand
    // touches nothing and the forced attachments below are what changes the sockets.
    Spawn(R"({"children": {
        "Grab": {"components": {"PickupServicesInstaller": {}, "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}}},
        "Hand": {"position": [0, 1, -2], "components": {
                "HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
            "children": {"Palm": {"position": [0, 3, 0], "components": {"SphereCollider": {"radius": 0.05}}}}}}})");
    SceneObject& head = Spawn(R"({"components": {
        "HairClampController": {"renderer": "Hair", "headSockets": ["Left:Socket", "Right:Socket"], "resolution": 8,
                                "blitMaterial": {"shader": "shaders/clamp_stamp"}}},
      "children": {
        "Hair": {"components": {"SkinnedMeshRenderer": {"material": "materials/toon"}}},
        "Left": {"position": [-0.1, 1.6, 0], "components": {"RigidBody": {"kinematic": true}, "SocketableParent": {}, "Socket": {}}},
        "Right": {"position": [0.1, 1.6, 0], "components": {"RigidBody": {"kinematic": true}, "SocketableParent": {}, "Socket": {}}}}})");
    // Items differ in one respect, whether they carry HairClampWearing. They are placed half a
    // metre apart with colliders of 2 cm, so they do not push each other.
    const auto item = [&](float x, bool clamp) -> Socketable& {
        SceneObject& object =
            Spawn(fmt::format(R"({{"position": [{}, 1, 1], "components": {{"RigidBody": {{"mass": 0.05}},
            "SphereCollider": {{"radius": 0.02}}, "Pickup": {{}}, "GripFixed": {{}}, "Socketable": {{}}}}}})",
                              x));
        if (clamp) object.AddComponent<HairClampWearing>();
        return *object.GetComponent<Socketable>();
    };
    Socketable& pink = item(0, true);
    Socketable& lime = item(0.5f, true);
    Socketable& pencil = item(1, false);
    // Each clamp lowers a different channel, pink the green and lime the red, so the product shows
    // which of them are on.
    pink.GetComponent<HairClampWearing>()->Texture = Plain({1, 0.5f, 1, 1});
    lime.GetComponent<HairClampWearing>()->Texture = Plain({0.5f, 1, 1, 1});
    RunFrames(2);
    HairClampController& clamps = *head.GetComponent<HairClampController>();
    SocketBase& left = *head.Find("Left")->GetComponent<SocketBase>();
    SocketBase& right = *head.Find("Right")->GetComponent<SocketBase>();
    // The hair must sample the controller's own texture, or the stamps checked below would never
    // be seen on it.
    EXPECT_EQ(head.Find("Hair")->GetComponent<Renderer>()->SharedMaterial()->GetTexture("_HairClampTex"),
              Asset<Texture>(clamps.ClampTexture()));
    // White is the neutral value for a multiplying stamp, so an empty head leaves the hair's
    // colour as it is.
    ExpectColor(Middle(*clamps.ClampTexture()), {1, 1, 1, 1});

    left.ForceAttach(pink);
    ExpectColor(Middle(*clamps.ClampTexture()), {1, 0.5f, 1, 1});
    right.ForceAttach(lime);
    // White times pink times lime: red is 1 * 0.5, green is 0.5 * 1, and blue stays 1.
    ExpectColor(Middle(*clamps.ClampTexture()), {0.5f, 0.5f, 1, 1});
    right.ForceUnattach();
    // The pencil fills the socket that lime has left. It has no HairClampWearing, so it must
    // neither count nor stamp.
    right.ForceAttach(pencil);
    EXPECT_EQ(clamps.WornCount(), 1) << "only a clamp is worn";
    // Red is back at 1, so lime's stamp is gone. Green is 0.5 and not 0.25, so pink was not
    // stamped a second time over its own result.
    ExpectColor(Middle(*clamps.ClampTexture()), {1, 0.5f, 1, 1});
    left.ForceUnattach();
    ExpectColor(Middle(*clamps.ClampTexture()), {1, 1, 1, 1});
    EXPECT_EQ(clamps.WornCount(), 0);
}

TEST_F(HairTest, ASkinPutOnCarriesTheHeadsCapsuleFromTheMomentItIsWorn) {
    // The copies a skin brings have never been drawn: were the capsule left until the guest next comes into view,
    // a quiet frame would pay for room on each of them.
    Actor& guest = NewGuestOf("punk");
    RunFrames(2);
    ActorSkinRuntime skin;
    skin.Materials = {Assets::Load<Material>("materials/toon"), Assets::Load<Material>("materials/toon")};
    skin.LODMeshes = std::make_shared<std::vector<Asset<Mesh>>>();

    // No frame runs between this call and the checks, so the capsule has to be set within Setup
    // itself.
    guest.GetModule<ActorSkinModule>()->Setup(skin);

    const Renderer& worn = *guest.Owner().GetComponentInChildren<SkinnedMeshRenderer>();
    // The search returns the first renderer it finds, so the name is checked before its materials
    // are taken for those of the nearest level.
    ASSERT_EQ(worn.Owner().Name(), "Mesh_LOD0");
    // The count is asserted first, since with no materials the loop would pass without checking
    // anything.
    ASSERT_EQ(worn.SharedMaterials().size(), 2u);
    for (const Asset<Material>& material : worn.SharedMaterials()) {
        EXPECT_NE(material, skin.Materials[0]) << "the guest wears copies of its own";
        EXPECT_TRUE(material->HasProperty("_HairCapsuleFrame"));
    }
}

}  // namespace
}  // namespace fernwick
