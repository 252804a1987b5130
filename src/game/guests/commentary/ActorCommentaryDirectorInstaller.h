/*
 * Declares an installer that keeps a reference to an ActorCommentaryDirector and overrides
 * InstallBindings; the director is only forward-declared.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorCommentaryDirector;

class ActorCommentaryDirectorInstaller final : public Installer {
public:
    static void Describe(Schema<ActorCommentaryDirectorInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ActorCommentaryDirector> _director;
};

}  // namespace fernwick
