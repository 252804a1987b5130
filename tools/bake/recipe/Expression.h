#pragma once

#include "bake/recipe/Value.h"

namespace bake {

/// A number or a vector. A number fills all three components, so that arithmetic may mix the two.
struct Quantity {
    Vec3 value;
    int size = 1;
};

/// Takes a number, a flag, a list of two or three numbers, or an expression in a string.
Quantity Evaluate(const Value& value);

/// Uses the variables of `origin`, and blames it for a fault.
Quantity Evaluate(std::string_view expression, const Value& origin);

}  // namespace bake
