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

}  // namespace engine::test
