/*
 * Describes how animator layers and their states are read from content, and fills in state hashes.
 * A state gets its hash either from its constructor or after its fields are read.
 */
#include "game/actors/animation/AnimatorLayerTemp.h"

#include "engine/base/Hash.h"

namespace fernwick {

void AnimatorStateTemp::Describe(Schema<AnimatorStateTemp>& schema) {
    schema.Required("name", &AnimatorStateTemp::Name)
        .Field("hash", &AnimatorStateTemp::Hash)
        .Field("duration", &AnimatorStateTemp::Duration)
        .Field("isLooping", &AnimatorStateTemp::IsLooping)
        .AfterRead(&AnimatorStateTemp::HashName);
}

AnimatorStateTemp::AnimatorStateTemp(std::string name, float duration, bool isLooping)
    : Name(std::move(name)), Duration(duration), IsLooping(isLooping) {
    HashName();
}

void AnimatorStateTemp::HashName() {
    // Zero stands for not given, so a hash from content is kept even if it differs from that of
    // the name.
    if (Hash == 0) Hash = NameHash(Name);
}

void AnimatorLayerTemp::Describe(Schema<AnimatorLayerTemp>& schema) {
    schema.Required("name", &AnimatorLayerTemp::Name)
        .Required("id", &AnimatorLayerTemp::ID)
        .Field("states", &AnimatorLayerTemp::States);
}

}  // namespace fernwick
