#include "engine/physics/Collider.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/skins/hair/HairClampController.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/VomitingGuestTest.h"

namespace fernwick::test {
namespace {

float Shape(const Actor& guest, std::string_view channel) {
    const auto face = guest.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    return face->BlendShapeWeight(face->BlendShapeIndex(channel));
}

/// The player stands before a punk in the hall who throws up now and then, and watches its face.
class PukingFace : public VomitingGuestTest {
protected:
    PukingFace() : VomitingGuestTest({3, 0, -0.3f}) {}
};

TEST_F(PukingFace, TheCheeksFillOnTheHeaveAndEmptyAsItThrowsUp) {
    const SceneObject& head = *guest->Owner().Find("Body/**/Head");
    ASSERT_TRUE(player.WaitUntil([&] { return Vomits(); }, 5));
    const Vec3 front = Flat(head.Position() + guest->MoveableTransform().Forward() * 1.5f);
    player.PlaceAt(front);
    float fullest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        player.LookAt(head);
        player.Wait(1 / 60.0f);
        const float cheeks = Shape(*guest, "BlowCheek");
        if (cheeks > 80 && fullest <= 80) Player::TakePicture("cheeks_full");
        fullest = Max(fullest, cheeks);
    }
    EXPECT_GT(fullest, 80);
    // Once the puke comes, the cheeks are empty again.
    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && vomit->TargetDirt()->IsInitialized(); }, 20));
    player.Wait(0.5f);
    EXPECT_LT(Shape(*guest, "BlowCheek"), 5);
    Player::TakePicture("cheeks_empty");
}

class HairClamps : public PlayTest {
protected:
    static SceneObject* Held() {
        const Ref<Component> item = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return item ? &item->Owner() : nullptr;
    }
    /// How free the hair under the goth's clamps is to sway, in the middle of the clamps' texture.
    static float Freedom(const HairClampController& clamps) {
        const Bitmap pixels = clamps.ClampTexture()->Read();
        return pixels.Pixel(pixels.width / 2, pixels.height / 2).r;
    }
};

TEST_F(HairClamps, AClawClipFromTheSinksGoesIntoAGuestsHairAndHoldsItUntilTakenOut) {
    SceneObject& clip = Player::Find("Restroom/HairClamp1");
    player.PlaceAt({-8.6f, 0, -9.5f}, 270);
    player.Wait(0.5f);
    player.LookAt(clip);
    Player::TakePicture("hair_clamp_at_the_sinks");
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == &clip; }, 1));

    // Behind the goth at the high tables, the player puts it into her hair.
    Actor& goth = *Player::Find("Goth").GetComponent<Actor>();
    SceneObject& hair = *goth.Owner().Find("HairSocket");
    ASSERT_TRUE(hair.GetComponent<HairClampController>());
    const HairClampController& clamps = *hair.GetComponent<HairClampController>();
    const SocketBase& socket = *hair.GetComponent<SocketBase>();
    SceneObject& place = *hair.Find("Clip");
    player.PlaceAt(Flat(goth.MoveableTransform().Position() - goth.MoveableTransform().Forward() * 0.9f));
    player.Wait(0.3f);
    EXPECT_FLOAT_EQ(Freedom(clamps), 1);
    player.LookAt(place);
    player.Wait(0.1f);
    Player::TakePicture("hair_clamp_behind");
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return socket.IsAttached(); }, 2));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(clamps.WornCount(), 1);
    EXPECT_LT(Freedom(clamps), 0.2f);
    // On the materials that her skin dressed her in, which are the ones drawn.
    const auto mesh = goth.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(mesh->SharedMaterial()->GetTexture("_HairClampTex"), Asset<Texture>(clamps.ClampTexture()));
    player.Wait(1);
    EXPECT_LT(Distance(clip.Position(), place.Position()), 0.02f) << "it rides in her hair";
    Player::TakePicture("hair_clamp_worn");

    // With empty hands the player takes it out again, and her hair is free.
    player.LookAt(place);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Held() == &clip; }, 2));
    EXPECT_EQ(clamps.WornCount(), 0);
    EXPECT_FLOAT_EQ(Freedom(clamps), 1);
}

class Medallion : public PlayTest {};

// The show-off twists on the dance floor with a gold coin on his chest. Coming before him, the player sees it swing;
// gone to the back of the janitor's room, it no longer meets the club, and back at the door, it does again.
TEST_F(Medallion, TheShowOffsCoinSwingsAsHeDancesAndMeetsNothingFromAfar) {
    Actor& dancer = *Player::Find("ShowOff").GetComponent<Actor>();
    const SceneObject& chest = *dancer.Owner().Find("Body/**/Chest");
    const SceneObject& coin = *dancer.Owner().Find("Body/**/Pendant");
    const Collider& body = *dancer.Owner().Find("Ragdoll/PendantBody")->GetComponent<Collider>();
    player.PlaceAt({-0.6f, 0, 0.9f}, 160);
    ASSERT_TRUE(player.WalkTo(Vec3(-0.2f, 0, -0.3f)));
    const Quat rest = Inverse(chest.Rotation()) * coin.Rotation();
    float widest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        player.LookAt(coin);
        player.Wait(1 / 60.0f);
        const Quat swing = Inverse(chest.Rotation()) * coin.Rotation();
        widest = Max(widest, Angle(swing * Vector::Down, rest * Vector::Down));
        if (frame == 90) Player::TakePicture("medallion_swings");
    }
    EXPECT_GT(widest, 8) << "degrees that the coin swings out of its rest on the chest";
    EXPECT_TRUE(body.IsEnabled());

    ASSERT_TRUE(player.WalkAlong(
        {Vec3(2.8f, 0, 0), Vec3(4.6f, 0, -3.2f), Vec3(7, 0, -6.8f), Vec3(7, 0, -9.4f), Vec3(9.1f, 0, -12.9f)}));
    ASSERT_TRUE(player.WaitUntil([&] { return dancer.GetModule<ImposterModule>()->IsImposter(); }, 2));
    EXPECT_FALSE(body.IsEnabled());
    ASSERT_TRUE(player.WalkAlong({Vec3(7, 0, -9.4f), Vec3(7, 0, -6.8f)}));
    ASSERT_TRUE(player.WaitUntil([&] { return !dancer.GetModule<ImposterModule>()->IsImposter(); }, 2));
    EXPECT_TRUE(body.IsEnabled());
}

