/*
 * Lets the vacuum stop a cockroach and, once it is swallowed, kill it. The flag set by the first
 * progress step holds until ResetState clears it.
 */
#include "game/messes/cockroaches/CockroachVacuumableObject.h"

#include "game/messes/cockroaches/Cockroach.h"

namespace fernwick {

void CockroachVacuumableObject::Describe(Schema<CockroachVacuumableObject>& schema) {
    schema.Extends<VacuumableObject>();
}

void CockroachVacuumableObject::Awake() {
    VacuumableObject::Awake();
    _cockroach = GetComponent<Cockroach>();
}

void CockroachVacuumableObject::UpdateSuckProgress() {
    // Progress can be reported many times, so the flag keeps the stop to the first call.
    if (_isStoped || !_cockroach) return;
    _isStoped = true;
    _cockroach->SetKinematic(false);
    _cockroach->StopMove();
}

void CockroachVacuumableObject::OnSucked() {
    if (_cockroach) _cockroach->Kill(false);
}

void CockroachVacuumableObject::ResetState() {
    VacuumableObject::ResetState();
    _isStoped = false;
}

}  // namespace fernwick
