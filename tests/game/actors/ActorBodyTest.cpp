/*
 * Builds the scene and the actors that tests of actor modules start from. The constructor spawns
 * the services first and then the player; NewActor wraps given components in a bare actor, and
 * NewGuest adds a body, an animator and three simple states before calling it. Everything is put
 * together as JSON text, so callers hand in fragments that must fit where they are pasted.
 */
#include "ActorBodyTest.h"

#include "game/actors/states/IIdleState.h"
#include "game/actors/states/StateBase.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {

/// What the club's own service installer would give these tests.
struct BodyTestServicesInstaller final : Installer {
    static void Describe(Schema<BodyTestServicesInstaller>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override { services.BindNew<GamePauseService>().OnRequest(); }
};

/// A guest standing about.
struct BodyTestIdleState final : StateBase, IIdleState {
    static void Describe(Schema<BodyTestIdleState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Idle; }
    void OnStartState() override {}
};

/// A guest busy with something else, or knocked out.
struct BodyTestBusyState final : StateBase {
    static void Describe(Schema<BodyTestBusyState>& schema) {
        // The field lets one type serve two states: "Out" sets it to Knockout in the guest's JSON,
        // and "Busy" leaves the default.
        schema.Extends<StateBase>().Field("id", &BodyTestBusyState::id);
    }
    ActorStates StateID() const override { return id; }
    void OnStartState() override {}

    ActorStates id = ActorStates::Interact;
};

ActorBodyTest::ActorBodyTest(bool withPickups) {
    // The club's records have types from modules that these tests do not link; pickups need a few of their own.
    WriteContent("config/body_test_records.json", R"({"records": ["config/respawn_safety",
        {"type": "MobilePickupCullingConfig", "useDeviceTierDistances": false}]})");
    // Doubled braces are how fmt writes single ones. Navigation is overridden with null in every
    // case, and Records too unless pickups are wanted; then it gets the small record file written
    // above, which therefore has to exist before this spawn.
    Spawn(fmt::format(R"({{"components": {{"BodyTestServicesInstaller": {{}}}}, "children": {{
        "Core": {{"prefab": "scenes/main/core", "children": {{"Navigation": null, "Records": {}}}}},
        "Spatial": {{"prefab": "scenes/main/spatial"}}}}}})",
                      withPickups ? R"({"components": {"RecordService": {"masterRecord": "config/body_test_records"},
                                                     "ApplicationConfigurator": null}})"
                                  : "null"));
    player = &Spawn(R"({"tag": "MainCamera", "layer": "Player", "components": {
        "Camera": {}, "SphereCollider": {"radius": 0.3},
        "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}})");
}

// The components are pasted after a comma inside an open object, so they are entries such as
// "Name": {} without outer braces. The children are a whole object with its braces.
Actor& ActorBodyTest::NewActor(std::string_view rootComponents, std::string_view children) {
    SceneObject& root = Spawn(fmt::format(R"({{"components": {{"ObjectContext": {{}}, "Actor": {{}}, {}}},
        "children": {}}})",
                                          rootComponents, children));
    return *root.GetComponent<Actor>();
}

Actor& ActorBodyTest::NewGuest(Vec3 position, std::string_view rootComponents, std::string_view children) {
    // Cuts the outer braces off, so that {"Hat": {}} becomes , "Hat": {} and can follow the
    // guest's own children. The text must therefore start and end with its braces, without blanks
    // around them, and hold at least one entry; for no children it is left empty.
    const std::string more = children.empty() ? "" : fmt::format(", {}", children.substr(1, children.size() - 2));
    // The paths in these modules name objects made by the second text below, "States/Idle" and
    // "Body", so the two must be changed together. The comma before the caller's components is
    // written only when there are some.
    Actor& actor = NewActor(fmt::format(R"("StateMachineModule": {{"firstState": "States/Idle:BodyTestIdleState",
            "idleState": "States/Idle:BodyTestIdleState"}},
        "AnimatorModule": {{"animator": "Body:Animator", "useAnimatorLOD": false}},
        "CullingGroupElement": {{"radius": 0.9}}{}{})",
                                        rootComponents.empty() ? "" : ", ", rootComponents),
                            fmt::format(R"({{"Body": {{"model": "models/people/guests/gamer",
            "components": {{"Animator": {{"controller": "controllers/guest"}}}}}},
        "States": {{"children": {{"Idle": {{"components": {{"BodyTestIdleState": {{}}}}}},
                                 "Busy": {{"components": {{"BodyTestBusyState": {{}}}}}},
                                 "Out": {{"components": {{"BodyTestBusyState": {{"id": "Knockout"}}}}}}}}}}{}}})",
                                        more));
    // NewActor takes no position, so the guest is spawned at the origin and moved afterwards;
    // whatever runs during the spawn sees it there.
    actor.Owner().SetPosition(position);
    return actor;
}

}  // namespace fernwick
