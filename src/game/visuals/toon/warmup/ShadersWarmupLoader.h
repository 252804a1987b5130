#pragma once

#include "engine/render/material/ShaderVariantCollection.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/Game.h"
#include "game/visuals/toon/warmup/ShadersLayoutDatabase.h"

namespace fernwick {

/// Gets shaders compiled ahead of play, once for each version on a device, whose driver then keeps them.
class ShadersWarmupLoader final : public Component {
public:
    static constexpr std::string_view ShadersWarmVersionKey = "ShadersWarmVersion";

    static void Describe(Schema<ShadersWarmupLoader>& schema);

    /// Compiles the collection, then shows each template to the camera for a frame. A run that is stopped part-way
    /// does not count.
    Routine WarmupProgressively();

private:
    int _shadersVersion = 0;  ///< Raise it to have every device warm up again.
    Ref<Camera> _renderCamera;
    Asset<ShadersLayoutDatabase> _database;
    Asset<ShaderVariantCollection> _shaderVariantCollection;
};

}  // namespace fernwick
