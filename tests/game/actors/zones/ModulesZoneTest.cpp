/*
 * Walks a guest into and out of an area watched by two zones, and checks what its sensor reports
 * and when its extra module runs. The fixture spawns the zones before the guest and writes the
 * sensor's events as words into one string, so a test compares both which events came and in what
 * order. Positions are set first and frames run after, since the zones' answer is read only once
 * frames have passed.
 */
#include "../ActorBodyTest.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/zones/ActivationZoneModule.h"

namespace fernwick {
namespace {

struct ZonesTestModule : ActorModule {
    static void Describe(Schema<ZonesTestModule>& schema) { schema.NoSettings(); }
    void InitializeModule() override {}
};

/// Two zones watching one area 10 m east, and a guest whose agent can walk into it.
class ModulesZone : public ActorBodyTest {
protected:
    ModulesZone() {
        Spawn(R"({"components": {
            "SensorModulesZone": {"activationArea": "Area", "targetAgentType": "Actor"},
            "ActivationModulesZone": {"activationArea": "Area", "targetAgentType": "Actor"}},
          "children": {"Area": {"position": [10, 0, 0], "scale": [4, 4, 4], "components": {"DistanceCheckArea": {}}}}})");
        Actor& actor = NewActor(R"("DistanceCheckAgent": {"agentType": "Actor"},
            "SensorModuleBase": {"fovLayerMask": "Default", "headTransform": "."},
            "ActivationZoneModule": {"modulesToActivate": ["Extra:ZonesTestModule"]})",
                                R"({"Extra": {"components": {"ZonesTestModule": {}}}})");
        guest = &actor.Owner();
        sensor = actor.GetModule<SensorModuleBase>();
        extra = actor.GetModule<ZonesTestModule>();
        // The space after each word keeps the entries apart, so the expected text ends in a space
        // too.
        sensor->OnPlayerEnterArea.Add([this] { heard += "enter "; });
        sensor->OnPlayerExitArea.Add([this] { heard += "exit "; });
        sensor->OnPlayerLost.Add([this] { heard += "lost "; });
        RunFrames(2);
    }

    void GuestAt(float x) {
        guest->SetPosition({x, 0, 0});
        RunFrames(3);
    }

    Ref<SceneObject> guest;
    Ref<SensorModuleBase> sensor;
    Ref<ZonesTestModule> extra;
    std::string heard;
};

TEST_F(ModulesZone, AGuestInsideSensesThePlayerAndRunsItsExtraModules) {
    EXPECT_FALSE(extra->IsEnabled()) << "off until the guest first comes into a zone";
    GuestAt(10);
    EXPECT_TRUE(sensor->IsPlayerInArea && extra->IsEnabled());
    // One metre up and one to the side of the guest, which stands at (10, 0, 0).
    player->SetPosition({10, 1, 1});
    RunFrames(3);
    ASSERT_TRUE(sensor->IsPlayerDetected);

    player->SetPosition({0, 1, 1});  // Still close as the guest walks out.
    GuestAt(0);
    EXPECT_EQ(heard, "enter exit lost ");
    EXPECT_FALSE(sensor->IsPlayerInArea || sensor->IsPlayerDetected || extra->IsEnabled());
}

TEST_F(ModulesZone, AnAgentOfNoActorIsIgnored) {
    // The type matches and it stands at the area's centre, so only the absence of an Actor
    // component sets it apart from the guest.
    Spawn(R"({"position": [10, 0, 0], "components": {"DistanceCheckAgent": {"agentType": "Actor"}}})");
    RunFrames(3);
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace fernwick
