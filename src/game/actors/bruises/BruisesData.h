#pragma once

#include "engine/base/Color.h"
#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/core/records/Record.h"

namespace fernwick {

class AnimatorForceTransformKey;

/// How bruises look: a few soft spots of colours mixed from `colors`, scattered around the point of the blow.
class BruisesData final : public Record {
public:
    static void Describe(Schema<BruisesData>& schema);

    std::span<const Color> Colors() const { return _colors; }
    Vec2 Size() const { return _size; }
    Vec2i Count() const { return _count; }
    float MaxOffset() const { return _maxOffset; }

    std::vector<Color> _colors;  ///< At least one.
    Vec2 _size{0.02f, 0.04f};    ///< The least and greatest brush radius of a spot, in metres.
    Vec2i _count{3, 6};          ///< Spots of a bruise, from the first up to but not including the second.
    float _maxOffset = 0.03f;    ///< Metres that a spot may lie from the point along each axis.
};

/// A bone that swells with the hits it takes, turning and growing.
struct BruiseBone {
    static void Describe(Schema<BruiseBone>& schema);

    float Distance() const { return _distance; }
    const Ref<AnimatorForceTransformKey>& Bone() const { return _bone; }
    float ScaleRange() const { return _scaleRange; }
    float RotationRange() const { return _rotationRange; }
    int HitsToGrow() const { return _hitsToGrow; }

    Ref<AnimatorForceTransformKey> _bone;
    float _distance = 0.1f;     ///< Metres from the bone within which a hit counts.
    float _scaleRange = 1.5f;   ///< Its scale when fully grown.
    float _rotationRange = 30;  ///< Degrees.
    int _hitsToGrow = 10;
    float Hits = 0;
    Vec3 RotationOffset{};
};

/// A blend shape of the face that rises with the hits near its point.
struct BruiseShape {
    static void Describe(Schema<BruiseShape>& schema);

    FaceBlendshapes Blendshape() const { return _blendshape; }
    const Ref<SceneObject>& Point() const { return _point; }
    float Distance() const { return _distance; }
    int HitsToGrow() const { return _hitsToGrow; }

    FaceBlendshapes _blendshape = FaceBlendshapes::None;
    Ref<SceneObject> _point;
    float _distance = 0.1f;  ///< Metres.
    int _hitsToGrow = 10;
    float Hits = 0;
};

}  // namespace fernwick
