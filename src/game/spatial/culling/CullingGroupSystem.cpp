/*
 * Keeps a list of elements in step with a culling group's spheres, so that the index in a change
 * event leads straight to its element. `Initialize` must run before elements register. From then
 * on `LateUpdate` moves the spheres along with their objects, and the group's events come back
 * through `OnStateChanged`.
 */
#include "game/spatial/culling/CullingGroupSystem.h"

namespace fernwick {

void CullingGroupSystem::Describe(Schema<CullingGroupSystem>& schema) {
    // Last of all, so that the spheres are where this frame will show their objects.
    schema.ExecutionOrder(9999)
        .Field("maxCount", &CullingGroupSystem::_maxCount)
        .Required("distanceBounds", &CullingGroupSystem::_distanceBounds);
}

void CullingGroupSystem::Initialize() {
    _cullingGroupElements = StaticList<CullingGroupElement>(_maxCount);
    _cullingGroup.emplace();
    _cullingGroup->SetDistanceBands(_distanceBounds);
    _cullingGroup->OnStateChanged.Add(this, &CullingGroupSystem::OnStateChanged);
}

void CullingGroupSystem::Dispose() {
    _cullingGroupElements.Clear();
    _cullingGroup.reset();
}

void CullingGroupSystem::Register(CullingGroupElement& element) {
    // A second sphere for a listed element would put the two sides out of step.
    if (!_cullingGroup || element.AddedToList()) return;
    _cullingGroupElements.Add(element);
    // The radius is copied here and `LateUpdate` refreshes just the centre, so a new radius takes
    // effect at the next registration.
    _cullingGroup->Add({element.Owner().Position(), element._radius});
}

void CullingGroupSystem::Unregister(CullingGroupElement& element) {
    // Both sides fill the gap with their last entry: when 1 of 0 to 3 goes, the former 3 becomes 1
    // in each. A negative index means that the element was not listed, so the group, which may not
    // exist, is left alone.
    if (const int index = _cullingGroupElements.RemoveSwapBack(element); index >= 0)
        _cullingGroup->RemoveSwapBack(index);
}

void CullingGroupSystem::LateUpdate() {
    for (const CullingGroupElement* element : _cullingGroupElements) {
        _cullingGroup->Sphere(element->ElementIndex()).center = element->Owner().Position();
    }
}

}  // namespace fernwick
