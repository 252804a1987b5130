/*
 * Declares the installer that offers one PostersLogic, set through its schema, and the income for
 * its posters as services.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/posters/PostersLogic.h"

namespace fernwick {

class PostersLogicInstaller final : public Installer {
public:
    static void Describe(Schema<PostersLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PostersLogic> _postersLogic;
};

}  // namespace fernwick
