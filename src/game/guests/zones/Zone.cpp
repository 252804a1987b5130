#include "game/guests/zones/Zone.h"

#include "engine/physics/BoxCollider.h"

namespace fernwick {

void Zone::Describe(Schema<Zone>& schema) { schema.Field("zoneName", &Zone::_zoneName); }

void Zone::Awake() {
    _collider = Owner().GetComponent<BoxCollider>();
    if (!_collider) {
        Log::Warning("{} has no box collider, so it holds only its own position", Owner().Path());
        _bounds = {Owner().Position(), Vector::Zero};
        return;
    }
    _collider->SetEnabled(false);
    // The collider's offset is taken as it stands, neither scaled nor turned, and the turn of the object is ignored.
    _bounds = {Owner().Position() + _collider->Center(), _collider->Size() * Owner().LocalScale() * 0.5f};
}

}  // namespace fernwick
