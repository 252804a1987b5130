#include <cstring>
#include <random>

#include "support/EngineTest.h"
#include "support/Near.h"

namespace engine::test {
namespace {

/// The world position worked out afresh from the local poses, as a check on the ones that are kept.
Vec3 ClimbedPosition(const SceneObject& object) {
    Vec3 point{};
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        point = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * point);
    }
    return point;
}

/// Writes down which of its kind are told of a move, in the order in which they are.
struct Listener final : TransformWatcher {
    Listener(int id, std::vector<int>& told) : id(id), told(told) {}
    void OnTransformChanged(TransformChange) override { told.push_back(id); }
    int id;
    std::vector<int>& told;
};

using Transforms = EngineTest;

}  // namespace

// World poses are kept and only made stale by a move above them, and a branch that nobody read since its last move
// is passed over by the next; moves, quiet writes, reads and changes of parent in any order must still read true.
TEST_F(Transforms, WorldPosesFollowEveryMoveWhateverWasReadBetween) {
    std::vector<SceneObject*> objects{&SceneObject::Create("Root")};
    for (int i = 1; i < 12; ++i) {
        objects.push_back(&SceneObject::Create(fmt::format("Node{}", i), objects[static_cast<size_t>((i - 1) / 2)]));
    }
    std::mt19937 random(7);
    const auto pick = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)]; };
    const auto offset = [&] { return Vec3(std::uniform_real_distribution<float>(-1, 1)(random), 0.5f, 0); };

    for (int turn = 0; turn < 2000; ++turn) {
        SceneObject& object = *pick();
        switch (random() % 6) {
            case 0: object.SetLocalPosition(offset()); break;
            case 1: object.SetLocalRotation(Euler(0, static_cast<float>(random() % 360), 30)); break;
            case 2: object.SetLocalScale(Vec3(1 + static_cast<float>(random() % 2) * 0.25f)); break;
            case 3:
                // A skeleton is written quietly and then told of from a common ancestor.
                object.SetLocalPoseQuietly({offset(), IdentityRotation});
                objects[0]->NotifyMoved();
                break;
            case 4: {
                SceneObject& parent = *pick();
                if (!parent.IsChildOf(object))
                    object.SetParent(&parent, random() % 2 ? Keep::WorldPose : Keep::LocalPose);
                break;
            }
            default: EXPECT_TRUE(Near(object.Position(), ClimbedPosition(object), 1e-3f)) << object.Path(); break;
        }
    }
    for (const SceneObject* object : objects) EXPECT_TRUE(Near(object->Position(), ClimbedPosition(*object), 1e-3f));
}

// The world matrix that is kept is the parent's times the local one as the plain product rounds it, to the bit:
// whatever reads it, the evening goes as it did. Half turns and zeros give the signed zeros that a sum of the same
// terms in another order could turn round.
TEST_F(Transforms, AWorldMatrixIsTheParentsTimesItsOwnToTheBit) {
    std::mt19937 random(11);
    const auto number = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
    const auto angle = [&] { return random() % 3 == 0 ? 180.0f * static_cast<float>(random() % 3) : number() * 60; };
    SceneObject* parent = nullptr;
    for (int depth = 0; depth < 40; ++depth) {
        SceneObject& object = SceneObject::Create(fmt::format("Node{}", depth), parent);
        object.SetLocalPosition(random() % 4 == 0 ? Vec3(0, -0.0f, number()) : Vec3(number(), number(), number()));
        object.SetLocalRotation(Euler(angle(), angle(), angle()));
        object.SetLocalScale(random() % 2 ? Vec3(1) : Vec3(0.5f + std::abs(number())));
        const Mat4 local = Trs(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
        const Mat4 expected = parent ? parent->LocalToWorld() * local : local;
        EXPECT_EQ(std::memcmp(&object.LocalToWorld(), &expected, sizeof expected), 0) << object.Path();
        const Quat turn = parent ? parent->Rotation() * object.LocalRotation() : object.LocalRotation();
        const Quat kept = object.Rotation();
        EXPECT_EQ(std::memcmp(&kept, &turn, sizeof turn), 0) << object.Path();
        parent = &object;
    }
}

// A move tells every watcher at or below the moved object once, in hierarchy order, however watchers and branches
// come and go: the walk that tells them counts them to know when it has found them all.
TEST_F(Transforms, AMoveTellsEveryWatcherBelowOnceInHierarchyOrder) {
    std::vector<SceneObject*> objects{&SceneObject::Create("Root")};
    for (int i = 1; i < 16; ++i) {
        objects.push_back(&SceneObject::Create(fmt::format("Node{}", i), objects[static_cast<size_t>((i - 1) / 3)]));
    }
    std::vector<int> told;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::vector<Listener*>> watching(objects.size());
    for (int id = 0; id < 24; ++id) listeners.push_back(std::make_unique<Listener>(id, told));
    const auto indexOf = [&](const SceneObject* object) {
        return static_cast<size_t>(std::ranges::find(objects, object) - objects.begin());
    };
    const std::function<void(const SceneObject&, std::vector<int>&)> expected = [&](const SceneObject& object,
                                                                                    std::vector<int>& ids) {
        for (const Listener* listener : watching[indexOf(&object)]) ids.push_back(listener->id);
        for (const SceneObject* child : object.Children()) expected(*child, ids);
    };
    std::mt19937 random(11);
    const auto pick = [&] { return std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random); };

    for (int turn = 0; turn < 3000; ++turn) {
        const size_t index = pick();
        SceneObject& object = *objects[index];
        switch (random() % 5) {
            case 0: {
                Listener& listener = *listeners[random() % listeners.size()];
                object.Watch(listener);
                watching[index].push_back(&listener);
                break;
            }
            case 1:
                if (!watching[index].empty()) {
                    Listener* listener = watching[index][random() % watching[index].size()];
                    object.Unwatch(*listener);
                    std::erase(watching[index], listener);
                }
                break;
            case 2: {
                SceneObject& parent = *objects[pick()];
                if (!parent.IsChildOf(object)) object.SetParent(&parent);
                break;
            }
            default: {
                told.clear();
                object.SetLocalPosition(Vec3(static_cast<float>(turn), 0, 0));
                std::vector<int> ids;
                expected(object, ids);
                ASSERT_EQ(told, ids) << object.Path() << " in turn " << turn;
                break;
            }
        }
        told.clear();
    }
}

}  // namespace engine::test
