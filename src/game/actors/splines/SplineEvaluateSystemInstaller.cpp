/*
 * Builds the evaluator as a component, then binds that very instance so that lookups in the
 * container share it.
 */
#include "game/actors/splines/SplineEvaluateSystemInstaller.h"

namespace fernwick {

void SplineEvaluateSystemInstaller::InstallBindings(Container& services) {
    SceneObject& object = SceneObject::Create("SplineEvaluateSystem", &Owner());
    services.Bind(Ref(object.AddComponent<SplineEvaluateSystem>()));
}

}  // namespace fernwick
