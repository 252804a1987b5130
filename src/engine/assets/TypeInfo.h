#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/Data.h"
#include "engine/base/Object.h"

namespace engine {

/// From each object of a cloned tree to its copy.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }
    /// An object outside the tree stands for itself.
    Object* CopyOf(Object* original) const;

private:
    std::unordered_map<const Object*, Object*> _copies;
};

/// What can be done with a setting of some type without knowing the type.
struct ValueOperations {
    const std::type_info* type;
    void (*read)(const Data& data, void* value);
    void (*copy)(const void* from, void* to, const CloneMap& clones);
    /// As it differs from `plain`, where that matters: a record leaves out what it holds in common with it. Null
    /// for a type that has no `Codec<T>::Write`.
    Data (*write)(const void* value, const void* plain);
};

struct FieldInfo {
    std::string_view name;
    ptrdiff_t offset;
    const ValueOperations* operations;
    bool required;

    void* In(void* instance) const { return static_cast<char*>(instance) + offset; }
    const void* In(const void* instance) const { return static_cast<const char*>(instance) + offset; }
};

/// A method that content or an animation clip can call by name.
struct MethodInfo {
    /// `argument` points at a value of the parameter's type; it is unused when there is none or it was fixed.
    using Call = std::function<void(Object& target, const void* argument)>;

    std::string_view name;
    const std::type_info* parameter;  ///< Null when it takes none.
    /// Makes the call, with its argument fixed unless `argument` is null.
    std::function<Call(const Data& argument)> bind;
    /// Calls it at once with the argument read from `argument`, which is unused when it takes none. Nothing is made
    /// for the call, as binding would.
    std::function<void(Object& target, const Data& argument)> invoke;
};

/// What a class's `Describe` has said about it. An `instance` is the address of the class that was described.
struct TypeInfo {
    const std::type_info* type = nullptr;
    std::vector<const TypeInfo*> bases;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(void* instance)>> afterRead;
    int executionOrder = 0;
    Object* (*create)() = nullptr;  ///< Null unless it is an `Object` that can be made by name.

    const std::string& Name() const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// Refuses unknown settings, but for the key `ignored`, which the caller has dealt with.
    void Read(const Data& data, void* instance, std::string_view ignored = {}) const;
    void Copy(const void* from, void* to, const CloneMap& clones) const;
    /// The settings that `Read` reads into `plain` to make `instance` again, in the order `Describe` names them: those
    /// in which the two differ, and the required ones always. Throws `std::logic_error` for one that cannot be written.
    Data Write(const void* instance, const void* plain) const;
    /// Takes over what was said about a base class that starts `offset` bytes in.
    void Inherit(const TypeInfo& base, ptrdiff_t offset);
};

/// Every class derived from `Object` that has a `Describe`.
namespace Types {

bool Register(const std::type_info& type, const TypeInfo& (*describe)());

const TypeInfo* Find(const std::type_info& type);
/// By the bare name of the class, or its full name where two share one. Fails at `place` when there is none.
const TypeInfo& Named(std::string_view name, const Data& place);
/// Null when there is none.
const TypeInfo* Find(std::string_view name);
/// By name.
std::vector<const TypeInfo*> All();

}  // namespace Types
}  // namespace engine
