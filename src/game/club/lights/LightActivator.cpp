/*
 * Flips a lamp at each press: while enabled, the activator's press event leads to Switch with the
 * opposite of the remembered state. Switch stores that state before UpdateState drives the lamp,
 * so the next press starts from it.
 */
#include "game/club/lights/LightActivator.h"

namespace fernwick {
namespace {

using Self = LightActivator;

}  // namespace

void LightActivator::Describe(Schema<LightActivator>& schema) {
    schema.Required("searchlightActivator", &Self::_searchlightActivator)
        .Required("simpleLight", &Self::_simpleLight)
        .Field("isActiveOnStart", &Self::_isActiveOnStart)
        .Method("UpdateState", &Self::UpdateState);
}

void LightActivator::UpdateState(bool newState) { newState ? _simpleLight->Activate() : _simpleLight->Deactivate(); }

void LightActivator::OnEnable() {
    ListenWhileEnabled(_searchlightActivator, &ArticulateActivator::OnPress, &Self::OnSerachlightButtonPressed);
}

void LightActivator::Switch(bool on) {
    _isActive = on;
    UpdateState(on);
}

}  // namespace fernwick
