/*
 * Hands one referenced ActorPooling to the service container, which is where pooled items and
 * scans get theirs filled in.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/registry/ActorPooling.h"

namespace fernwick {

class ActorPoolingInstaller final : public Installer {
public:
    static void Describe(Schema<ActorPoolingInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_pooling); }

    Ref<ActorPooling> _pooling;
};

}  // namespace fernwick
