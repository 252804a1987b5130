/*
 * Reads, copies and writes objects by their described fields, and finds those descriptions by type
 * or name. Classes enter the registry through Types::Register, which stores only the function that
 * describes them; the description is built when a lookup first calls it. Read, Copy and Write go
 * through the fields' operations, while Inherit puts a base's fields and steps into the derived
 * description.
 */
#include "engine/assets/TypeInfo.h"

#include <typeindex>

#include "engine/assets/ReferenceScope.h"
#include "engine/base/TypeName.h"

namespace engine {
namespace {

using Describer = const TypeInfo& (*)();

struct Registry {
    std::unordered_map<std::type_index, Describer> byType;
    // Several classes may share a short name. They are all kept, so that Find can see that the
    // name is ambiguous.
    std::multimap<std::string, Describer, std::less<>> byName;
};

// A static inside the function is ready at its first use, which matters because classes register
// while other static variables are still being initialised.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string SettingNames(const TypeInfo& type) {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : type.fields) names.push_back(field.name);
    return names.empty() ? "it has none" : fmt::format("it has {}", fmt::join(names, ", "));
}

}  // namespace

Object* CloneMap::CopyOf(Object* original) const {
    const auto found = _copies.find(original);
    return found != _copies.end() ? found->second : original;
}

const std::string& TypeInfo::Name() const { return TypeName(*type); }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &FieldInfo::name);
    return found != fields.end() ? &*found : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    const auto found = std::ranges::find(methods, name, &MethodInfo::name);
    return found != methods.end() ? &*found : nullptr;
}

void TypeInfo::Read(const Data& data, void* instance, std::string_view ignored) const {
    for (const auto& [key, value] : data.Members()) {
        if (const FieldInfo* field = FindField(key)) {
            // An explicit null counts as left out, and the member keeps the value it has.
            if (!value.IsNull()) field->operations->read(value, field->In(instance));
        } else if (key != ignored) {
            value.Fail(fmt::format("{} has no setting \"{}\"; {}", Name(), key, SettingNames(*this)));
        }
    }
    // A partial prefab may lack settings that others will add, so neither the required ones nor
    // the closing steps can be judged yet. Misspelt names have been refused by now all the same.
    if (ReferenceScope::Current() && ReferenceScope::Current()->IsPartial()) return;

    for (const FieldInfo& field : fields) {
        if (field.required && !data.Has(field.name)) data[field.name].Fail(Name() + " needs this setting");
    }
    try {
        for (const auto& step : afterRead) step(instance);
    } catch (const std::invalid_argument& objection) {
        // Only this exception type becomes a complaint about the content; others pass through
        // unchanged.
        data.Fail(objection.what());
    }
}

void TypeInfo::Copy(const void* from, void* to, const CloneMap& clones) const {
    for (const FieldInfo& field : fields)
        field.operations->copy(field.In(const_cast<void*>(from)), field.In(to), clones);
    // The steps run again on the copy, after its fields are in, so that what they derive belongs
    // to the copy.
    for (const auto& step : afterRead) step(to);
}

Data TypeInfo::Write(const void* instance, const void* plain) const {
    Data record = Data::Object();
    for (const FieldInfo& field : fields) {
        if (!field.operations->write)
            throw std::logic_error(fmt::format("{}'s setting \"{}\" cannot be written", Name(), field.name));
        const void* otherwise = field.In(plain);
        Data value = field.operations->write(field.In(instance), otherwise);
        // Both sides are written against the same plain value and compared as text. A nested
        // record without required settings gives {} on both sides when nothing differs, and is
        // left out; one changed setting gives {"x":2} against {}, and is kept.
        if (field.required || value.ToString() != field.operations->write(otherwise, otherwise).ToString())
            record.Set(field.name, std::move(value));
    }
    return record;
}

void TypeInfo::Inherit(const TypeInfo& base, ptrdiff_t offset) {
    bases.push_back(&base);
    // Overwrites any order set so far, which is why Extends has to come before ExecutionOrder.
    executionOrder = base.executionOrder;
    // Methods receive the Object and cast it themselves, so unlike fields and steps they need no
    // offset.
    methods.insert(methods.end(), base.methods.begin(), base.methods.end());
    // A field at 8 in a base that starts at 16 in the derived class ends up at 24.
    for (const FieldInfo& field : base.fields) fields.emplace_back(field).offset += offset;
    for (const auto& step : base.afterRead) {
        afterRead.push_back([step, offset](void* instance) { step(static_cast<char*>(instance) + offset); });
    }
}

bool Types::Register(const std::type_info& type, Describer describe) {
    TheRegistry().byType.emplace(type, describe);
    TheRegistry().byName.emplace(TypeName(type), describe);
    // Without this check a class whose two names are equal would be entered twice under one name,
    // and Find would take it for ambiguous.
    if (FullTypeName(type) != TypeName(type)) TheRegistry().byName.emplace(FullTypeName(type), describe);
    return true;
}

const TypeInfo* Types::Find(const std::type_info& type) {
    const auto found = TheRegistry().byType.find(type);
    return found != TheRegistry().byType.end() ? &found->second() : nullptr;
}

const TypeInfo* Types::Find(std::string_view name) {
    const auto [first, last] = TheRegistry().byName.equal_range(name);
    // Null means either unknown or ambiguous; Named looks again to tell the two apart.
    return std::distance(first, last) == 1 ? &first->second() : nullptr;
}

const TypeInfo& Types::Named(std::string_view name, const Data& place) {
    const TypeInfo* type = Find(name);
    // `create` is set only for Objects that can be constructed by default.
    if (type && type->create) return *type;
    if (type) place.Fail(fmt::format("\"{}\" is only a base class", name));
    if (TheRegistry().byName.contains(name)) place.Fail(fmt::format("several classes are named \"{}\"", name));
    place.Fail(fmt::format("unknown type \"{}\"", name));
}

std::vector<const TypeInfo*> Types::All() {
    std::vector<const TypeInfo*> types;
    for (const auto& [type, describe] : TheRegistry().byType) types.push_back(&describe());
    // A hash map has no dependable order, so the types are sorted by name, and by full name where
    // two are alike.
    std::ranges::sort(types, {},
                      [](const TypeInfo* info) { return std::tie(info->Name(), FullTypeName(*info->type)); });
    return types;
}

}  // namespace engine
