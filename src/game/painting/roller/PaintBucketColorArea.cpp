#include "game/painting/roller/PaintBucketColorArea.h"

namespace fernwick {

namespace {

struct RippleSlot {
    PropertyId hitPosition, slapPower, hitTime, radius;
};
const RippleSlot RippleSlots[2] = {
    {PropertyId("_HitPosition"), PropertyId("_SlapPower"), PropertyId("_HitTime"), PropertyId("_SoftBodyHitRadius")},
    {PropertyId("_HitPosition1"), PropertyId("_SlapPower1"), PropertyId("_HitTime1"),
     PropertyId("_SoftBodyHitRadius1")},
};

}  // namespace

void PaintBucketColorArea::Describe(Schema<PaintBucketColorArea>& schema) {
    schema.Field("paintData", &PaintBucketColorArea::_paintData);
}

void PaintBucketColorArea::Awake() {
    _meshRenderer = GetComponent<MeshRenderer>();
    if (_meshRenderer) _material = _meshRenderer->SharedMaterial();
}

void PaintBucketColorArea::Initialize(Asset<PaintBucketColorData> paintData) {
    _paintData = std::move(paintData);
    _isInitialized = true;
}

void PaintBucketColorArea::Slap(Vec3 position, float power, float range) {
    if (_material) {
        const RippleSlot& slot = RippleSlots[_slapId];
        _material->SetVector(slot.hitPosition, Vec4(position, 0));
        _material->SetFloat(slot.slapPower, power);
        _material->SetFloat(slot.hitTime, Time::Now());
        _material->SetFloat(slot.radius, range);
    }
    _slapId = 1 - _slapId;
}

}  // namespace fernwick
