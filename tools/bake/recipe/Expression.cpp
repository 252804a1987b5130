/*
 * Computes the small formulas that recipes hold in strings, while parsing them and without
 * building a tree. The parser eats its text from the front: operators ask for operands, operands
 * for atoms, and an atom may be a bracketed formula, a call or a variable, which is evaluated in
 * turn. Everything is done on three components at once, so numbers and vectors share one table of
 * functions and one of operators. Faults are reported through the value that the text came from.
 */
#include "bake/recipe/Expression.h"

#include <charconv>

#include "engine/base/Hash.h"

namespace bake {
namespace {

// `apply` has three parameters whatever the function takes, so one pointer type fits all;
// `arguments` is how many a recipe must write.
struct Function {
    std::string_view name;
    size_t arguments;
    float (*apply)(float, float, float);
};

// Angles are in degrees. Both branches of "if" are worked out before one is picked, so an unknown
// name in either fails, yet if(n > 0, 1 / n, 0) gives 0 for n = 0: only the final result must be
// finite.
constexpr Function Functions[] = {
    {"sin", 1, [](float a, float, float) { return std::sin(a * DegToRad); }},
    {"cos", 1, [](float a, float, float) { return std::cos(a * DegToRad); }},
    {"sqrt", 1, [](float a, float, float) { return std::sqrt(a); }},
    {"abs", 1, [](float a, float, float) { return Abs(a); }},
    {"floor", 1, [](float a, float, float) { return std::floor(a); }},
    {"pow", 2, [](float a, float b, float) { return std::pow(a, b); }},
    {"min", 2, [](float a, float b, float) { return Min(a, b); }},
    {"max", 2, [](float a, float b, float) { return Max(a, b); }},
    {"mix", 3, [](float a, float b, float t) { return LerpUnclamped(a, b, t); }},
    {"if", 3, [](float condition, float a, float b) { return condition != 0 ? a : b; }},
};

struct Operator {
    std::string_view sign;
    int binding;  ///< Higher binds tighter.
    float (*apply)(float, float, float);
};

// The first sign that fits is taken, so "<=" and ">=" must stand before "<" and ">", or their "="
// would be left over. "%" takes the sign of the divisor: -1 % 3 is -1 - 3 * -1 = 2.
constexpr Operator Operators[] = {
    {"||", 1, [](float a, float b, float) { return float(a != 0 || b != 0); }},
    {"&&", 2, [](float a, float b, float) { return float(a != 0 && b != 0); }},
    {"==", 3, [](float a, float b, float) { return float(a == b); }},
    {"!=", 3, [](float a, float b, float) { return float(a != b); }},
    {"<=", 3, [](float a, float b, float) { return float(a <= b); }},
    {">=", 3, [](float a, float b, float) { return float(a >= b); }},
    {"<", 3, [](float a, float b, float) { return float(a < b); }},
    {">", 3, [](float a, float b, float) { return float(a > b); }},
    {"+", 4, [](float a, float b, float) { return a + b; }},
    {"-", 4, [](float a, float b, float) { return a - b; }},
    {"*", 5, [](float a, float b, float) { return a * b; }},
    {"/", 5, [](float a, float b, float) { return a / b; }},
    {"%", 5, [](float a, float b, float) { return a - b * std::floor(a / b); }},
};

Quantity Apply(float (*function)(float, float, float), std::vector<Quantity> arguments) {
    arguments.resize(3);
    // The result is as long as the longest argument; a plain number already fills all three
    // components, so it needs no widening.
    Quantity result{{}, std::ranges::max(arguments, {}, &Quantity::size).size};
    for (int i = 0; i < 3; ++i) {
        result.value[i] = function(arguments[0].value[i], arguments[1].value[i], arguments[2].value[i]);
    }
    // A pair has no z. What the function made of it is dropped, as a division by it could fail the
    // finite check in Run().
    if (result.size == 2) result.value.z = 0;
    return result;
}

Quantity ToVector(const std::vector<Quantity>& components, const Value& origin) {
    if (components.size() != 2 && components.size() != 3) origin.Fail("a vector has two or three numbers");
    Quantity vector{{}, int(components.size())};
    for (int i = 0; i < vector.size; ++i) {
        if (components[i].size != 1) origin.Fail("a vector is made of plain numbers");
        vector.value[i] = components[i].value.x;
    }
    return vector;
}

// Holds views and a reference, so the text and the origin must outlive it. Run() uses up the text
// and works once.
class Parser {
public:
    Parser(std::string_view text, const Value& origin) : _text(text), _rest(text), _origin(origin) {}

    Quantity Run() {
        const Quantity result = Operation(0);
        SkipSpaces();
        if (!_rest.empty()) Fail(fmt::format("unexpected \"{}\"", _rest));
        if (!IsFinite(result.value)) Fail("no finite result");
        return result;
    }

private:
    [[noreturn]] void Fail(std::string_view reason) const { _origin.Fail(fmt::format("{} in \"{}\"", reason, _text)); }
    void SkipSpaces() { _rest.remove_prefix(Min(_rest.find_first_not_of(' '), _rest.size())); }

