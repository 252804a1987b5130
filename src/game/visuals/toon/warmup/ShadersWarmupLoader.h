#pragma once

#include "engine/render/material/ShaderVariantCollection.h"
#include "engine/render/pipeline/Camera.h"
#include "game/visuals/toon/warmup/ShadersLayoutDatabase.h"

namespace fernwick {

/// Gets shaders compiled ahead of play, once for each version on a device, whose driver then keeps them.
class ShadersWarmupLoader final : public engine::Component {
public:
    static constexpr std::string_view ShadersWarmVersionKey = "ShadersWarmVersion";

    static void Describe(engine::Schema<ShadersWarmupLoader>& schema);

    /// Compiles the collection, then shows each template to the camera for a frame. A run that is stopped part-way
    /// does not count.
    engine::Routine WarmupProgressively();

private:
    int _shadersVersion = 0;  ///< Raise it to have every device warm up again.
    engine::Ref<engine::Camera> _renderCamera;
    engine::Asset<ShadersLayoutDatabase> _database;
    engine::Asset<engine::ShaderVariantCollection> _shaderVariantCollection;
};

}  // namespace fernwick
