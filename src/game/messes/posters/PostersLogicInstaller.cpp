/*
 * Binds the given PostersLogic together with a new PosterIncome, which asks for that logic when it
 * is injected.
 */
#include "game/messes/posters/PostersLogicInstaller.h"

#include "game/messes/posters/PosterIncome.h"

namespace fernwick {

void PostersLogicInstaller::Describe(Schema<PostersLogicInstaller>& schema) {
    schema.Required("postersLogic", &PostersLogicInstaller::_postersLogic);
}

void PostersLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_postersLogic);
    services.BindNew<PosterIncome>();
}

}  // namespace fernwick
