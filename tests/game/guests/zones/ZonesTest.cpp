/*
 * Exercises zone lookup and its effect on which guest the player faces. The first fixture spawns
 * three zones and questions them directly through CheckZone and GetZone, with no frames run. The
 * second builds a guest pool, two zones, a camera and a NearestToPlayerActor, puts pooled guests
 * at chosen spots, runs a few frames and reads which one is picked. A guest inside a zone has to
 * be passed over without hiding the guests outside it.
 */
#include "../GuestsTest.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/registry/NearestToPlayerActor.h"
#include "game/guests/zones/Zone.h"
#include "game/guests/zones/Zones.h"

namespace fernwick {
namespace {

class ZonesTest : public GuestsTest {
protected:
    // "Double" shares its name with "Monkeys" and comes last in the zone list, so it shows which
    // of two equal names wins.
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
    // The box has half-size 1 about the origin, so this point lies on three faces at once.
    EXPECT_TRUE(zones->CheckZone({1, 1, -1}, both)) << "on a corner";
    EXPECT_TRUE(zones->CheckZone({0.5f, 0, 0}, monkeys));
    EXPECT_FALSE(zones->CheckZone({1.01f, 0, 0}, monkeys));
    // The point is inside the monkeys' box, but an empty list of names matches nothing.
    EXPECT_FALSE(zones->CheckZone({0, 0, 0}, {}));
    // The second zone of one name does not count.
    EXPECT_FALSE(zones->CheckZone({-10, 0, 0}, monkeys));
    // This is the centre of the elephants' box: being in a zone is not enough, its name must be
    // asked for.
    EXPECT_FALSE(zones->CheckZone({10, 0, 1}, monkeys));
}

TEST_F(ZonesTest, ATurnedZoneKeepsTheWorldAlignedBoxOfItsScaledSizeAndItsColliderIsOff) {
    const Ref<Zone> elephants = zones->GetZone(ZoneName::ElephantZone);
    ASSERT_TRUE(elephants);
    // Centre moved by the collider's offset as it stands; size scaled on the object's axes, never turned.
    EXPECT_LT(Length(elephants->GetBounds().center - Vec3{10, 0, 1}), 1e-5f);
    // Half of size 2, scaled by (2, 1, 1), is (2, 1, 1). A box grown to enclose the turned shape
    // would reach about 2.12 along x instead.
    EXPECT_LT(Length(elephants->GetBounds().extents - Vec3{2, 1, 1}), 1e-5f);
    const ZoneName names[] = {ZoneName::ElephantZone};
    // Centre (10, 0, 1) plus extents (2, 1, 1) is exactly this corner; the next check steps 0.1
    // past the x face.
    EXPECT_TRUE(zones->CheckZone({12, 1, 2}, names));
    EXPECT_FALSE(zones->CheckZone({12.1f, 0, 1}, names));
    EXPECT_FALSE(elephants->Owner().GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(ZonesTest, ANameWithoutAZoneIsNone) {
    // A valid name that no zone in the scene carries gives null here and false below, not an
    // error.
    EXPECT_EQ(zones->GetZone(ZoneName::Toilet), nullptr);
    const ZoneName toilet[] = {ZoneName::Toilet};
    EXPECT_FALSE(zones->CheckZone({0, 0, 0}, toilet));
}

// Adds nothing to ActorBase; it gives the pooled prefab a concrete actor type to name.
struct ZooVisitor final : ActorBase {
    static void Describe(Schema<ZooVisitor>& schema) { schema.Extends<ActorBase>(); }
};

/// A pool of guests, the elephants' box 3 m ahead of the player and the monkeys' further on, bound as the scene's
/// actors' services are.
class FacingInZonesTest : public ActorsTest {
protected:
    // The prefab is written before the pool that lists it as a template is spawned, and the pool
    // is resolved only after the installer beside it has been spawned.
    FacingInZonesTest() {
        WriteContent("prefabs/zoo_visitor.json", R"({"components": {"ObjectContext": {}, "Actor": {},
            "ZooVisitor": {}, "ActorPoolingItem": {"itemType": "Guest"}, "AnimatorModule": {"animator": "Body:Animator"}},
            "children": {"Body": {"components": {"Animator": {}}}}})");
        Spawn(R"({"components": {
            "ActorPooling": {"poolingItemCount": {"countOfEachItem": 3}, "templates": ["prefabs/zoo_visitor"]},
            "Zones": {"zones": ["Elephants", "Monkeys"]},
            "ActorLogicsInstaller": {"actorPooling": ".", "zones": "."}}, "children": {
            "Elephants": {"position": [0, 0, 3], "components": {"Zone": {"zoneName": "ElephantZone"},
                "BoxCollider": {"size": [1, 2, 1], "isTrigger": true}}},
            "Monkeys": {"position": [-1, 0, 2], "components": {"Zone": {"zoneName": "MonkeyZone"},
                "BoxCollider": {"size": [1, 2, 1], "isTrigger": true}}}}})");
        pool = Scenes::Services().Resolve<ActorPooling>();
        Spawn(R"({"tag": "MainCamera", "position": [0, 1.6, 0], "components": {"Camera": {}}})");
        facing = Spawn(R"({"components": {"NearestToPlayerActor": {}}})").GetComponent<NearestToPlayerActor>();
        RunFrames();
    }

    // Takes one guest out of the pool and stands it at the position. The test below takes three,
    // as many as countOfEachItem asks for.
    Ref<ActorBase> Take(Vec3 position) const {
        const Ref<ActorPoolingItem> item = pool->TryGet(ActorTypes::Named("Guest"));
        item->Owner().SetPosition(position);
        return item->ActorBase();
    }

    Ref<ActorPooling> pool;
    Ref<NearestToPlayerActor> facing;
};

TEST_F(FacingInZonesTest, AGuestWithTheAnimalsIsNeverTheOneFacedButTheOthersStillAre) {
    const Ref<ActorBase> withElephants = Take({0, 0, 3});  // Straight ahead.
    // Inside the monkeys' box, which spans x from -1.5 to -0.5 and z from 1.5 to 2.5.
    Take({-0.9f, 0, 2.2f});                                // 22 degrees off.
    RunFrames(3);
    EXPECT_EQ(facing->NearestActor(), nullptr);

    // Listed after the one in the zone, a guest outside it is still found.
    const Ref<ActorBase> outside = Take({1, 0, 2.5f});  // 22 degrees off.
    RunFrames(3);
    EXPECT_EQ(facing->NearestActor(), outside);

    // The elephants' box begins at z = 2.5. At 1.5 m this guest is both nearer and more central
    // than the one outside, so it wins by either measure.
    withElephants->Owner().SetPosition({0, 0, 1.5f});  // Out of the box, and straight ahead.
    RunFrames(3);
    EXPECT_EQ(facing->NearestActor(), withElephants);
}

}  // namespace
}  // namespace fernwick
