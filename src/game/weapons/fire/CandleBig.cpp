/*
 * Passes the candle's activation on to its flame, and gathers the solid colliders and the activity
 * controller that a Candlestick needs when the candle is put in it.
 */
#include "game/weapons/fire/CandleBig.h"

#include "engine/physics/Collider.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/weapons/fire/CakeCandle.h"

namespace fernwick {

void CandleBig::Describe(Schema<CandleBig>& schema) { schema.Required("cakeCandle", &CandleBig::_cakeCandle); }

void CandleBig::Awake() {
    // The class name is qualified because the accessor of the same name hides it here.
    _activityController = GetComponent<fernwick::ObjectActivityController>();
    _myColliders = GetComponentsInChildren<Collider>();
    std::erase_if(_myColliders, [](const Ref<Collider>& collider) { return collider->IsTrigger(); });
}

void CandleBig::OnActivateObject() { _cakeCandle->SetEnabled(true); }

void CandleBig::OnDeactivateObject() { _cakeCandle->SetEnabled(false); }

}  // namespace fernwick
