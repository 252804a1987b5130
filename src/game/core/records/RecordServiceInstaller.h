/*
 * Declares an installer that keeps a reference to a `RecordService` and joins in the binding
 * through its `InstallBindings` override.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/records/RecordService.h"

namespace fernwick {

class RecordServiceInstaller final : public Installer {
public:
    static void Describe(Schema<RecordServiceInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<RecordService> _recordService;
};

}  // namespace fernwick
