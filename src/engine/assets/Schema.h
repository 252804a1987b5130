#pragma once

#include <bit>

#include "engine/assets/Assets.h"
#include "engine/assets/Codec.h"
#include "engine/assets/ReferenceCodec.h"
#include "engine/assets/TypeInfo.h"

namespace engine {

template <class T>
concept Described = requires(Schema<T>& schema) {
    T::Describe(schema);
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {
template <class T>
constexpr Data (*WriterOf())(const void*, const void*) {
    if constexpr (Writable<T>) {
        return [](const void* value, const void* plain) {
            if constexpr (requires(const T& record) { Codec<T>::Write(record, record); }) {
                return Codec<T>::Write(*static_cast<const T*>(value), *static_cast<const T*>(plain));
            } else {
                return Codec<T>::Write(*static_cast<const T*>(value));
            }
        };
    } else {
        return nullptr;
    }
}

template <class T>
inline constexpr ValueOperations OperationsOf{
    &typeid(T), [](const Data& data, void* value) { Codec<T>::Read(data, *static_cast<T*>(value)); },
    [](const void* from, void* to, const CloneMap& clones) {
        CopyValue(*static_cast<const T*>(from), *static_cast<T*>(to), clones);
    },
    WriterOf<T>()};
}  // namespace detail

/// What a class's `static void Describe(Schema<T>&)` fills in. Any call on it also makes a class derived from
/// `Object` known to content by its name. All names must be literals.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : _info(info) {}

    /// A setting that keeps the member's default when content leaves it out.
    template <class Value, class Owner>
    Schema& Field(std::string_view name, Value Owner::*member) {
        _info.fields.push_back({name, OffsetOf(member), &detail::OperationsOf<Value>, false});
        return Self();
    }

    /// A setting that content must give.
    template <class Value, class Owner>
    Schema& Required(std::string_view name, Value Owner::*member) {
        _info.fields.push_back({name, OffsetOf(member), &detail::OperationsOf<Value>, true});
        return Self();
    }

    /// Takes over the settings, methods and execution order of a base class. Call it first.
    template <class Base>
    Schema& Extends() {
        _info.Inherit(TypeOf<Base>(), OffsetOf(std::bit_cast<char Base::*>(ptrdiff_t{0})));
        return Self();
    }

    /// Lets events in content and in animation clips call a method.
    template <class Result, class Owner>
    Schema& Method(std::string_view name, Result (Owner::*method)()) {
        _info.methods.push_back({name, nullptr,
                                 [method](const Data&) -> MethodInfo::Call {
                                     return [method](Object& self, const void*) { (static_cast<T&>(self).*method)(); };
                                 },
                                 [method](Object& self, const Data&) { (static_cast<T&>(self).*method)(); }});
        return Self();
    }
    template <class Result, class Owner, class Parameter>
    Schema& Method(std::string_view name, Result (Owner::*method)(Parameter)) {
        using Value = std::remove_cvref_t<Parameter>;
        const auto bind = [method](const Data& data) -> MethodInfo::Call {
            const auto fixed = data.IsNull() ? std::nullopt : std::optional(data.As<Value>());
            return [method, fixed](Object& self, const void* argument) {
                (static_cast<T&>(self).*method)(fixed ? *fixed : *static_cast<const Value*>(argument));
            };
        };
        const auto invoke = [method](Object& self, const Data& data) {
            (static_cast<T&>(self).*method)(data.As<Value>());
        };
        _info.methods.push_back({name, &typeid(Value), bind, invoke});
        return Self();
    }

    /// A method that takes an object: an event hands it over, or "with" names it by its path.
    template <class Result, class Owner, class Target>
    requires std::is_base_of_v<Object, Target> Schema& Method(std::string_view name, Result (Owner::*method)(Target&)) {
        const auto bind = [method](const Data& data) -> MethodInfo::Call {
            const Ref<Target> fixed = data.IsNull() ? nullptr : data.As<Ref<Target>>();
            return [method, fixed](Object& self, const void* argument) {
                if (fixed) return static_cast<void>((static_cast<T&>(self).*method)(*fixed));
                if (argument) (static_cast<T&>(self).*method)(*static_cast<Target*>(const_cast<void*>(argument)));
            };
        };
        const auto invoke = [method](Object& self, const Data& data) {
            if (const Ref<Target> target = data.As<Ref<Target>>()) (static_cast<T&>(self).*method)(*target);
        };
        _info.methods.push_back({name, &typeid(Target), bind, invoke});
        return Self();
    }
    /// The same for one that takes an object or none.
    template <class Result, class Owner, class Target>
    requires std::is_base_of_v<Object, Target> Schema& Method(std::string_view name, Result (Owner::*method)(Target*)) {
        const auto bind = [method](const Data& data) -> MethodInfo::Call {
            const bool isFixed = !data.IsNull();
            const Ref<Target> fixed = isFixed ? data.As<Ref<Target>>() : nullptr;
            return [method, isFixed, fixed](Object& self, const void* argument) {
                Target* target = isFixed ? fixed.Get() : *static_cast<Target* const*>(argument);
                (static_cast<T&>(self).*method)(target);
            };
        };
        const auto invoke = [method](Object& self, const Data& data) {
            (static_cast<T&>(self).*method)(data.As<Ref<Target>>().Get());
        };
        _info.methods.push_back({name, &typeid(Target*), bind, invoke});
        return Self();
    }

    /// Runs once the settings are in. To refuse them, throw `std::invalid_argument` with the reason.
    template <class Owner>
    Schema& AfterRead(void (Owner::*step)()) {
        _info.afterRead.push_back([step](void* instance) { (static_cast<T*>(instance)->*step)(); });
        return Self();
    }

    /// Components with a lower order wake and update first. The default is 0.
    Schema& ExecutionOrder(int order) {
        _info.executionOrder = order;
        return Self();
    }

    /// For a class that only has to be known by name.
    Schema& NoSettings() { return Self(); }

private:
    /// In the ABI that we build for, a pointer to a data member is its offset.
    template <class Value, class Owner>
    static ptrdiff_t OffsetOf(Value Owner::*member) {
        return std::bit_cast<ptrdiff_t>(static_cast<Value T::*>(member));
    }

    Schema& Self() {
        // Naming the variable is what makes the compiler emit it, and its initialiser runs before main.
        if constexpr (std::is_base_of_v<Object, T> && Described<T>) static_cast<void>(Registered);
        return *this;
    }

    static inline const bool Registered = Types::Register(typeid(T), &TypeOf<T>);

    TypeInfo& _info;
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo described = [] {
        TypeInfo info{&typeid(T)};
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
            info.create = []() -> Object* { return new T(); };
        }
        Schema<T> schema(info);
        T::Describe(schema);
        return info;
    }();
    return described;
}

/// An object with the settings that `Describe` names. A `FromData`, if there is one, comes first, and may pass what
/// it does not handle itself to `TypeOf<T>().Read`.
template <Described T>
struct Codec<T> {
    static void Read(const Data& data, T& value) {
        if constexpr (requires { value = T::FromData(data); }) {
            value = T::FromData(data);
        } else {
            TypeOf<T>().Read(data, &value);
        }
    }
    static void Copy(const T& from, T& to, const CloneMap& clones) {
        if constexpr (requires { to = T::FromData(Data()); }) to = from;
        TypeOf<T>().Copy(&from, &to, clones);
    }
    /// Leaves out what `plain` holds too, as people write it: read into `plain`, it makes `value` again. Only for a
    /// record that `Describe` reads whole, without a `FromData`.
    static Data Write(const T& value, const T& plain = T()) requires(std::is_default_constructible_v<T> &&
                                                                     !std::is_base_of_v<Object, T> &&
                                                                     !requires { T::FromData(Data()); }) {
        return TypeOf<T>().Write(&value, &plain);
    }
};

}  // namespace engine
