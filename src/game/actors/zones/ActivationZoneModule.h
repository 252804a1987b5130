#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// Keeps some of an actor's modules off except while the actor is inside an activation zone.
class ActivationZoneModule final : public ActorModule {
public:
    static void Describe(Schema<ActivationZoneModule>& schema);

    /// Empty and destroyed entries are skipped.
    void SetModulesEnabled(bool isEnabled);

private:
    void InitializeModule() override { SetModulesEnabled(false); }

    std::vector<Ref<ActorModule>> _modulesToActivate;
};

}  // namespace fernwick
