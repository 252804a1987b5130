#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A lamp whose lit part is one object.
class SimpleLight final : public Component {
public:
    static void Describe(Schema<SimpleLight>& schema);

    void Activate() { _activeObject->SetActive(true); }
    void Deactivate() { _activeObject->SetActive(false); }

private:
    Ref<SceneObject> _activeObject;
};

}  // namespace fernwick
