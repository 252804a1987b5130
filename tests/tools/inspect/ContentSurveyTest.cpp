#include "engine/render/lighting/Light.h"
#include "engine/scene/loading/CodePrefab.h"
#include "inspect/content/ContentSurvey.h"
#include "support/EngineTest.h"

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
    void Awake() override { Owner().AddComponent<Light>(); }
};

class ContentSurveyTest : public EngineTest {
protected:
    ContentSurveyTest() {
        WriteContent("prefabs/survey/speaker_by_name.json", R"({"components": {"AudioSource": {}}})");
    }
};

TEST_F(ContentSurveyTest, ComponentsOfAPrefabThatOnlyCodeNamesCountAsUsed) {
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
    survey.VisitLiveGame();
    EXPECT_TRUE(survey.UsedTypes().contains(Types::Find("Light")));
}

}  // namespace
}  // namespace inspect
