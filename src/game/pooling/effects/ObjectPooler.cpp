/*
 * Collects the pools found below this object and reports a type that has none.
 */
#include "game/pooling/effects/ObjectPooler.h"

namespace fernwick {

void ObjectPooler::Describe(Schema<ObjectPooler>& schema) {
    schema.Field("objectPoolers", &ObjectPooler::_objectPoolers);
}

void ObjectPooler::OnHierarchyUnpack() { _objectPoolers = GetComponentsInChildren<IObjectPooler>(); }

const std::vector<Ref<IObjectPooler>>& ObjectPooler::Pools() {
    // A lookup may come before the unpack hook has run, so an empty list is filled on demand.
    if (_objectPoolers.empty()) OnHierarchyUnpack();
    return _objectPoolers;
}

void ObjectPooler::ThrowMissing(ObjectPoolType poolType) {
    throw std::out_of_range(fmt::format("[ObjectPooler] There is no such pool of type {}", EnumName(poolType)));
}

}  // namespace fernwick
