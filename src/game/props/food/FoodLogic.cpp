/*
 * Listens for agents of one type coming into the mouth area and eats the food found on them. The
 * subscription lasts from OnEnable to OnDisable. Effect, sound and Eat follow in that order within
 * the one enter call.
 */
#include "game/props/food/FoodLogic.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/sound/IAudioService.h"
#include "game/props/food/Food.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void FoodLogic::Describe(Schema<FoodLogic>& schema) {
    schema.Required("eatAgentType", &FoodLogic::_eatAgentType)
        .Required("mouthCheckArea", &FoodLogic::_mouthCheckArea)
        .Field("eatFx", &FoodLogic::_eatFx)
        .Field("eatSound", &FoodLogic::_eatSound);
}

void FoodLogic::Inject(Container& services) { services.Fill(_distanceCheckSystem, _audioManager); }

void FoodLogic::OnEnable() {
    const int area = _mouthCheckArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_eatAgentType, area, {this, &FoodLogic::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_eatAgentType, area, {this, &FoodLogic::OnAgentLeave});
}

void FoodLogic::OnDisable() {
    // At teardown the system or the area may already be gone, and then there is nothing left to
    // remove.
    if (!_distanceCheckSystem || !_mouthCheckArea) return;
    const int area = _mouthCheckArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_eatAgentType, area, {this, &FoodLogic::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_eatAgentType, area, {this, &FoodLogic::OnAgentLeave});
}

void FoodLogic::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    // Eaten or burst food is switched off, and this keeps an agent in that state from being eaten
    // again.
    if (!agent.Owner().IsActive()) return;
    const Ref<Food> food = agent.GetComponent<Food>();
    if (!food) return;
    if (_eatFx) {
        // Picks one random colour between the food's two for the whole effect: at 0.25, a channel
        // going from 1.0 to 0.0 becomes 0.75.
        _eatFx->Settings().color = Lerp(food->FxColorStart(), food->FxColorEnd(), Random::Value());
        _eatFx->Play();
    }
    if (_eatSound) _audioManager->PlaySound(_eatSound, _mouthCheckArea->Owner());
    // Comes last because it switches the food off; the sound is played on the mouth's object, not
    // on the food's.
    food->Eat();
}

}  // namespace fernwick
