/*
 * Names a handle's owner for messages, and sets the activity source that decides when its
 * callbacks run.
 */
#include "game/core/update/UpdateHandle.h"

#include "engine/base/TypeName.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

const std::string& UpdateHandle::ObjectName() const { return TypeName(typeid(*_linkedObject)); }

void UpdateHandle::AddHandleActivity(Ref<IUpdateHandleActivity> element, HandleActivityMode mode) {
    _handleActivity = element;
    _useHandleActivity = true;
    _handActivityMode = mode;
    // Callbacks already registered hold copies of the source and must be refreshed; later ones
    // copy it as they register.
    if (PersistentUpdateService* service = _service) service->SourceChanged(*this);
}

}  // namespace fernwick
