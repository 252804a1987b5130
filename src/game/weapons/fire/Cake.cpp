/*
 * Ties a cake's Breakable to a pooled crumb effect and passes the cake's activation on to its
 * candle. Awake finds the Breakable before OnEnable listens to it; without one, an error is logged
 * and no effect plays.
 */
#include "game/weapons/fire/Cake.h"

#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/Breakable.h"
#include "game/weapons/fire/CakeCandle.h"

namespace fernwick {

void Cake::Describe(Schema<Cake>& schema) { schema.Required("cakeCandle", &Cake::_cakeCandle); }

void Cake::Inject(Container& services) { services.Fill(_objectPooler); }

void Cake::Awake() {
    _breakable = GetComponent<Breakable>();
    if (!_breakable) Log::Error("{}: a cake without a Breakable never falls apart", Owner().Path());
}

void Cake::Start() { _explodeFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CakeBreakFx); }

void Cake::OnEnable() {
    if (_breakable) ListenWhileEnabled(_breakable, &Breakable::OnBreak, &Cake::OnBreak);
}

void Cake::OnBreak(Breakable&) {
    if (_explodeFxPool) _explodeFxPool->PlayAt(Owner().Position(), Owner().Rotation());
}

void Cake::OnActivateObject() { _cakeCandle->SetEnabled(true); }

// Disabling the candle releases its overlap query but does not put it out: it is still lit when
// enabled again.
void Cake::OnDeactivateObject() { _cakeCandle->SetEnabled(false); }

}  // namespace fernwick
