#pragma once

#include "game/core/Game.h"

namespace fernwick {

enum class BatchMode {
    Default,             ///< Full precision.
    CompressedAndBaked,  ///< Half floats for normals, tangents and texture coordinates.
};

struct BatcherSettings {
    static constexpr std::string_view Address = "config/batcher_settings";

    static void Describe(Schema<BatcherSettings>& schema) {
        schema.Field("enabled", &BatcherSettings::enabled).Field("batchMode", &BatcherSettings::batchMode);
    }

    bool enabled = true;  ///< While false, every group stays as it is.
    BatchMode batchMode = BatchMode::Default;
};

}  // namespace fernwick
