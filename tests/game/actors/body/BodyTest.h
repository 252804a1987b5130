/*
 * Sets up a small physical world for tests of bodies: a floor, the services and a figure whose
 * animated body is paired with a ragdoll. The constructor writes the scene and the figure's prefab
 * as content files and loads the scene; a test then spawns figures and reaches their ragdoll,
 * mixer and states through the helpers. Two measures over the ragdoll's bones tell where it lies
 * and how fast it moves.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/actors/body/knockout/ActorKnockoutState.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/player/hands/PlayerActorDragTarget.h"
#include "game/player/pause/GamePauseService.h"
#include "support/EngineTest.h"

namespace fernwick::test {

using namespace engine::test;

/// Stands about, which is all that a guest in these tests does until it is knocked down.
class StandingState final : public StateBase {
public:
    static void Describe(Schema<StandingState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Idle; }

private:
    // Nothing to start: the state is there so that the state machine has a first state to enter.
    void OnStartState() override {}
};

/// A floor, the services a body needs, and a bare figure with the people's physical twin standing on it.
/// Binds the hold point, as the player's rig does.
class DragTargetInstaller final : public Installer {
public:
    static void Describe(Schema<DragTargetInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override {
        // The target is looked up on the installer's own object, so both components must sit
        // together, as they do on "Hold". It is bound as the interface, which is what users of the
        // hold point ask for.
        services.Bind(Ref<IActorDragTarget>(GetComponent<PlayerActorDragTarget>()));
    }
};

class BodyTest : public EngineTest {
protected:
    // The order matters: the record list and the scene are written before the scene is loaded,
    // since the scene's RecordService names that list. The figure's prefab is only read when a
    // test spawns one.
    BodyTest() {
        WriteContent("config/body_records.json", R"({"records": ["config/actors/carry"]})");
        // The floor is 1 thick with its centre at -0.5, so its top is at y = 0, where figures are
        // spawned. It reaches 10 to each side of the origin; a body thrown further than that falls
        // off.
        WriteContent("scenes/floor.json", R"({"children": {
            "Records": {"components": {"RecordService": {"masterRecord": "config/body_records"},
                                       "RecordServiceInstaller": {"recordService": "."}}},
            "Carry": {"components": {"ActorCarryInstaller": {}}},
            "Hold": {"position": [0, 1.3, 1], "components": {"PlayerActorDragTarget": {}, "DragTargetInstaller": {}}},
            "Floor": {"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}},
            "Services": {"components": {
                "CoroutineRunner": {}, "CoroutineRunnerInstaller": {"coroutineRunner": "."},
                "MiddlewareAudioService": {}, "AudioManagerInstaller": {},
                "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
                "HandsGrabber": {"attachPoint": ".", "handsTargeter": "."}, "HandsColliders": {},
                "HandsConstraintTargeter": {"handGoalDefaultRight": "Goal"},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."},
                "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}},
                "children": {"Goal": {}}}}})");
        // The capsule is 1.7 high around 0.85, so its lower end touches the floor at the figure's
        // own position. It is kinematic, so physics does not push it about. The paths below
        // "Ragdoll" name objects inside the ragdoll's prefab and must follow any renaming there.
        WriteContent("prefabs/figure.json", R"({"components": {
                "ObjectContext": {}, "Actor": {"moveableTransform": "Body"},
                "StateMachineModule": {"firstState": "States:StandingState"},
                "FightTarget": {}, "HealthContainer": {"fightTarget": ".", "maxHealth": 30, "hpRegen": 3, "delayToRegen": 2},
                "BodyReferencesModule": {"rigidbody": "Body", "hipsRigidbody": "Ragdoll/HipsBody", "headPoint": "Body/**/Head",
                    "locomotionColliders": ["Body"], "headHitReciever": "Ragdoll:RagdollHitReciever#head",
                    "bodyHitReciever": "Ragdoll:RagdollHitReciever#body", "pickups": ["Ragdoll/HipsBody", "Ragdoll/SpineBody", "Ragdoll/HeadBody", "Ragdoll/LeftUpperArmBody", "Ragdoll/LeftLowerArmBody", "Ragdoll/LeftHandBody", "Ragdoll/LeftUpperLegBody", "Ragdoll/LeftLowerLegBody", "Ragdoll/LeftFootBody", "Ragdoll/RightUpperArmBody", "Ragdoll/RightLowerArmBody", "Ragdoll/RightHandBody", "Ragdoll/RightUpperLegBody", "Ragdoll/RightLowerLegBody", "Ragdoll/RightFootBody"]}},
            "children": {
                "States": {"components": {"StandingState": {}}},
                "Body": {"layer": "ActorsLocomotion", "model": "models/people/mannequin", "components": {
                    "RigidBody": {"kinematic": true, "freezeRotation": "XYZ"},
                    "CapsuleCollider": {"radius": 0.25, "height": 1.7, "center": [0, 0.85, 0]},
                    "Animator": {"controller": "controllers/guest"}, "AnimatorModule": {"animator": "."}}},
                "Ragdoll": {"prefab": "prefabs/actors/body/ragdoll"}}})");
        Scenes::LoadNow("floor");
        // The scene above has no installer for the pause service, so it is bound by hand, before
        // any figure is spawned.
        Scenes::Services().BindNew<GamePauseService>();
    }

    // Returns a figure that is ready for use, at the price of 0.2 seconds of the test's time for
    // each one. The coordinates are printed into JSON, so they must be finite numbers.
    SceneObject& SpawnFigure(Vec3 position = {}) {
        SceneObject& figure = Spawn(fmt::format(R"({{"prefab": "prefabs/figure", "position": [{}, {}, {}]}})",
                                                position.x, position.y, position.z));
        // The modules finish setting up a moment after the actor starts.
        RunSeconds(0.2f);
        return figure;
    }

    // This and the next two helpers follow the layout of the figure's prefab without checking it:
    // the ragdoll and the mixer share the "Ragdoll" child, and the state machine is on the root.
    // They are meant for what SpawnFigure returns.
    static Ref<RagdollModule> RagdollOf(const SceneObject& figure) {
        return figure.Find("Ragdoll")->GetComponent<RagdollModule>();
    }
    static Ref<RagdollVantorMixer::DovrelMixer> MixerOf(const SceneObject& figure) {
        return figure.Find("Ragdoll")->GetComponent<RagdollVantorMixer::DovrelMixer>();
    }
    static Ref<StateMachineModule> StatesOf(const SceneObject& figure) {
        return figure.GetComponent<StateMachineModule>();
    }

    // The least height over the bounds of all the bones' colliders, in world space. Bounds are
    // boxes, so under a tilted limb the result may be a little lower than the limb itself. Without
    // any collider it is Infinity, which would pass any check that the body is above something.
    static float LowestPoint(const RagdollModule& ragdoll) {
        float lowest = Infinity;
        for (const Ref<ActorBone>& bone : ragdoll.Bones()) {
            for (const Ref<Collider>& collider : bone->Colliders())
                lowest = Min(lowest, collider->WorldBounds().Min().y);
        }
        return lowest;
    }
    // The speed of the fastest bone in any direction, so a small result means that the whole body
    // is nearly at rest. Only linear velocity counts: a bone spinning in place adds nothing.
    // Without bones it is zero.
    static float TopSpeed(const RagdollModule& ragdoll) {
        float top = 0;
        for (const Ref<ActorBone>& bone : ragdoll.Bones()) top = Max(top, Length(bone->RigidBody()->Velocity()));
        return top;
    }
};

}  // namespace fernwick::test
