/*
 * Gives the physics tests a fixture that builds scene objects from JSON text, and a listener
 * component that writes down collisions and triggers. The shape constants are bare JSON members,
 * which Make and Body paste into the text of an object before it is spawned. The fixture's
 * constructor writes the physics settings and sets the frame rate, so both are in place before a
 * test makes its first object.
 */
#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace engine::test {

inline constexpr float G = 9.81f;

/// Writes down what it hears.
class Ear final : public Component, public ICollisionListener, public ITriggerListener {
public:
    // The collision is stored before Note runs, so that onAnything already finds it at the back of
    // `hits`.
    void OnCollisionEnter(const Collision& collision) override {
        hits.push_back(collision);
        Note("hit", *collision.otherCollider);
    }
    void OnCollisionStay(const Collision& collision) override { lastStay = collision; }
    void OnCollisionExit(const Collision& collision) override { Note("part", *collision.otherCollider); }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    // Stays are counted or kept but never written to the text, which therefore holds just the
    // beginnings and ends of contacts.
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

    // Returns the text since the last call and empties it, for example "hit Floor;part Floor;".
    std::string Take() { return std::exchange(_heard, ""); }

    std::vector<Collision> hits;
    Collision lastStay;
    int triggerStays = 0;
    // Called from Note once the text is written, thus not for stays. May be left empty.
    std::function<void(Collider&)> onAnything;

private:
    void Note(std::string_view what, Collider& other) {
        _heard += fmt::format("{} {};", what, other.Owner().Name());
        if (onAnything) onAnything(other);
    }

    std::string _heard;
};

/// One frame is one physics step, and all layers meet.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { Prepare(); }

    void Prepare() const {
        WriteContent("config/physics.json", R"({"materials": {"ice": {"friction": 0, "frictionCombine": "Minimum"}}})");
        Time::SetTargetFrameRate(50);
    }

    // Counts physics steps and not frames, so a frame without a step only makes the loop run once
    // more.
    static void Steps(int count) {
        const int end = Time::FixedStepCount() + count;
        while (Time::FixedStepCount() < end) RunFrames();
    }

    /// `components` are the members of the object's "components".
    static SceneObject& Make(std::string name, Vec3 position, std::string_view components, Vec3 euler = {}) {
        // Doubled braces are fmt's way to write one. `components` goes in as it stands, so it must
        // be members without braces round them, parted by commas.
        SceneObject& object =
            Spawn(fmt::format(R"({{"position": [{}, {}, {}], "rotation": [{}, {}, {}], "components": {{{}}}}})",
                              position.x, position.y, position.z, euler.x, euler.y, euler.z, components));
        object.SetName(std::move(name));
        return object;
    }
    // `size` is the full length of the edges: a height of 1 about -0.5 puts the top of Floor at 0.
    static SceneObject& Block(std::string name, Vec3 center, Vec3 size, Vec3 euler = {}) {
        return Make(std::move(name), center,
                    fmt::format(R"("BoxCollider": {{"size": [{}, {}, {}]}})", size.x, size.y, size.z), euler);
    }
    /// Its top is at height 0.
    static SceneObject& Floor() { return Block("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    /// The same, of two triangles that meet along x = z.
    static SceneObject& TriangleFloor() {
        // The order of the corners makes it face up: for the first triangle (0, 0, 40) x (40, 0,
        // 40) is (0, 1600, 0).
        return Make("Floor", {}, R"("MeshCollider": {"mesh": {"triangles": [0, 1, 2, 0, 2, 3],
            "points": [[-20, 0, -20], [-20, 0, 20], [20, 0, 20], [20, 0, -20]], "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]]}})");
    }
    // `settings` are members of the RigidBody and may be empty; `collider` is a whole member that
    // follows it.
    static RigidBody& Body(Vec3 position, std::string_view collider, std::string_view settings = "", Vec3 euler = {}) {
        return *Make("Body", position, fmt::format(R"("RigidBody": {{{}}}, {})", settings, collider), euler)
                    .GetComponent<RigidBody>();
    }

    static constexpr std::string_view Crate = R"("BoxCollider": {"size": 0.2})";
    static constexpr std::string_view Ball = R"("SphereCollider": {"radius": 0.1})";
    static constexpr std::string_view Bottle = R"("CylinderCollider": {"radius": 0.035, "height": 0.26})";
    static constexpr std::string_view Plate = R"("CylinderCollider": {"radius": 0.12, "height": 0.02})";
    static constexpr std::string_view Rod = R"("CapsuleCollider": {"radius": 0.03, "height": 0.5})";
    static constexpr std::string_view Shard =
        R"("MeshCollider": {"mesh": {"points": [[0, 0, 0], [0.12, 0, 0], [0, 0, 0.1], [0.03, 0.06, 0.02], [0.1, 0.02, 0.08]]}})";
    static constexpr std::string_view Weightless = R"("useGravity": false, "angularDrag": 0)";
};

}  // namespace engine::test