// His fingers with rings keep a ring's width more from the middle one, as he dances and as the player looks.
TEST_F(Medallion, TheShowOffsRingedFingersSitApartForTheirRings) {
    Actor& dancer = *Player::Find("ShowOff").GetComponent<Actor>();
    const auto apart = [&](std::string_view hand, std::string_view finger) {
        return Distance(dancer.Owner().Find(fmt::format("Body/**/{}{}1", hand, finger))->Position(),
                        dancer.Owner().Find(fmt::format("Body/**/{}Middle1", hand))->Position());
    };
    player.PlaceAt({-0.6f, 0, 0.9f}, 160);
    ASSERT_TRUE(player.WalkTo(Vec3(-0.2f, 0, -0.3f)));
    for (int frame = 0; frame < 60; ++frame) {
        player.LookAt(*dancer.Owner().Find("Body/**/RightHand"));
        player.Wait(1 / 30.0f);
        for (const char* hand : {"Left", "Right"}) {
            for (const char* finger : {"Index", "Ring"}) {
                // 3.7 cm on the people's skeleton, and 8 mm more.
                ASSERT_NEAR(apart(hand, finger), 0.045f, 0.0015f) << hand << finger << " at frame " << frame;
            }
        }
    }
    Player::TakePicture("rings");
}

class HighHeels : public PlayTest {};

// The disco queen dances on heels: the player who comes up to her sees her stand on them, the ankles lifted clear of
// the floor while her toes still meet it.
TEST_F(HighHeels, TheDiscoQueenDancesOnHerHeels) {
    Actor& queen = *Player::Find("DiscoQueen").GetComponent<Actor>();
    const SceneObject& root = queen.MoveableTransform();
    player.PlaceAt({-0.4f, 0, 1.7f}, 210);
    ASSERT_TRUE(player.WalkTo(Vec3(-0.1f, 0, 0.8f)));
    float lowestAnkle = Infinity;
    float lowestToes = Infinity;
    for (int frame = 0; frame < 240; ++frame) {
        player.LookAt(*queen.Owner().Find("Body/**/LeftFoot"));
        player.Wait(1 / 60.0f);
        for (const char* side : {"Left", "Right"}) {
            const float ankle =
                queen.Owner().Find(fmt::format("Body/**/{}Foot", side))->Position().y - root.Position().y;
            const float toes =
                queen.Owner().Find(fmt::format("Body/**/{}Toes", side))->Position().y - root.Position().y;
            lowestAnkle = Min(lowestAnkle, ankle);
            lowestToes = Min(lowestToes, toes);
        }
        if (frame == 120) Player::TakePicture("high_heels");
    }
    EXPECT_GT(lowestAnkle, 0.135f) << "metres: 9 cm on flat feet, and 5 cm more on the heels";
    EXPECT_LT(lowestToes, 0.045f) << "the toes, 3 cm above the sole, come down to the floor";
}

// The hostess stands on heels too, and her feet stay on them until the player's blows send her down onto the floor to
// cry, where her clips let her feet go.
TEST_F(HighHeels, TheHostessStandsOnHerHeelsAndSitsDownToCryOnFlatFeet) {
    Actor& hostess = *Player::Find("Hostess").GetComponent<Actor>();
    const SceneObject& root = hostess.MoveableTransform();
    const SceneObject& head = *hostess.Owner().Find("Body/**/Head");
    const auto lowestAnkle = [&] {
        return Min(hostess.Owner().Find("Body/**/LeftFoot")->Position().y,
                   hostess.Owner().Find("Body/**/RightFoot")->Position().y) -
               root.Position().y;
    };
    const auto is = [&](ActorStates state) { return hostess.GetModule<StateMachineModule>()->IsState(state); };
    player.PlaceAt(Flat(head.Position()) + Vec3(0, 0, 1.8f), 180);
    player.LookAt(*hostess.Owner().Find("Body/**/LeftFoot"));
    player.Wait(1);
    EXPECT_GT(lowestAnkle(), 0.135f) << "metres, on her heels";
    Player::TakePicture("hostess_on_heels");
    player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);

    for (int blow = 0; blow < 2; ++blow) {
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Hit);
        ASSERT_TRUE(
            player.WaitUntil([&] { return is(blow == 0 ? ActorStates::ActorScare : ActorStates::ActorSitCry); }, 1));
        player.Wait(0.3f);
    }
    player.Wait(2);
    // Her heels on the floor and the ankles where sitting puts them, 12.5 cm up, rather than lifted to 14.
    EXPECT_LT(lowestAnkle(), 0.133f) << "metres, her feet as her sitting puts them";
    player.LookAt(*hostess.Owner().Find("Body/**/LeftFoot"));
    Player::TakePicture("hostess_cries_on_the_floor");
}

}  // namespace
}  // namespace fernwick::test
