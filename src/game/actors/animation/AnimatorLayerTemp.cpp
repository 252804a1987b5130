#include "game/actors/animation/AnimatorLayerTemp.h"

#include "engine/base/Hash.h"

namespace fernwick {

void AnimatorStateTemp::Describe(Schema<AnimatorStateTemp>& schema) {
    schema.Required("name", &AnimatorStateTemp::name)
        .Field("hash", &AnimatorStateTemp::hash)
        .Field("duration", &AnimatorStateTemp::duration)
        .Field("isLooping", &AnimatorStateTemp::isLooping)
        .AfterRead(&AnimatorStateTemp::HashName);
}

AnimatorStateTemp::AnimatorStateTemp(std::string name, float duration, bool isLooping)
    : name(std::move(name)), duration(duration), isLooping(isLooping) {
    HashName();
}

void AnimatorStateTemp::HashName() {
    if (hash == 0) hash = NameHash(name);
}

void AnimatorLayerTemp::Describe(Schema<AnimatorLayerTemp>& schema) {
    schema.Required("name", &AnimatorLayerTemp::name)
        .Required("id", &AnimatorLayerTemp::id)
        .Field("states", &AnimatorLayerTemp::states);
}

}  // namespace fernwick
