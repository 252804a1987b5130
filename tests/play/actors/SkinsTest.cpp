/*
 * Checks how guests are dressed: that no two share a look, that colours come from the worn skin's
 * preset, and that staff keep the look they arrived with. Each test gathers the skin modules under
 * a scene object, waits until all report being set up, and only then reads meshes, materials and
 * colours. Meshes stand for skins throughout, so counting distinct meshes counts distinct looks.
 * One fixture runs without the evening's crowd and a derived one with it.
 */
#include <set>

#include "game/actors/framework/Actor.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/ActorSkinRandomizer.h"
#include "game/actors/voice/VoicelineModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubSkins : public PlayTest {
protected:
    // The crowd decides how many wearers a test finds: 8 regular skins under the actors with it
    // away, 38 with it in.
    explicit ClubSkins(Crowd crowd = Crowd::Away) : PlayTest(InputMode::Touch, crowd) {}

    static std::vector<Ref<ActorSkinModule>> SkinsIn(std::string_view root) {
        return Player::Find(root).GetComponentsInChildren<ActorSkinModule>();
    }

    // An empty list counts as dressed, so the tests make sure of their wearers before waiting on
    // this.
    static bool AllDressed(const std::vector<Ref<ActorSkinModule>>& modules) {
        return std::ranges::all_of(modules, &ActorSkinModule::IsSetup);
    }

    /// Each wearer's nearest mesh, which tells the skins apart.
    static std::set<const Mesh*> MeshesOf(const std::vector<Ref<ActorSkinModule>>& modules) {
        // Two wearers of one mesh leave a single entry, so a set as large as the list means that
        // no mesh repeats.
        std::set<const Mesh*> meshes;
        for (const auto& module : modules) meshes.insert(module->LodRenderers()[0]->SharedMesh().get());
        return meshes;
    }

    // The match is exact: a blended or tinted colour would not be found.
    static bool Lists(std::span<const Color> colors, Color color) {
        return std::ranges::find(colors, color) != colors.end();
    }
};

TEST_F(ClubSkins, TheHallsGuestsEachWearASkinOfTheirOwnInColoursOfItsPreset) {
    auto modules = SkinsIn("Actors");
    // The boss always comes in his own suit.
    std::erase_if(modules, [](const Ref<ActorSkinModule>& module) { return module->SkinType() != SkinType::Regular; });
    ASSERT_EQ(modules.size(), 8u);
    ASSERT_TRUE(player.WaitUntil([&] { return AllDressed(modules); }, 3));
    EXPECT_EQ(MeshesOf(modules).size(), modules.size());

    // An undressed body shows where the skeleton keeps the eyes, which a skin must not move.
    SceneObject& plain = Spawn(R"({"model": "models/people/guests/tourist", "position": [0, -5, 0]})");
    // The position is relative to the parent bone, so it can be compared with a guest's although
    // this body stands 5 m below the hall.
    const Vec3 eye = plain.Find("**/LeftEye")->LocalPosition();
    std::vector<Asset<ActorSkin>> skins;
    // All groups go into one list, since a guest's skin may come from any of them.
    for (const ActorSkinGroup& group : Player::Find("Actors").GetComponent<ActorSkinRandomizer>()->SkinGroups())
        skins.insert(skins.end(), group.skins.begin(), group.skins.end());
    for (const auto& module : modules) {
        // The module sits on the guest's body, so the parent carries the name that a failure
        // should show.
        const std::string& name = module->Owner().Parent()->Name();
        EXPECT_TRUE(Near(module->Owner().Find("**/LeftEye")->LocalPosition(), eye)) << name;
        const Asset<Material>& material = module->Materials()[0];
        // The second level of detail must share the first one's material, or the guest would
        // change colour with distance.
        EXPECT_EQ(module->LodRenderers()[1]->SharedMaterial(), material) << name;
        EXPECT_EQ(material->GetColor("_SkinColor"), module->SkinColor()) << name;
        // The worn skin is traced back from the mesh: the one whose first level of detail loads
        // the very mesh on the renderer.
        const auto worn = std::ranges::find_if(skins, [&](const Asset<ActorSkin>& skin) {
            return Assets::Load<Mesh>(skin->LODReferences[0]) == module->LodRenderers()[0]->SharedMesh();
        });
        // Stops the test here, because the end iterator must not be dereferenced below.
        ASSERT_NE(worn, skins.end()) << name;
        const ActorColorPreset& preset = *(*worn)->ColorPreset;
        // Any colour of the preset will do, so the test holds whichever one was picked.
        EXPECT_TRUE(Lists(preset.skinColors, module->SkinColor())) << name;
        EXPECT_TRUE(Lists(preset.hairColors, module->HairColor())) << name;
        EXPECT_TRUE(Lists(preset.eyeColors, module->EyeColor())) << name;
        EXPECT_EQ(module->Gender(), (*worn)->Gender) << name;
    }

    player.PlaceAt({2.2f, 0, -3.6f});
    player.Wait(0.5f);
    player.LookAt(*Player::Find("Skater").Find("**/Head"));
    player.TakePicture("skins_hall");
}

