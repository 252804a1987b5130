/*
 * Switches a tool selection between two sets, according to whether the paintable container is
 * dirty. Awake stores the selection's own lists as the wiping set and puts the agent set in their
 * place. Each regular update then polls the container, and Offer swaps lists and icon when the
 * answer has changed.
 */
#include "game/messes/dirt/AgentDirtTools.h"

#include "engine/ui/draw/Sprite.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/progress/IPaintableContainer.h"
#include "game/player/items/tools/ExternalToolUsable.h"
#include "game/player/items/tools/PickupTypesSelection.h"

namespace fernwick {

void AgentDirtTools::Describe(Schema<AgentDirtTools>& schema) {
    schema.Required("selection", &AgentDirtTools::_selection)
        .Required("agentTools", &AgentDirtTools::_agentTools)
        .Field("agentAccepts", &AgentDirtTools::_agentAccepts)
        .Required("agentSprite", &AgentDirtTools::_agentSprite);
}

void AgentDirtTools::Inject(Container& services) { services.Fill(_updates); }

void AgentDirtTools::Awake() {
    _container = GetComponent<IPaintableContainer>();
    _usable = GetComponent<ExternalToolUsable>();
    if (_usable) _wipingSprite = _usable->UseSprite();
    // Copied before the first Offer, which overwrites the selection's lists; taken later, the
    // wiping set would be the agent's own.
    _wipingTools.assign(_selection->Pickups().begin(), _selection->Pickups().end());
    _wipingAccepts.assign(_selection->Accepts().begin(), _selection->Accepts().end());
    Offer(true);
}

void AgentDirtTools::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &AgentDirtTools::UpdateStep}, _updateHandle, false);
}

void AgentDirtTools::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void AgentDirtTools::UpdateStep(float) { Offer(_container->IsDirty()); }

void AgentDirtTools::Offer(bool marked) {
    // Empty until the first call, so that one always goes through. After it, a run of true, true,
    // false sets the lists just once more, at the false.
    if (_offeredMarked == marked) return;
    _offeredMarked = marked;
    _selection->SetPickups(marked ? _agentTools : _wipingTools);
    _selection->SetAccepts(marked ? _agentAccepts : _wipingAccepts);
    if (_usable) _usable->SetUseSprite(marked ? _agentSprite : _wipingSprite);
}

}  // namespace fernwick
