#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/assets/Data.h"
#include "engine/base/Math.h"

namespace bake {

using namespace engine;

class Value;

/// The variables in force at one place in a recipe. A variable sees only those before it, so none can be circular.
class Scope {
public:
    Scope With(std::string name, Value value) const;
    const Value* Find(std::string_view name) const;

    /// The same variables, with other random draws.
    Scope Reseeded(uint32_t salt) const;
    uint32_t Seed() const { return _seed; }

private:
    struct Binding;

    std::shared_ptr<const Binding> _last;
    uint32_t _seed = 0;
};

/// A piece of a recipe with the variables that it may use. "$name" stands for a variable's whole value, and any
/// number or vector may be written as an expression in a string.
class Value {
public:
    Value() = default;
    Value(Data data, Scope scope = {});

    const Data& Raw() const { return _data; }
    const Scope& Variables() const { return _scope; }
    bool IsGiven() const { return !_data.IsNull(); }
    bool IsList() const { return _data.IsArray(); }
    bool IsText() const { return _data.IsString(); }
    bool IsObject() const { return _data.IsObject(); }
    bool IsListOfLists() const { return IsList() && _data.Size() > 0 && (*this)[0].IsList(); }
    [[noreturn]] void Fail(std::string_view reason) const { _data.Fail(reason); }

    Value operator[](size_t index) const { return {_data[index], _scope}; }
    Value Member(std::string_view key) const { return {_data[key], _scope}; }

    /// The items of a list. Anything else is a list of one, and nothing is a list of none.
    std::vector<Value> Items() const;

    float Number() const;
    float Number(float fallback) const { return IsGiven() ? Number() : fallback; }
    float Positive() const;
    float Positive(float fallback) const { return IsGiven() ? Positive() : fallback; }
    float NotNegative(float fallback) const;
    int Whole(int fallback, int min, int max) const;
    bool Flag(bool fallback = false) const { return IsGiven() ? Number() != 0 : fallback; }

    /// In these, one number stands for all components.
    Vec2 Pair() const;
    Vec2 Pair(Vec2 fallback) const { return IsGiven() ? Pair() : fallback; }
    Vec3 Triple() const;
    Vec3 Triple(Vec3 fallback) const { return IsGiven() ? Triple() : fallback; }

    /// With each {expression} in it worked out.
    std::string Text() const;
    std::string Text(std::string fallback) const { return IsGiven() ? Text() : fallback; }

    /// Which of the words it is; the first if it is not given.
    int Choice(std::initializer_list<std::string_view> words) const;

    /// Plain data, with variables put in and each string of the form "=expression" worked out.
    Data Expanded() const;

private:
    Data _data;
    Scope _scope;
};

/// Reads an object's members and notes which, so that a misspelt or misplaced one is not passed over in silence.
class Fields {
public:
    explicit Fields(Value object);

    Value operator[](std::string_view key);
    bool Has(std::string_view key) const { return _object.Raw().Has(key); }
    const Value& Object() const { return _object; }

    /// Members that are read from now on see these variables.
    void SetVariables(Scope scope) { _object = Value(_object.Raw(), std::move(scope)); }
    void RejectUnread() const;

private:
    Value _object;
    std::set<std::string, std::less<>> _read;
};

}  // namespace bake
