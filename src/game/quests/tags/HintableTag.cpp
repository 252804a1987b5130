/*
 * Registers the settings of the hintable tags and, on waking, looks up on the tag's own object the
 * component that it leads to.
 */
#include "game/quests/tags/HintableTag.h"

#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {

void HintableTag::Describe(Schema<HintableTag>& schema) {
    schema.Field("hintOffset", &HintableTag::_hintOffset).Field("incomeType", &HintableTag::_incomeType);
}

void ArticulateActivatorHintableTag::Describe(Schema<ArticulateActivatorHintableTag>& schema) {
    schema.Extends<HintableTag>();
}

// Looked up once, so the getter stays empty before Awake has run and on an object without an
// activator; callers have to test it.
void ArticulateActivatorHintableTag::Awake() { _articulateActivator = GetComponent<fernwick::ArticulateActivator>(); }

void SocketableHintableTag::Describe(Schema<SocketableHintableTag>& schema) { schema.Extends<HintableTag>(); }

void SocketableHintableTag::Awake() { _socketable = GetComponent<fernwick::Socketable>(); }

void SocketHintableTag::Describe(Schema<SocketHintableTag>& schema) { schema.Extends<HintableTag>(); }

void SocketHintableTag::Awake() { _socket = GetComponent<SocketBase>(); }

// The base is ObjectTag, not HintableTag, so hintOffset and incomeType are no settings here.
void DirtHintableTag::Describe(Schema<DirtHintableTag>& schema) {
    schema.Extends<ObjectTag>().Field("dirtType", &DirtHintableTag::_dirtType);
}

}  // namespace fernwick
