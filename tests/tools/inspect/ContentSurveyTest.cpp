/*
 * Checks which component types a survey of the game's content counts as used, and that it decodes
 * pictures and sounds. The tests on types write small JSON content, let a ContentSurvey visit it
 * and ask UsedTypes about types that only one route leads to: a prefab named in code, a component
 * added in play, or a description nested in a setting. The test on damaged files surveys whole
 * ones first, and declares its expected errors before the damaged ones are visited.
 */
#include "engine/audio/clips/SoundFile.h"
#include "engine/platform/Files.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/texture/Bitmap.h"
#include "engine/scene/loading/CodePrefab.h"
#include "inspect/content/ContentSurvey.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace inspect {
namespace {

using namespace engine;
using namespace engine::test;

// Named by code alone, as a popup or an advertisement card is.
const CodePrefab SpeakerByName{"prefabs/survey/speaker_by_name"};

/// Brings a light of its own, as a model that batches itself adds its batch elements.
class AddsALight final : public Component {
public:
    static void Describe(Schema<AddsALight>& schema) { schema.NoSettings(); }

private:
    // The content names only AddsALight, so reading the JSON cannot find the Light: it exists once
    // an instance has awoken.
    void Awake() override { Owner().AddComponent<Light>(); }
};

/// Holds what it would make on demand, as a pool that starts empty: nothing is built until it is asked.
class MakesOnDemand final : public Component {
public:
    static void Describe(Schema<MakesOnDemand>& schema) { schema.Field("makes", &MakesOnDemand::_makes); }

private:
    std::vector<Asset<Prefab>> _makes;
};

class ContentSurveyTest : public EngineTest {
protected:
    ContentSurveyTest() {
        // SpeakerByName lives as long as the test program, so its file is written for each test,
        // not just for the one that looks for AudioSource.
        WriteContent("prefabs/survey/speaker_by_name.json", R"({"components": {"AudioSource": {}}})");
    }
};

TEST_F(ContentSurveyTest, ComponentsOfAPrefabThatOnlyCodeNamesCountAsUsed) {
    // With no scenes listed, Camera can come only from project.json, and AudioSource only through
    // SpeakerByName.
    WriteContent("config/scenes.json", "[]");
    WriteContent("scenes/project.json", R"({"components": {"Camera": {}}})");

    ContentSurvey survey;
    survey.VisitGame();
    EXPECT_TRUE(survey.UsedTypes().contains(Types::Find("Camera")));
    EXPECT_TRUE(survey.UsedTypes().contains(Types::Find("AudioSource")));
    EXPECT_FALSE(survey.UsedTypes().contains(Types::Find("Light")));
}

TEST_F(ContentSurveyTest, ComponentsThatCodeAddsCountOnceTheScenesHavePlayed) {
    WriteContent("config/scenes.json", R"(["Yard"])");
    WriteContent("scenes/project.json", "{}");
    WriteContent("scenes/Yard.json", R"({"children": {"Lamp": {"components": {"AddsALight": {}}}}})");

    ContentSurvey survey;
    survey.VisitGame();
    EXPECT_FALSE(survey.UsedTypes().contains(Types::Find("Light")));
    // The same survey goes on, so the check before this call shows that the Light comes from
    // playing and not from reading the scene.
    survey.VisitLiveGame();
    EXPECT_TRUE(survey.UsedTypes().contains(Types::Find("Light")));
}

TEST_F(ContentSurveyTest, ComponentsOfWhatASettingDescribesInPlaceCountAsUsed) {
    WriteContent("config/scenes.json", "[]");
    WriteContent("prefabs/survey/lamp.json", R"({"components": {"Light": {}}})");
    // One entry derives from a prefab file, the other is whole in itself, and holds such a list of its own.
    WriteContent("scenes/project.json", R"({"components": {"MakesOnDemand": {"makes": [
        {"prefab": "prefabs/survey/lamp", "position": [0, 1, 0]},
        {"children": {"Box": {"components": {"Camera": {}, "MakesOnDemand": {"makes": [
            {"components": {"RigidBody": {}}}]}}}}}]}}})");

    ContentSurvey survey;
    survey.VisitGame();
    // Light comes from the lamp file, Camera from the child written in place, and RigidBody from
    // the list inside that child, which takes a second descent.
    for (const char* type : {"Light", "Camera", "RigidBody"}) {
        EXPECT_TRUE(survey.UsedTypes().contains(Types::Find(type))) << type;
    }
}

TEST_F(ContentSurveyTest, EveryPictureAndSoundIsDecodedAndADamagedOneIsNamed) {
    const TemporaryFolder baked;
    Assets::AddRoot(baked.Path());
    Bitmap picture(64, 64);
    picture.Fill(Color(0.2f, 0.5f, 0.8f));
    picture.SavePng(baked.Path() / "textures/whole.png");
    std::vector<Stereo> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i].left = tone[i].right = 0.5f * float(std::sin(0.05 * double(i)));
    std::filesystem::create_directories(baked.Path() / "sounds");
    SoundFile::Write(baked.Path() / "sounds/whole.ogg", tone, 44100);
    SoundFile::Write(baked.Path() / "sounds/whole.wav", tone, 44100);
    {
        // The whole files are visited while no ExpectedError is in place. The survey ends with the
        // block, so the later one starts afresh.
        ContentSurvey survey;
        survey.VisitTheRest();
    }

    // Keeps the front of a file: at 0.9, 1000 bytes become 900. The start stays intact, so the
    // damage is met only by decoding on towards the end.
    const auto cut = [&](const char* from, const char* to, double kept) {
        const std::string whole = Files::Read(baked.Path() / from).value();
        Files::WriteAtomically(baked.Path() / to, whole.substr(0, size_t(double(whole.size()) * kept)));
    };
    cut("textures/whole.png", "textures/cut.png", 0.9);
    cut("sounds/whole.ogg", "sounds/cut.ogg", 0.99);
    const ExpectedError damagedPicture("cut.png: damaged picture");
    const ExpectedError ogg("cut.ogg: damaged sound");
    ContentSurvey survey;
    survey.VisitTheRest();
}

}  // namespace
}  // namespace inspect
