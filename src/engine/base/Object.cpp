/*
 * Gives each object a table slot and a rising id, and takes the slot back when it expires. Freed
 * slots chain through `nextFree` from `firstFree`, the last freed going out first; slots not yet
 * used are the fallback.
 */
#include "engine/base/Object.h"

#include <stdexcept>

#include "engine/base/Ordinal.h"

namespace engine {
namespace {

constexpr uint32_t MaxObjects = 1 << 20;

uint32_t slotsUsed = 1;
uint32_t firstFree = 0;
int32_t lastId = 0;
int32_t idsBeforeOrdinals = 0;

uint32_t TakeSlot() {
    if (firstFree != 0) return std::exchange(firstFree, detail::objectSlots[firstFree].nextFree);
    if (slotsUsed == MaxObjects) throw std::length_error("Too many live objects");
    return slotsUsed++;
}

}  // namespace

detail::ObjectSlot detail::objectSlots[MaxObjects];
int32_t detail::objectIds[MaxObjects];

Object::Object() : _handle{TakeSlot(), ++lastId} {
    detail::objectSlots[_handle.slot] = {this, _handle.id, 0};
    detail::objectIds[_handle.slot] = _handle.id;
}

Object::~Object() { Expire(); }

int32_t Ordinal(const Object& object) { return object.InstanceId() - idsBeforeOrdinals; }

void StartOrdinals() { idsBeforeOrdinals = lastId; }

void Object::Expire() {
    // The destructor expires too, so an earlier call must not free the slot twice.
    if (!_handle.IsAlive()) return;
    detail::objectSlots[_handle.slot] = {nullptr, 0, std::exchange(firstFree, _handle.slot)};
    detail::objectIds[_handle.slot] = 0;
}

}  // namespace engine
