/*
 * Works out numbers from recipe data: a bool gives 1 or 0, a number itself, and a string is parsed
 * as a sum of products. Number and TakeFactor share one view of the text and each takes what it
 * has read off the front, so anything left at the end is an error.
 */
#include "bake/clips/Parameters.h"

#include <charconv>

namespace bake::clips {
namespace {

bool Take(std::string_view& text, char symbol) {
    if (!text.starts_with(symbol)) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

float Parameters::Number(const Data& data) const {
    if (data.IsBool()) return data.Bool();
    if (!data.IsString()) return float(data.Number());

    std::string compact = data.String();
    std::erase(compact, ' ');
    std::string_view text = compact;
    float sum = 0;
    do {
        float product = TakeFactor(text, data);
        while (Take(text, '*')) product *= TakeFactor(text, data);
        // A minus is left in the text for TakeFactor to take as a sign: "10-2*3" becomes 10 + (-2
        // * 3) = 4.
        sum += product;
    } while (Take(text, '+') || text.starts_with('-'));
    if (!text.empty()) data.Fail(fmt::format("cannot make sense of \"{}\"", text));
    return sum;
}

Vec3 Parameters::Triple(const Data& data) const {
    if (!data.IsArray()) return Vec3(Number(data));
    if (data.Size() != 3) data.Fail("expected three numbers");
    const std::span<const Data> items = data.Items();
    return {Number(items[0]), Number(items[1]), Number(items[2])};
}

float Parameters::TakeFactor(std::string_view& text, const Data& place) const {
    if (Take(text, '-')) return -TakeFactor(text, place);
    if (Take(text, '$')) {
        // A name runs up to the next operator, so a parameter with *, + or - in its name cannot be
        // reached.
        const std::string_view name = text.substr(0, text.find_first_of("*+-"));
        const auto found = _values.find(name);
        if (found == _values.end()) place.Fail(fmt::format("there is no parameter \"{}\"", name));
        text.remove_prefix(name.size());
        return found->second;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc()) place.Fail("expected a number or a $parameter");
    text.remove_prefix(end - text.begin());
    return value;
}

}  // namespace bake::clips
