#pragma once

#include <cstdint>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object;
    int32_t id;
    uint32_t nextFree;
};
/// Never moves, so that a handle is checked with one load. Slot 0 is never handed out.
extern ObjectSlot objectSlots[];
/// The slots' ids again, side by side: a check that an object still lives reads sixteen slots to a cache line rather
/// than four, and the handles that a frame checks, by the thousand, are mostly of objects made together.
extern int32_t objectIds[];
}  // namespace detail

/// Names an object without keeping it alive. `Ref` is its typed form.
struct ObjectHandle {
    uint32_t slot = 0;
    int32_t id = 0;

    /// Null once the object is destroyed.
    Object* Get() const {
        const detail::ObjectSlot& entry = detail::objectSlots[slot];
        return entry.id == id ? entry.object : nullptr;
    }
    /// The same as `Get() != nullptr`, from less memory.
    bool IsAlive() const { return id != 0 && detail::objectIds[slot] == id; }
    bool operator==(const ObjectHandle&) const = default;
};

/// Anything that a `Ref` can point at or that can listen to an `Event`. Made and destroyed on the main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Above zero, never used twice, and greater for younger objects.
    int32_t InstanceId() const { return _handle.id; }
    ObjectHandle Handle() const { return _handle; }

    /// Makes every reference read as missing. For whoever owns the object, to call ahead of its destructor.
    void Expire();

private:
    ObjectHandle _handle;
};

}  // namespace engine
