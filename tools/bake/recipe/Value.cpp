/*
 * Pairs recipe data with the variables in force where it stands, and turns it into numbers,
 * vectors, words or plain data on request. Expressions are computed anew at each call, which is
 * sound because their random draws repeat. A scope's bindings never change: declaring a name makes
 * a new scope that shares the older ones. Fields notes which members were asked for, so that
 * leftovers can be refused at the end.
 */
#include "bake/recipe/Value.h"

#include "bake/recipe/Expression.h"
#include "engine/base/Hash.h"

namespace bake {

// A link in a list that runs from the newest variable to the oldest. Find() stops at the first
// match, so a newer name hides an older one.
struct Scope::Binding {
    std::string name;
    Value value;
    std::shared_ptr<const Binding> previous;
};

Scope Scope::With(std::string name, Value value) const {
    Scope scope = *this;
    scope._last = std::make_shared<const Binding>(Binding{std::move(name), std::move(value), _last});
    return scope;
}

const Value* Scope::Find(std::string_view name) const {
    for (const Binding* binding = _last.get(); binding; binding = binding->previous.get()) {
        if (binding->name == name) return &binding->value;
    }
    return nullptr;
}

Scope Scope::Reseeded(uint32_t salt) const {
    Scope scope = *this;
    // Nested copies build on the seed around them. Variables declared earlier keep the seed of
    // their own scope, so their draws don't change.
    scope._seed = MixBits(_seed * 31 + salt + 1);
    return scope;
}

Value::Value(Data data, Scope scope) : _data(std::move(data)), _scope(std::move(scope)) {
    if (!IsText() || !_data.String().starts_with('$')) return;
    // Takes over the variable's data and scope together. One lookup is enough, as the variable was
    // resolved when it was made. Text such as "$r * 2" matches no name and stays for the
    // expression parser.
    if (const Value* variable = _scope.Find(std::string_view(_data.String()).substr(1))) *this = Value(*variable);
}

std::vector<Value> Value::Items() const {
    if (!IsList()) return IsGiven() ? std::vector{*this} : std::vector<Value>();
    std::vector<Value> items;
    for (const Data& item : _data.Items()) items.emplace_back(item, _scope);
    return items;
}

float Value::Number() const {
    const Quantity quantity = Evaluate(*this);
    if (quantity.size != 1) Fail("expected one number");
    return quantity.value.x;
}

float Value::Positive() const {
    if (Number() <= 0) Fail("must be above zero");
    return Number();
}

float Value::NotNegative(float fallback) const {
    if (Number(fallback) < 0) Fail("must not be negative");
    return Number(fallback);
}

int Value::Whole(int fallback, int min, int max) const {
    // Rounds before the range is checked, so 2.6 counts as 3 and fails if `max` is 2. The fallback
    // must be in range too.
    const int number = RoundToInt(Number(float(fallback)));
    if (number < min || number > max) Fail(fmt::format("must be from {} to {}", min, max));
    return number;
}

Vec2 Value::Pair() const {
    const Quantity quantity = Evaluate(*this);
    // One number is allowed and fills both: 2 gives (2, 2). Triple() does the same with three.
    if (quantity.size == 3) Fail("expected two numbers");
    return Vec2(quantity.value);
}

Vec3 Value::Triple() const {
    const Quantity quantity = Evaluate(*this);
    if (quantity.size == 2) Fail("expected three numbers");
    return quantity.value;
}

std::string Value::Text() const {
    std::string text = _data.String();
    for (size_t open = 0; (open = text.find('{', open)) != text.npos;) {
        const size_t close = text.find('}', open);
        if (close == text.npos) Fail("a { is not closed");
        const std::string inner = text.substr(open + 1, close - open - 1);
        const Value* variable = _scope.Find(inner);
        // A text variable is inserted as it is, anything else as a number: with `i` at 2, "leaf{i
        // + 1}" becomes "leaf3".
        const std::string result =
            variable && variable->IsText() ? variable->Text() : fmt::format("{:g}", Evaluate(inner, *this).value.x);
        text.replace(open, close - open + 1, result);
        // Continues after the inserted text, so braces in it are not expanded again.
        open += result.size();
    }
    return text;
}

int Value::Choice(std::initializer_list<std::string_view> words) const {
    // A missing value picks the first word, which makes it the default.
    const auto found = IsGiven() ? std::ranges::find(words, Text()) : words.begin();
    if (found == words.end()) Fail(fmt::format("expected one of {}", fmt::join(words, ", ")));
    return int(found - words.begin());
}

Data Value::Expanded() const {
    if (IsText()) {
        if (!_data.String().starts_with('=')) return Text();
        const auto [value, size] = Evaluate(std::string_view(_data.String()).substr(1), *this);
        // Whole results become integers: "=4/2" gives 2 and "=3/2" gives 1.5.
        if (size == 1) return value.x == Round(value.x) ? Data(RoundToInt(value.x)) : Data(value.x);
        return size == 2 ? Data::Array({value.x, value.y}) : Data::Array({value.x, value.y, value.z});
    }
    Data result = IsList() ? Data::Array() : IsObject() ? Data::Object() : _data;
    if (IsList()) {
        for (const Value& item : Items()) result.Push(item.Expanded());
    } else if (IsObject()) {
        for (const auto& member : _data.Members()) result.Set(member.key, Member(member.key).Expanded());
    }
    return result;
}

Fields::Fields(Value object) : _object(std::move(object)) {
    if (_object.IsGiven() && !_object.IsObject()) _object.Fail("expected an object");
}

Value Fields::operator[](std::string_view key) {
    if (Has(key)) _read.emplace(key);
    return _object.Member(key);
}

// Call this after the last field has been read, as a member counts as known only once operator[]
// has asked for it.
void Fields::RejectUnread() const {
    for (const auto& [key, value] : _object.Raw().Members()) {
        if (!value.IsNull() && !_read.contains(key)) value.Fail("unknown field, or one that means nothing here");
    }
}

}  // namespace bake
