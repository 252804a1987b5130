#include <gmock/gmock.h>

#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// The tank's shark or its mind in a file that gets one of them wrong: loading it is an error that names the file,
/// the object and the setting.
struct BadShark {
    const char* what;
    const char* content;
    const char* error;
};

class BadSharkContent : public EngineTest, public testing::WithParamInterface<BadShark> {};

TEST_P(BadSharkContent, IsAnErrorNamingTheFileTheObjectAndTheSettingAtLoad) {
    WriteContent("prefabs/bad_tank.json", GetParam().content);
    const std::optional<std::string> refusal = SpawnRefusal(R"({"prefab": "prefabs/bad_tank"})");
    ASSERT_TRUE(refusal) << "it loaded";
    EXPECT_THAT(*refusal, testing::HasSubstr("bad_tank"));
    EXPECT_THAT(*refusal, testing::HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    , BadSharkContent,
    testing::Values(BadShark{"BonesThatDoNotPairUp",
                             R"({"children": {"Shark": {"prefab": "prefabs/fixtures/shark",
                     "components": {"Shark": {"ragdollBones": ["Jaw", "Body", "Hips"]}}}}})",
                             "animationBones has 4 bones and ragdollBones 3"},
                    BadShark{"AnEyeMissing",
                             R"({"children": {"Shark": {"prefab": "prefabs/fixtures/shark",
                     "components": {"Shark": {"leftEye": null}}}}})",
                             "children.Shark.components.Shark.leftEye: Shark needs this setting"},
                    BadShark{"AnEyeOfTheEyesMissing",
                             R"({"children": {"Shark": {"prefab": "prefabs/fixtures/shark",
                     "components": {"SharkEyesModule": {"rightEye": null}}}}})",
                             "children.Shark.components.SharkEyesModule.rightEye: SharkEyesModule needs this setting"},
                    BadShark{"AnEmptyPatrolPath",
                             R"({"children": {"Shark": {"prefab": "prefabs/fixtures/shark"},
                     "Water": {"components": {"DistanceCheckArea": {}, "AquariumZone": {"shark": "../Shark",
                         "checkArea": ".", "affectColor": "#ffffff", "affectColor2": "#ffffff"}}},
                     "Mind": {"components": {"AquariumSharkTransition": {"path": [],
                         "shark": "../Shark", "aquariumZone": "../Water", "checkGlassPoint": "."}}}}})",
                             "children.Mind.components.AquariumSharkTransition: path: "}),
    [](const testing::TestParamInfo<BadShark>& info) { return info.param.what; });

// Its pickups are found on its parts as it wakes: a body more than it has pickups for is an error that names the shark
// and the setting, and the shark is still made.
TEST_F(EngineTest, ASharkWithMoreBodiesThanPickupsIsAnErrorNamingItAsItWakes) {
    WriteContent("scenes/tank.json",
                 HandScene(R"("DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."})",
                           R"("Shark": {"prefab": "prefabs/fixtures/shark", "components": {"Shark": {"rigidbodies":
            [".:RigidBody", "Jaw:RigidBody", "Body:RigidBody", "Hips:RigidBody", "Tail:RigidBody", "Tail:RigidBody"]}}})",
                           Floor::None));
    const ExpectedError error("Shark: Shark.rigidbodies lists 6 bodies but the shark has only 5 pickups");
    engine::Scenes::LoadNow("tank");
    RunFrames(2);
    EXPECT_TRUE(engine::Scenes::Find("Shark"));
}

}  // namespace
}  // namespace fernwick::test
