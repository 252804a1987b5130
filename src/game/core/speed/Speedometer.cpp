/*
 * Registers with the shared system while enabled and reads every figure back from it, keeping no
 * measurements of its own.
 */
#include "game/core/speed/Speedometer.h"

#include "game/core/speed/SpeedometerSystem.h"

namespace fernwick {

void Speedometer::Describe(Schema<Speedometer>& schema) { schema.NoSettings(); }

void Speedometer::Inject(Container& services) { services.Fill(_speedometerSystem); }

void Speedometer::OnEnable() {
    if (_speedometerSystem) _speedometerSystem->Register(*this);
}

void Speedometer::OnDisable() {
    if (_speedometerSystem) _speedometerSystem->Unregister(*this);
}

SpeedometerData Speedometer::Latest() const {
    // Zeros stand in when there is no system, no registration or no measurement yet.
    return _speedometerSystem ? _speedometerSystem->TryGetData(*this).value_or(SpeedometerData{}) : SpeedometerData{};
}

}  // namespace fernwick
