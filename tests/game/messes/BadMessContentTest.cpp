/*
 * Checks that faulty content is reported with the name of what is wrong, at two different moments.
 * Settings that are absent or null are refused while loading, which the parameterized cases read
 * back as text. A list with too few entries does load and is reported only when its object wakes,
 * which the smoke test catches through an expected error.
 */
#include <gmock/gmock.h>

#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A mess in a file whose content lacks one of its parts: loading it is an error that names the object and what it
/// lacks.
struct BadMess {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    const char* content;
    // The path through the content to the setting, then the complaint; the whole message need only
    // contain it.
    const char* error;
};

class BadMessContent : public EngineTest, public testing::WithParamInterface<BadMess> {};

TEST_P(BadMessContent, IsAnErrorNamingTheObjectAtLoad) {
    const std::optional<std::string> refusal = SpawnRefusal(GetParam().content);
    // No value means the content loaded without complaint. The test has to stop here, as the next
    // line dereferences the message.
    ASSERT_TRUE(refusal) << "it loaded";
    EXPECT_THAT(*refusal, testing::HasSubstr(GetParam().error));
}

// The first two cases leave a required setting out. The third writes null for it on top of a
// prefab, which has to be refused in the same way.
INSTANTIATE_TEST_SUITE_P(
    , BadMessContent,
    testing::Values(
        BadMess{"CockroachWithoutItsHintPoint",
                R"({"children": {"Kitchen": {"children": {"Roach": {"components": {
                    "Cockroach": {"defaultCollidersObject": ".", "hittedCollidersObject": "."}}}}}}})",
                "children.Kitchen.children.Roach.components.Cockroach.hintPoint: Cockroach needs this setting"},
        BadMess{
            "PatchWithoutItsHintPoint",
            R"({"children": {"Bar": {"children": {"Patch": {"components": {"ScrapperCleanablesContainer": {}}}}}}})",
            "children.Bar.children.Patch.components.ScrapperCleanablesContainer.hintPoint: "
            "ScrapperCleanablesContainer needs this setting"},
        BadMess{"FireWithoutItsTrigger",
                R"({"children": {"Bin": {"prefab": "prefabs/messes/trash_fire",
                    "components": {"TrashFire": {"fireTriggerObject": null}}}}})",
                "children.Bin.components.TrashFire.fireTriggerObject: TrashFire needs this setting"}),
    [](const testing::TestParamInfo<BadMess>& info) { return info.param.what; });

/// The restroom's smoke, fans and alarm, as far as waking them goes.
class BadSmokeContent : public EngineTest {
protected:
    // The services are spawned ahead of the restroom, so that the only error to come is the one
    // about the door.
    BadSmokeContent() {
        Spawn(R"({"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."},
            "MiddlewareAudioService": {}, "AudioManagerInstaller": {}}})");
    }
};

TEST_F(BadSmokeContent, WithOneLeafOfTheDoorIsAnErrorNamingItAsItWakesAndNothingBreaksAfter) {
    // Created before the spawn, so it is already in place when the smoke wakes. The door list
    // below has one renderer where two are needed.
    const ExpectedError error("Smoke needs both leaves of the door in smokeEntranceDoorRenderer");
    engine::SceneObject& restroom = Spawn(R"({"children": {
        "Smoke": {"components": {"TrashFireLogic": {"toiletFlashLight": "../Alarm", "toiletVent": "../Vent",
            "toiletArea": "../Area", "playerAgentType": "Player", "trashFires": [],
            "smokeEntranceDoorRenderer": ["../Door:MeshRenderer"], "toiletMaterials": ["materials/rooms/restroom"]}}},
        "Door": {"components": {"MeshRenderer": {"mesh": "primitives#cube", "material": "materials/rooms/restroom"}}},
        "Alarm": {"components": {"ToiletFlashLight": {"alarmLightObject": ".", "lightMaterial": "materials/fixtures/alarm_lamp"}}},
        "Vent": {"components": {"AutoRotator": {}, "ToiletVent": {"windRenderer": "../Door:MeshRenderer", "ventRotator": "."}}},
        "Area": {"components": {"DistanceCheckArea": {"areaZoneType": "Restroom"}}}}})");
    // Lets updates run on the half-set-up smoke, so a further error after the expected one would
    // show; the object itself stays active.
    RunSeconds(0.5f);
    EXPECT_TRUE(restroom.Find("Smoke")->IsActive());
}

}  // namespace
}  // namespace fernwick::test
