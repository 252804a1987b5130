/*
 * Resolves a tag class from its name in content and matches components against it. `FromData`
 * rejects names that are unknown or not tags, and `Matches` climbs the component's registered base
 * types.
 */
#include "game/core/tags/ITag.h"

namespace fernwick {
namespace {

bool IsTag(const TypeInfo& type) {
    if (!type.create) return false;
    // The type is tested on a temporary instance, so its constructor runs here, outside any scene.
    const std::unique_ptr<Object> sample(type.create());
    return dynamic_cast<const ITag*>(sample.get()) != nullptr;
}

bool Extends(const TypeInfo& type, const TypeInfo* base) {
    return &type == base || std::ranges::any_of(type.bases, [&](const TypeInfo* next) { return Extends(*next, base); });
}

}  // namespace

TypeReference TypeReference::FromData(const Data& name) {
    const TypeInfo* type = Types::Find(name.String());
    if (!type) name.Fail(fmt::format("unknown type \"{}\"", name.String()));
    // Any other class would find nothing to mark, and say nothing of it.
    if (!IsTag(*type)) name.Fail(fmt::format("{} is not a tag", name.String()));
    return {type};
}

bool TypeReference::Matches(const Component& component) const {
    // A component without type information matches nothing.
    return component.Type() && Extends(*component.Type(), type);
}

}  // namespace fernwick
