#include "../GuestsTest.h"
#include "engine/physics/BoxCollider.h"
#include "game/guests/zones/Zone.h"
#include "game/guests/zones/Zones.h"

namespace fernwick {
namespace {

class ZonesTest : public GuestsTest {
protected:
    ZonesTest() {
        // The elephants' box is turned by 45 degrees and scaled; its collider sits off its centre.
        zones = Spawn(R"({"components": {"Zones": {"zones": ["Monkeys", "Elephants", "Double"]}}, "children": {
            "Monkeys": {"position": [0, 0, 0], "components": {"Zone": {"zoneName": "MonkeyZone"},
                "BoxCollider": {"size": [2, 2, 2], "isTrigger": true}}},
            "Elephants": {"position": [10, 0, 0], "rotation": [0, 45, 0], "scale": [2, 1, 1],
                "components": {"Zone": {"zoneName": "ElephantZone"},
                "BoxCollider": {"size": [2, 2, 2], "center": [0, 0, 1], "isTrigger": true}}},
            "Double": {"position": [-10, 0, 0], "components": {"Zone": {"zoneName": "MonkeyZone"},
                "BoxCollider": {"size": [2, 2, 2]}}}}})")
                    .GetComponent<Zones>();
    }

    Ref<Zones> zones;
};

TEST_F(ZonesTest, APointCountsInTheFirstNamedZoneThatHoldsItFacesIncluded) {
    const ZoneName both[] = {ZoneName::ElephantZone, ZoneName::MonkeyZone};
    const ZoneName monkeys[] = {ZoneName::MonkeyZone};
    EXPECT_TRUE(zones->CheckZone({1, 1, -1}, both)) << "on a corner";
    EXPECT_TRUE(zones->CheckZone({0.5f, 0, 0}, monkeys));
    EXPECT_FALSE(zones->CheckZone({1.01f, 0, 0}, monkeys));
    EXPECT_FALSE(zones->CheckZone({0, 0, 0}, {}));
    // The second zone of one name does not count.
    EXPECT_FALSE(zones->CheckZone({-10, 0, 0}, monkeys));
    EXPECT_FALSE(zones->CheckZone({10, 0, 1}, monkeys));
}

TEST_F(ZonesTest, ATurnedZoneKeepsTheWorldAlignedBoxOfItsScaledSizeAndItsColliderIsOff) {
    const Ref<Zone> elephants = zones->GetZone(ZoneName::ElephantZone);
    ASSERT_TRUE(elephants);
    // Centre moved by the collider's offset as it stands; size scaled on the object's axes, never turned.
    EXPECT_LT(Length(elephants->GetBounds().center - Vec3{10, 0, 1}), 1e-5f);
    EXPECT_LT(Length(elephants->GetBounds().extents - Vec3{2, 1, 1}), 1e-5f);
    const ZoneName names[] = {ZoneName::ElephantZone};
    EXPECT_TRUE(zones->CheckZone({12, 1, 2}, names));
    EXPECT_FALSE(zones->CheckZone({12.1f, 0, 1}, names));
    EXPECT_FALSE(elephants->Owner().GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(ZonesTest, ANameWithoutAZoneIsNone) {
    EXPECT_EQ(zones->GetZone(ZoneName::Toilet), nullptr);
    const ZoneName toilet[] = {ZoneName::Toilet};
    EXPECT_FALSE(zones->CheckZone({0, 0, 0}, toilet));
}

}  // namespace
}  // namespace fernwick
