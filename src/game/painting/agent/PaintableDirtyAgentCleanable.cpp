/*
 * While enabled, answers the painted event of the container on its own object by finishing the
 * agent stain beside it.
 */
#include "game/painting/agent/PaintableDirtyAgentCleanable.h"

#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/progress/PaintableContainer.h"

namespace fernwick {

void PaintableDirtyAgentCleanable::Awake() {
    _paintableContainer = GetComponent<PaintableContainer>();
    _agentCleanable = GetComponent<AgentCleanable>();
}

void PaintableDirtyAgentCleanable::OnEnable() {
    ListenWhileEnabled(_paintableContainer, &PaintableContainer::OnPainted, &PaintableDirtyAgentCleanable::OnPainted);
}

void PaintableDirtyAgentCleanable::OnPainted() {
    // A stain that has not begun to be cleaned is left alone, and a repeated event does not finish
    // one twice.
    if (_agentCleanable->IsStartedCleaning() && !_agentCleanable->IsFinallyCleaned()) _agentCleanable->FinalClean();
}

}  // namespace fernwick
