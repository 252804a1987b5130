#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A copy of an object's world pose, which a worker may read.
struct UnsafeTransformAccess {
    static UnsafeTransformAccess Of(const SceneObject& object) { return {object.LocalToWorld(), object.Rotation()}; }

    Vec3 Position() const { return Vec3(localToWorldMatrix[3]); }
    /// Never negative, even for a mirrored object.
    Vec3 Scale() const {
        const Mat4& m = localToWorldMatrix;
        return {Length(Vec3(m[0])), Length(Vec3(m[1])), Length(Vec3(m[2]))};
    }

    Mat4 localToWorldMatrix{1};
    Quat rotation = IdentityRotation;
};

/// A list of objects, and their poses as of the last `Capture`. It must not change while a job reads the poses.
class InternalTransformAccessCollection {
public:
    int Length() const { return static_cast<int>(_accesses.size()); }
    std::span<const UnsafeTransformAccess> AsArray() const { return _accesses; }
    /// Null once it is destroyed.
    const SceneObject* Object(int index) const { return _sources[size_t(index)].object.Get(); }
    /// For each pose, 1 once `Capture` has taken it anew (or since it was added), until whoever reads the poses
    /// clears it: what lies still may then be passed over.
    std::span<uint8_t> Moved() { return _moved; }

    /// Throws `std::invalid_argument` for a missing object.
    void Add(Ref<SceneObject> transform);
    /// Skips the missing ones.
    void AddAll(std::span<const Ref<SceneObject>> transforms);
    void RemoveAtSwapBack(int index);
    bool Remove(Ref<SceneObject> transform);
    void Clear();

    /// Copies the poses that have changed, and marks them moved. A destroyed object keeps its last.
    void Capture();

private:
    struct Source {
        Ref<SceneObject> object;
        uint32_t poseVersion = 0;
    };

    std::vector<Source> _sources;
    std::vector<UnsafeTransformAccess> _accesses;
    std::vector<uint8_t> _moved;
};

}  // namespace fernwick