    bool Take(std::string_view token) {
        SkipSpaces();
        // Spaces stay skipped even if the token isn't there, so callers can try one token after
        // another.
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    Quantity Operation(int outerBinding) {
        for (Quantity left = Operand();;) {
            // Take() removes the sign as part of the search. The binding is tested first, so a
            // sign that binds too loosely stays for the outer call.
            const auto next = std::ranges::find_if(
                Operators, [&](const Operator& op) { return op.binding > outerBinding && Take(op.sign); });
            if (next == std::end(Operators)) return left;
            // The right side takes only tighter operators, so equal ones group from the left: 8 -
            // 3 - 2 is (8 - 3) - 2 = 3, while 2 + 3 * 4 reads 3 * 4 first and gives 14.
            left = Apply(next->apply, {left, Operation(next->binding)});
        }
    }

    Quantity Operand() {
        if (Take("-")) return Apply([](float a, float, float) { return -a; }, {Operand()});
        if (Take("!")) return Apply([](float a, float, float) { return float(a == 0); }, {Operand()});
        // The component is picked before an outer sign applies, so -v.x is -(v.x). It fills all
        // three components again, like any number.
        const Quantity atom = Atom();
        if (Take(".x")) return {Vec3(atom.value.x)};
        if (Take(".y")) return {Vec3(atom.value.y)};
        if (Take(".z")) return {Vec3(atom.value.z)};
        return atom;
    }

    Quantity Atom() {
        if (Take("[")) return ToVector(List("]"), _origin);
        if (Take("(")) {
            const Quantity inner = Operation(0);
            if (!Take(")")) Fail("a missing )");
            return inner;
        }
        Take("$");
        const auto isInName = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
        const std::string_view name(_rest.begin(), std::ranges::find_if_not(_rest, isInName));
        // A name can't start with a digit. An empty one may be a number such as ".5"; if not,
        // Literal() reports it.
        if (name.empty() || std::isdigit(name[0])) return Literal();

        _rest.remove_prefix(name.size());
        if (Take("(")) return Call(name, List(")"));
        const Value* variable = _origin.Variables().Find(name);
        if (!variable) Fail(fmt::format("no variable \"{}\"", name));
        // The variable is computed in its own scope and with its own seed, so a rand() inside it
        // gives the same number at each use.
        return Evaluate(*variable);
    }

    Quantity Literal() {
        float number = 0;
        const auto [end, error] = std::from_chars(_rest.begin(), _rest.end(), number);
        if (error != std::errc()) Fail("a number is missing");
        _rest = {end, _rest.end()};
        return {Vec3(number)};
    }

    std::vector<Quantity> List(std::string_view closer) {
        // At least one item is needed: "[]" and "f()" fail for want of a number.
        std::vector<Quantity> items{Operation(0)};
        while (Take(",")) items.push_back(Operation(0));
        if (!Take(closer)) Fail(fmt::format("a missing {}", closer));
        return items;
    }

    Quantity Call(std::string_view name, std::vector<Quantity> arguments) const {
        if (name == "rand" && arguments.size() == 2) {
            // The draw depends on the place and the copy alone, so it is the same at every detail level.
            const uint32_t place = Crc32(_origin.Raw().Path()) + uint32_t(_rest.size());
            // The length of the remaining text tells several draws in one string apart, so editing
            // what follows a rand() changes its number. The top 24 bits over 2^24 fit a float
            // exactly and stay below 1, so the upper limit is not reached by the factor. All
            // components share one draw.
            arguments.push_back({Vec3(float(MixBits(MixBits(place) ^ _origin.Variables().Seed()) >> 8) / (1 << 24))});
            name = "mix";
        }
        const auto function = std::ranges::find(Functions, name, &Function::name);
        if (function == std::end(Functions) || function->arguments != arguments.size()) {
            Fail(fmt::format("no function {} of {} arguments", name, arguments.size()));
        }
        return Apply(function->apply, std::move(arguments));
    }

    std::string_view _text, _rest;
    const Value& _origin;
};

}  // namespace

Quantity Evaluate(const Value& value) {
    if (value.IsText()) return Evaluate(value.Text(), value);
    if (value.Raw().IsBool()) return {Vec3(value.Raw().Bool())};
    if (!value.IsList()) return {Vec3(float(value.Raw().Number()))};
    std::vector<Quantity> components;
    for (const Value& item : value.Items()) components.push_back(Evaluate(item));
    return ToVector(components, value);
}

Quantity Evaluate(std::string_view expression, const Value& origin) { return Parser(expression, origin).Run(); }

}  // namespace bake
