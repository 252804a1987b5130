#pragma once

#include "game/core/Game.h"

namespace fernwick {

class InstancedWorldspacePaintable;

/// Picks which of the stain pictures a toilet's bowl shows.
class ToiletDirt final : public Component {
public:
    static void Describe(Schema<ToiletDirt>& schema);

private:
    void Start() override;

    int _textureIndex = 0;
    Ref<InstancedWorldspacePaintable> _paintable;
};

}  // namespace fernwick
