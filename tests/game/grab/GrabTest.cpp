/*
 * Builds the scene that the grab tests share and spawns pickups into it. The constructor writes
 * the item prefab, the records and the scene as JSON, then loads the scene and runs frames, so a
 * test body starts with the services, floor, camera and hand in place.
 */
#include "game/grab/GrabTest.h"

namespace fernwick::test {

GrabTest::GrabTest() {
    // Written first, because the pool in the scene below and the item helper both refer to this
    // prefab by path.
    WriteContent("prefabs/item.json", R"({"layer": "Pickups", "components": {
        "RigidBody": {}, "BoxCollider": {"size": 0.2}, "Pickup": {}, "GripFixed": {}, "Socketable": {}}})");
    WriteContent("config/test_records.json", R"({"records": ["config/respawn_safety",
        {"type": "MobilePickupCullingConfig", "useDeviceTierDistances": false}]})");
    // The null entries leave out parts that the core prefab would bring. The floor's top lies at y
    // = 0, so an item 0.2 high placed at y = 0.1 rests exactly on it.
    WriteContent("scenes/GrabTest.json", R"({"children": {
        "Core": {"prefab": "scenes/main/core", "children": {
            "Navigation": null,
            "Records": {"components": {"RecordService": {"masterRecord": "config/test_records"},
                                       "ApplicationConfigurator": null}}}},
        "Spatial": {"prefab": "scenes/main/spatial"},
        "Grab": {"components": {
            "PickupServicesInstaller": {}, "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}}},
        "Pool": {"components": {
            "PickupPoolingInstaller": {"pooling": "."},
            "PickupPooling": {"poolingItemCount": {"instantiateExtraItems": true, "maxCountOfEachItem": 3},
                "templates": [{"prefab": "prefabs/item", "components": {"PickupPoolingItem": {"itemType": "Bottle"}}}]}}},
        "Floor": {"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [60, 1, 60]}}},
        "Camera": {"tag": "MainCamera", "components": {"Camera": {}, "DistanceCheckAgent": {"agentType": "Player"}}},
        "Hand": {"position": [0, 1, 0], "components": {
                "HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
            "children": {"Palm": {"position": [0, 3, 0], "components": {"SphereCollider": {"radius": 0.05}}}}}}})");
    Scenes::LoadNow("GrabTest");
    RunFrames();
}

// The given text goes inside the components object, so it must be bare JSON members without outer
// braces. Its entries adjust or remove the prefab's own components.
Pickup& GrabTest::Item(Vec3 position, std::string_view components) {
    return Make<Pickup>(fmt::format(R"({{"prefab": "prefabs/item", "position": [{}, {}, {}], "components": {{{}}}}})",
                                    position.x, position.y, position.z, components));
}

}  // namespace fernwick::test
