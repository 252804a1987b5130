#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// The place of an actor's sounds among its modules; it has nothing to start.
class AudioModule final : public ActorModule {
public:
    static void Describe(Schema<AudioModule>& schema);

    void InitializeModule() override {}
};

}  // namespace fernwick
