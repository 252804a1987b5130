/*
 * Checks that the registry follows a reporter as its object is switched off and on, and that uses
 * get through just while it is enabled. A small reporter with an event of its own stands on a
 * spawned bell, so the test can raise a use at will, while two listeners write down the registry's
 * announcements in order.
 */
#include "engine/scene/Scenes.h"
#include "game/grab/reporters/ItemUseReporter.h"
#include "game/grab/reporters/ItemUseReporterRegistry.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// Reports a use whenever its own event is raised, as an item's reporter does with the item's.
class BellReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<BellReporter>& schema) { schema.Extends<ItemUseReporter>(); }

    Event<> rung;

private:
    // Must mirror `Unsubscribe`, with the same object and method, or a disabled reporter would go
    // on reporting.
    void Subscribe() override { rung.Add(this, &BellReporter::NotifyUsed); }
    void Unsubscribe() override { rung.Remove(this, &BellReporter::NotifyUsed); }
};

using ItemUseReporters = test::EngineTest;

TEST_F(ItemUseReporters, TheRegistryKnowsEnabledReportersAndAnnouncesEachComingAndGoingOnce) {
    Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
                           "Uses": {"components": {"ItemUseReporterRegistryInstaller": {}}}}})");
    ItemUseReporterRegistry& registry = *Scenes::Services().Resolve<ItemUseReporterRegistry>();
    std::vector<std::string> heard;
    registry.OnRegistered.Add([&](ItemUseReporter& reporter) { heard.push_back("+" + reporter.Owner().Name()); });
    registry.OnUnregistered.Add([&](ItemUseReporter& reporter) { heard.push_back("-" + reporter.Owner().Name()); });

    SceneObject& bell = Spawn(R"({"name": "Bell", "components": {
        "RigidBody": {"kinematic": true}, "BoxCollider": {}, "Pickup": {"pickupType": "Bottle"},
        "BellReporter": {"pickup": "."}}})");
    BellReporter& reporter = *bell.GetComponent<BellReporter>();
    int uses = 0;
    reporter.OnUsed.Add([&](ItemUseReporter& used) {
        EXPECT_EQ(&used, &reporter);
        ++uses;
    });
    registry.Register(reporter);
    EXPECT_EQ(registry.Reporters().size(), 1u);
    EXPECT_EQ(reporter.PickupType().Name(), "Bottle");

    reporter.rung();
    reporter.rung();
    bell.SetActive(false);
    reporter.rung();
    // The bell has already left the registry by being switched off, so this second leaving must
    // pass without a word, as the second `Register` did above. Of the four rings, the one while it
    // was off is lost, which leaves three uses.
    registry.Unregister(reporter);
    bell.SetActive(true);
    reporter.rung();

    EXPECT_EQ(uses, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"+Bell", "-Bell", "+Bell"}));
    EXPECT_EQ(registry.Reporters().size(), 1u);
    // The registry belongs to the scene's services and outlives this body, whereas its listeners
    // refer to the local `heard`.
    registry.OnRegistered.Clear();
    registry.OnUnregistered.Clear();
}

}  // namespace
}  // namespace fernwick
