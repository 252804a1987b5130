/*
 * Sets up a walled floor on which tests send guests about and watch them walk. The constructor
 * spawns the navigation surface and runs frames before a walker can arrive. NewWalker then spawns
 * a guest, keeps its record in the fixture and counts its arrivals; Walk starts it towards an
 * object, such as one from NewPoint. The handle that Walk returns is what ClosestWhileWalking
 * polls until the walks end.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"

namespace fernwick {

/// A floor of 20 by 12 m with a wall of 6 m across its middle, along x = 0, and walkers on the guests' controller.
class LocomotionTest : public ActorsTest {
protected:
    LocomotionTest() {
        // The floor box is 0.2 thick and centred at y = -0.1, so its top lies at y = 0. The wall
        // covers z from -3 to 3 on a floor from -6 to 6, which leaves 3 m at either end to walk
        // round it.
        Spawn(R"({"components": {"NavigationSurface": {}, "PathfindingCalculatorService": {}}, "children": {
            "Floor": {"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 12]}}},
            "Wall": {"position": [0, 1, 0], "components": {"BoxCollider": {"size": [0.3, 2, 6]}}}}})");
        RunFrames();
    }

    struct Walker {
        Ref<LocomotionAnimatorModule> locomotion;
        Ref<PathCalculator> paths;
        Ref<Animator> animator;
        Ref<RigidBody> body;
        int arrivals = 0;

        SceneObject& Object() const { return locomotion->Owner(); }
        Vec3 Position() const { return Object().Position(); }
    };

    /// Standing at `position`, facing `yaw` degrees from +Z towards +X; `settings` are more of the walk's, each
    /// followed by a comma.
    Walker& NewWalker(Vec3 position, float yaw = 0, std::string_view settings = "") {
        // Doubled braces are fmt's escape for the single ones of the JSON. The settings land in
        // the middle of the module's object, before turnInPlaceDuration, hence the comma that must
        // end them.
        SceneObject& root = Spawn(fmt::format(R"({{"model": "models/people/mannequin", "position": [{}, {}, {}],
            "rotation": [0, {}, 0], "components": {{
            "ObjectContext": {{}}, "Actor": {{}},
            "Animator": {{"controller": "controllers/guest", "updateMode": "Physics"}},
            "AnimatorModule": {{"animator": "."}}, "BodyReferencesModule": {{"rigidbody": "."}},
            "RigidBody": {{"kinematic": true, "mass": 70, "freezeRotation": "XYZ"}},
            "CapsuleCollider": {{"radius": 0.25, "height": 1.7, "center": [0, 0.85, 0]}},
            "AvoidanceAgent": {{"radius": 0.3}},
            "PathCalculator": {{"rvoController": "."}},
            "LocomotionAnimatorModule": {{"pathCalculator": ".", "rvoBlendFactor": 1, {}
                "turnInPlaceDuration": {{"keys": [[0, 0.5], [1, 0.8]], "linear": true}},
                "strafeTypeCurve": {{"keys": [[0, 0], [1, 1]], "linear": true}},
                "strafeForwardCurve": {{"keys": [[-1, -1], [1, 1]], "linear": true}}}}}}}})",
                                              position.x, position.y, position.z, yaw, settings));
        Actor& actor = *root.GetComponent<Actor>();
        // Each record has its own allocation, so its address holds when the vector grows. Both the
        // reference returned here and the pointer in the arrival callback rely on that.
        auto& walker = _walkers.emplace_back(std::make_unique<Walker>());
        walker->locomotion = actor.GetModule<LocomotionAnimatorModule>();
        walker->paths = actor.Owner().GetComponent<PathCalculator>();
        walker->animator = actor.Owner().GetComponent<Animator>();
        walker->body = actor.Owner().GetComponent<RigidBody>();
        walker->locomotion->OnDestinationReached.Add([w = walker.get()] { ++w->arrivals; });
        RunFrames();
        return *walker;
    }

    static SceneObject& NewPoint(Vec3 position, float yaw = 0) {
        SceneObject& point = SceneObject::Create("Point");
        point.SetWorldPose({position, Euler(0, yaw, 0)});
        return point;
    }

    static RoutineHandle Walk(Walker& walker, SceneObject& target, float distanceError = -1) {
        return walker.locomotion->MoveTo(target, LocomotionType::Default, PathfindingType::OnStart, true, false,
                                         distanceError, true);
    }

    /// Runs until none of the walks is under way, for `seconds` at most, and returns the least flat distance between
    /// the two walkers meanwhile; nothing if time ran out first.
    std::optional<float> ClosestWhileWalking(const Walker& a, const Walker& b,
                                             std::initializer_list<const RoutineHandle*> walks, float seconds) {
        float closest = Infinity;
        const bool over = RunUntil(
            [&] {
                // Measured inside the condition, so each check takes a sample. The start at
                // Infinity lets the first one win: distances of 3, 1.2 and 2 m give 1.2.
                closest = Min(closest, FlatDistance(a.Position(), b.Position()));
                // An empty list of walks counts as over at the first check.
                return std::ranges::none_of(walks, [](const RoutineHandle* walk) { return walk->IsRunning(); });
            },
            seconds);
        // A minimum cut short by the time limit is withheld, so that it can't pass for that of the
        // whole walk.
        return over ? std::optional(closest) : std::nullopt;
    }

private:
    std::vector<std::unique_ptr<Walker>> _walkers;
};

}  // namespace fernwick
