#include "game/core/tags/ITag.h"

namespace fernwick {
namespace {

bool Extends(const TypeInfo& type, const TypeInfo* base) {
    return &type == base || std::ranges::any_of(type.bases, [&](const TypeInfo* next) { return Extends(*next, base); });
}

}  // namespace

TypeReference TypeReference::FromData(const Data& name) {
    const TypeInfo* type = Types::Find(name.String());
    if (!type) name.Fail(fmt::format("unknown type \"{}\"", name.String()));
    return {type};
}

bool TypeReference::Matches(const Component& component) const {
    return component.Type() && Extends(*component.Type(), type);
}

}  // namespace fernwick
