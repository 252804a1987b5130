#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

/// Whatever lies below its object shows, and takes pointers, only inside the object's rectangle.
class RectMask final : public UiElement {
public:
    static void Describe(Schema<RectMask>& schema);
};

}  // namespace engine
