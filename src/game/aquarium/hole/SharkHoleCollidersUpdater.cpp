/*
 * Tracks the things whose agents are inside the mouth's check area and, on each physics step,
 * squeezes them or restores them. Enter and leave events fill and empty the list, and the step
 * reads it to decide whether the mouth is deforming. The shark's bulge, its joint drive and the
 * stiffness of the hole's parts change just when that decision flips, while the squeeze is
 * recomputed every step. An idle step removes itself from the updates, and a new arrival or the
 * shark's stir signal registers it again.
 */
#include "game/aquarium/hole/SharkHoleCollidersUpdater.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/render/material/Material.h"
#include "game/aquarium/hole/SharkHoleCollider.h"
#include "game/aquarium/shark/Shark.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
const PropertyId DeformPoint("_DeformPoint");
// A scale below this counts as squeezed, so one within a hundredth of full size is not reset.
constexpr float UnsqueezedEnough = 0.99f;
}  // namespace

using Self = SharkHoleCollidersUpdater;

void SharkHoleCollidersUpdater::Describe(Schema<SharkHoleCollidersUpdater>& schema) {
    schema.Required("checkArea", &Self::_checkArea)
        .Field("scaleCurve", &Self::_scaleCurve)
        .Field("minScale", &Self::_minScale)
        .Required("shark", &Self::_shark)
        .Field("dotCorrectThreshold", &Self::_dotCorrectThreshold)
        .Field("minMaxStiffness", &Self::_minMaxStiffness)
        .Required("deformPoint", &Self::_deformPoint)
        .Field("holeArticulations", &Self::_holeArticulations);
}

void SharkHoleCollidersUpdater::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _persistentUpdateService);
}

// Half the X scale serves as the radius, so a scale of 0.4 gives 0.2; Squeeze divides distances by
// it.
void SharkHoleCollidersUpdater::Awake() {
    // How big the area was when the shark was made.
    _areaRadius = _checkArea->Owner().LocalScale().x * 0.5f;
}

void SharkHoleCollidersUpdater::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
    // The flag is cleared along with registering, because ComeBack registers again when it finds
    // it set.
    _outOfTheFrame = false;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _updateHandle,
                                             true);
    if (_shark) _shark->OnStirred.Add(this, &Self::ComeBack);
}

void SharkHoleCollidersUpdater::OnDisable() {
    if (_shark) _shark->OnStirred.Remove(this, &Self::ComeBack);
    _outOfTheFrame = false;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    if (!_distanceCheckSystem || !_checkArea) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

void SharkHoleCollidersUpdater::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&area != _checkArea.Get()) return;
    const Ref<SharkHoleCollider> hole = agent.GetComponent<SharkHoleCollider>();
    // An agent without the component is ignored, and a thing already listed is not added twice, so
    // that one leave event takes it out completely.
    if (!hole || std::ranges::find(_collidersInArea, hole) != _collidersInArea.end()) return;
    ComeBack();
    if (_shark && _shark->SharkMaterial()) {
        // The material gets the point's world position as it is at the moment of entry.
        const Vec3 at = _deformPoint->Position();
        _shark->SharkMaterial()->SetVector(DeformPoint, {at.x, at.y, at.z, 0});
    }
    _collidersInArea.push_back(hole);
}

void SharkHoleCollidersUpdater::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&area != _checkArea.Get()) return;
    const Ref<SharkHoleCollider> hole = agent.GetComponent<SharkHoleCollider>();
    const auto found = hole ? std::ranges::find(_collidersInArea, hole) : _collidersInArea.end();
    if (found == _collidersInArea.end()) return;
    _collidersInArea.erase(found);
    // Once off the list it is out of reach of later steps, so its full size has to be given back
    // here.
    hole->Owner().SetLocalScale(Vector::One);
}

// Does nothing unless the step had taken itself out, which keeps a stir during normal running from
// registering it a second time. The flag is cleared even when the component is disabled, and
// OnEnable then does the registering.
void SharkHoleCollidersUpdater::ComeBack() {
    if (!std::exchange(_outOfTheFrame, false) || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _updateHandle,
                                             true);
}

void SharkHoleCollidersUpdater::FixedStep(float) {
    // With nothing in its mouth and the shark resting out of sight there is nothing to squeeze until something is
    // pushed in or the shark is stirred.
    if (_collidersInArea.empty() && !_isDeformingActive && _shark && _shark->IsRestingUnseen()) {
        // Resting also waits for the deforming to end: after the last thing leaves, one more step
        // must run to undo the bulge and the drives before the updates stop.
        _targetScale = 1;
        _outOfTheFrame = true;
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
        return;
    }
    const Vec3 right = Owner().Right();
    // The absolute value lets a thing go in with either end first. At a threshold of 0.75 its axis
    // may stand up to about 41 degrees off the mouth's. One aligned thing is enough to have
    // everything in the list squeezed.
    const bool aligned = std::ranges::any_of(_collidersInArea, [&](const Ref<SharkHoleCollider>& hole) {
        return hole && Abs(Dot(hole->Owner().Right(), right)) > _dotCorrectThreshold;
    });
    if (aligned) {
        Squeeze();
        // The shark and the stiffness are switched on the first aligned step alone; later ones
        // stop here after squeezing.
        if (_isDeformingActive) return;
        _isDeformingActive = true;
        if (_shark) {
            _shark->UpdateDeformStrengthValue(1);
            _shark->UpdateJointDrive(1);
        }
        ChangeStiffness(0);
        return;
    }
    // Things may still be in the mouth but no longer lie along it, so they get their full size
    // back. Setting the target to 1 afterwards keeps this from repeating on the next steps.
    if (_targetScale < UnsqueezedEnough) {
        for (const Ref<SharkHoleCollider>& hole : _collidersInArea)
            if (hole) hole->Owner().SetLocalScale(Vector::One);
    }
    _targetScale = 1;
    if (!_isDeformingActive) return;
    _isDeformingActive = false;
    if (_shark) {
        _shark->UpdateDeformStrengthValue(0);
        _shark->UpdateJointDrive(0);
    }
    ChangeStiffness(1);
}

// Measured from where the hole is now, in the shark's mouth wherever it swims, not from where it was made.
void SharkHoleCollidersUpdater::Squeeze() {
    const Vec3 centre = _checkArea->Owner().Position();
    for (const Ref<SharkHoleCollider>& hole : _collidersInArea) {
        if (!hole) continue;
        const float distance = Distance(hole->Owner().Position(), centre);
        // A radius of zero counts as the very middle instead of dividing by zero.
        const float along = _areaRadius > 0 ? distance / _areaRadius : 0;
        // The curve's value is clamped and spread between the least scale and 1: with a least
        // scale of 0.5, a value of 0.4 gives 0.5 + 0.5 * 0.4 = 0.7.
        _targetScale = _minScale + (1 - _minScale) * Clamp01(_scaleCurve.Evaluate(along));
        hole->UpdateScale(_targetScale);
    }
}

void SharkHoleCollidersUpdater::ChangeStiffness(float target) {
    const float t = Clamp01(target);
    for (const Ref<ArticulationBody>& part : _holeArticulations) {
        if (!part) continue;
        // The drive is read, changed and written back, so its other settings stay as they were.
        // With stiffnesses of 100 and 500, a target of 0.25 gives 200.
        ArticulationDrive drive = part->Drive(Axis::Y);
        drive.stiffness = _minMaxStiffness.x + (_minMaxStiffness.y - _minMaxStiffness.x) * t;
        part->SetDrive(Axis::Y, drive);
    }
}

}  // namespace fernwick
