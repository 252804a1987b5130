/*
 * Turns the local position and scale of driver bones into face channel values. In the update
 * chosen by `_inLateUpdate`, `Animate` goes through the configured bones, and each divides its
 * three position and three scale components by the common scale. `TryUpdateBlendshape` then makes
 * a share from 0 to 1 of each result and writes it to the listed channels. The writes carry this
 * component's instance ID, so the face module can tell them from those of other writers.
 */
#include "game/actors/face/expressions/BlendshapeAnimator.h"

#include "game/actors/face/expressions/FaceBlendshapesModule.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {

void BlendshapeTarget::Describe(Schema<BlendshapeTarget>& schema) {
    schema.Required("target", &BlendshapeTarget::_target)
        .Field("inversePosition", &BlendshapeTarget::_inversePosition)
        .Field("inverseScale", &BlendshapeTarget::_inverseScale)
        .Field("positionX", &BlendshapeTarget::_positionX)
        .Field("positionY", &BlendshapeTarget::_positionY)
        .Field("positionZ", &BlendshapeTarget::_positionZ)
        .Field("scaleX", &BlendshapeTarget::_scaleX)
        .Field("scaleY", &BlendshapeTarget::_scaleY)
        .Field("scaleZ", &BlendshapeTarget::_scaleZ);
}

void BlendshapeTarget::TryUpdateBlendshape(FaceBlendshapesModule& face, std::span<const FaceBlendshapes> names,
                                           float value, bool inverse, int influencerID) {
    // The sign is dropped, so a bone drives its channels equally in both directions. The limit
    // comes before the inversion, which keeps 1 - share from going below 0.
    float share = std::min(std::abs(value), 1.0f);
    if (inverse) share = 1 - share;
    for (const FaceBlendshapes channel : names) {
        if (channel != FaceBlendshapes::None) face.SetBlendshapeValue(channel, share, influencerID);
    }
}

// `scale` must not be 0, as it divides each component. With 0.28, a position of 0.14 gives 0.5. A
// size of 0.14 gives 0.5 inverted as well, but a size of 1 gives about 3.57, is limited to 1 and
// inverts to 0.
void BlendshapeTarget::UpdateBlendshapes(FaceBlendshapesModule& face, float scale, int instanceID) const {
    // An entry without a bone writes nothing at all, not even zeros.
    if (!_target) return;
    const Vec3 position = _target->LocalPosition();
    const Vec3 size = _target->LocalScale();
    const std::array<const std::vector<FaceBlendshapes>*, 3> positions{&_positionX, &_positionY, &_positionZ};
    const std::array<const std::vector<FaceBlendshapes>*, 3> scales{&_scaleX, &_scaleY, &_scaleZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (!positions[axis]->empty())
            TryUpdateBlendshape(face, *positions[axis], position[axis] / scale, _inversePosition, instanceID);
    }
    // Scales follow positions under the same ID, so a channel listed for both is set twice in one
    // pass.
    for (int axis = 0; axis < 3; ++axis) {
        if (!scales[axis]->empty())
            TryUpdateBlendshape(face, *scales[axis], size[axis] / scale, _inverseScale, instanceID);
    }
}

void BlendshapeAnimator::Describe(Schema<BlendshapeAnimator>& schema) {
    schema.Field("inLateUpdate", &BlendshapeAnimator::_inLateUpdate)
        .Field("blendshapes", &BlendshapeAnimator::_blendshapes)
        .Field("fbxScale", &BlendshapeAnimator::_fbxScale)
        .Field("cullingGroupElement", &BlendshapeAnimator::_cullingGroupElement)
        .Field("weight", &BlendshapeAnimator::_weight);
}

void BlendshapeAnimator::Inject(Container& services) {
    services.Fill(_faceBlendshapesModule, _persistentUpdateService);
}

// Both steps come before `OnEnable` registers the handle: the ID must be there for the first
// write, and the culling element ties the handle's activity to the view.
void BlendshapeAnimator::Awake() {
    _instanceID = InstanceId();
    _handle.AddHandleActivity(_cullingGroupElement);
}

void BlendshapeAnimator::OnEnable() {
    _persistentUpdateService->RegisterUpdate(UpdateType(), {this, &BlendshapeAnimator::Animate}, _handle, true);
}

// `UpdateType` is worked out afresh here, so `_inLateUpdate` must not change while the component
// is enabled, or the removal would name a different update from the registration.
void BlendshapeAnimator::OnDisable() { _persistentUpdateService->RemoveUpdate(UpdateType(), _handle); }

void BlendshapeAnimator::Animate(float) {
    for (const BlendshapeTarget& target : _blendshapes)
        target.UpdateBlendshapes(*_faceBlendshapesModule, _fbxScale, _instanceID);
}

}  // namespace fernwick