TEST_F(ClubSkins, TwentyFourGuestsInARowAreNoTwoAlike) {
    // Set-up: the whole cast in three rows across the games room, and a randomizer to dress them.
    std::string guests, modules;
    const char* names[] = {"athlete", "biker",    "coder",   "disco_king", "disco_queen", "diva",
                           "gamer",   "goth",     "granny",  "groupie",    "hipster",     "hostess",
                           "intern",  "lawyer",   "manager", "painter",    "punk",        "raver",
                           "sailor",  "show_off", "skater",  "smoothie",   "superfan",    "tourist"};
    std::string skins;
    for (int i = 0; i < 24; ++i) {
        const int row = i / 8, column = i % 8;
        // Eight stand in a row, and each row is shifted by about half a gap so that faces show
        // between those in front. Guest 13 is in row 1, column 5: x is -10.4 + 4.25 + 0.42 = -5.73
        // and z is 13.7.
        const float x = -10.4f + column * 0.85f + row * 0.42f, z = 12.6f + row * 1.1f, y = row * 0.0f;
        // Steps of 7 through 24 names meet each name once, as the two numbers share no factor:
        // guests 0 to 4 take names 0, 7, 14, 21 and 4. Doubled braces come out as single ones in
        // the JSON.
        guests += fmt::format(
            R"({}"G{}": {{"prefab": "prefabs/actors/guests#{}", "position": [{}, {}, {}], "rotation": [0, 180, 0]}})",
            i ? ", " : "", i, names[(i * 7) % 24], x, y, z);
        // The path must match the child's key above, since the randomizer finds its modules by it.
        modules += fmt::format(R"({}"G{}/Body:ActorSkinModule")", i ? ", " : "", i);
        skins += fmt::format(R"({}"config/actors/skins/guests/{}")", i ? ", " : "", names[i]);
    }
    // With 24 skins for 24 modules there is none to spare: a single repeat would bring the mesh
    // count below 24.
    SceneObject& crowd = Spawn(fmt::format(R"({{"components": {{"ActorSkinRandomizer": {{"skinGroups": [
        {{"uniqueSkins": 24, "skins": [{}], "modules": [{}]}}]}}}}, "children": {{{}}}}})",
                                           skins, modules, guests));
    const auto dressed = crowd.GetComponentsInChildren<ActorSkinModule>();
    ASSERT_EQ(dressed.size(), 24u);
    ASSERT_TRUE(player.WaitUntil([&] { return AllDressed(dressed); }, 3));
    EXPECT_EQ(MeshesOf(dressed).size(), 24u);

    player.PlaceAt({-7.3f, 0, 9.2f});
    player.LookAt(Vec3(-7.3f, 1.0f, 13.5f));
    player.Wait(0.5f);
    player.TakePicture("skins_cast");
}

/// The evening's staff, who come to work in their own uniforms.
class ClubStaffSkins : public ClubSkins {
protected:
    ClubStaffSkins() : ClubSkins(Crowd::In) {}
};

TEST_F(ClubStaffSkins, NoTwoGuestsOfTheEveningComeDressedAlike) {
    auto guests = SkinsIn("Actors");
    // Staff in skins of another type are left out, as they are not dressed from the guests'
    // choice.
    std::erase_if(guests, [](const Ref<ActorSkinModule>& module) { return module->SkinType() != SkinType::Regular; });
    ASSERT_EQ(guests.size(), 38u);
    ASSERT_TRUE(player.WaitUntil([&] { return AllDressed(guests); }, 3));
    EXPECT_EQ(MeshesOf(guests).size(), guests.size());
}

TEST_F(ClubStaffSkins, TheBarmanAndTheGuardAreDressedAsTheyCameAndTheGuardSpeaks) {
    const auto barman = SkinsIn("Guests/Barman")[0], guard = SkinsIn("Guests/Guard")[0];
    // Both meshes are noted before the wait, so that the comparison after it shows whether
    // dressing replaced them.
    const Mesh* barmanMesh = barman->LodRenderers()[0]->SharedMesh().get();
    const Mesh* guardMesh = guard->LodRenderers()[0]->SharedMesh().get();
    ASSERT_TRUE(player.WaitUntil([&] { return AllDressed({barman, guard}); }, 3));
    EXPECT_EQ(barman->LodRenderers()[0]->SharedMesh().get(), barmanMesh);
    EXPECT_EQ(guard->LodRenderers()[0]->SharedMesh().get(), guardMesh);
    EXPECT_EQ(guard->SkinColor(), *Color::FromHex("#AB6C43"));
    EXPECT_EQ(barman->HairColor(), *Color::FromHex("#48302A"));

    // Until he is dressed the guard cannot tell whose voice is his, and would keep every line to himself.
    VoicelineModule& voice = *guard->Owner().Parent()->GetComponent<Actor>()->GetModule<VoicelineModule>();
    // Asked only after the wait above, when the skin is set up. Either of the two voices passes.
    const VoiceId voiceId = voice.ResolveVoiceId();
    EXPECT_TRUE(voiceId == VoiceId::VisitorM1 || voiceId == VoiceId::VisitorM2);

    player.PlaceAt({-1.2f, 0, -9.2f}, 90);
    player.LookAt(guard->Owner().Find("**/Head")->Position());
    player.Wait(0.3f);
    player.TakePicture("skins_guard");
    player.PlaceAt({6.3f, 0, -1.3f}, 90);
    player.LookAt(barman->Owner().Find("**/Head")->Position());
    player.Wait(0.3f);
    player.TakePicture("skins_barman");
}

}  // namespace
}  // namespace fernwick::test
