/*
 * Resolves the colour texts of recipes, which may be variables, palette names or hex codes with a
 * brightness factor. Reading follows variables until it meets a real colour and applies each
 * factor on the way back. Finding a tint walks the same chain, but stops at the first variable
 * that the "tints" list names.
 */
#include "bake/recipe/Palette.h"

#include "bake/recipe/Expression.h"
#include "bake/recipe/RecipeFile.h"

namespace bake {

Palette::Palette(BakeContext& context) : _colors(LoadInput(context, "textures/palette.json")) {}

std::optional<Color> Palette::Find(std::string_view name) const {
    return _colors.Has(name) ? Color::FromHex(_colors[name].String()) : std::nullopt;
}

namespace {

/// From a list, each copy of a repeated shape takes the next.
Value ThisCopys(const Value& list) {
    // Without a copy number the first colour is used. The index wraps, so copy 5 of a list of
    // three takes entry 2. The list must not be empty, which the callers check.
    const Value* copy = list.Variables().Find("i");
    return list[WrapIndex(copy ? RoundToInt(copy->Number()) : 0, int(list.Raw().Size()))];
}

/// "oak" of "oak*0.8".
std::string NameIn(const std::string& text) {
    const std::string name = text.substr(0, Min(text.find('*'), text.find(' ')));
    return name.starts_with('$') ? name.substr(1) : name;
}

}  // namespace

std::vector<Tint> Palette::Tints(const Scope& scope) const {
    const Value* list = scope.Find("tints");
    if (!list) return {};
    std::vector<Tint> tints;
    for (const Value& pair : list->Items()) {
        if (!pair.IsList() || pair.Raw().Size() != 2) pair.Fail("expected a material property and a colour variable");
        // Bound to the caller's scope, not to that of the list, so a colour declared again after
        // "tints" is read with its newer value.
        const Value variable(pair[1].Raw(), scope);
        tints.push_back({int(tints.size()) + 1, pair[0].Text(), Read(variable)});
    }
    return tints;
}

std::optional<Tint> Palette::TintOf(const Value& value) const {
    const std::vector<Tint> tints = Tints(value.Variables());
    if (tints.empty()) return std::nullopt;
    const Value* list = value.Variables().Find("tints");
    // A variable sees only those before it, so the tints are looked for where the colour is used.
    std::function<std::optional<Tint>(const Value&)> follow = [&](const Value& colour) -> std::optional<Tint> {
        if (colour.IsList() && colour.Raw().Size() > 0) return follow(ThisCopys(colour));
        if (!colour.IsText()) return std::nullopt;
        const std::string name = NameIn(colour.Raw().String());
        const Value* variable = colour.Variables().Find(name);
        if (!variable) return std::nullopt;
        // With "lidColor" as "skin*0.96" and "skin" listed, the first step finds no pair for
        // "lidColor", follows it, and then matches "skin". `tints` was built from the same pairs
        // in order, so the index serves both.
        const std::vector<Value> pairs = list->Items();
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i][1].Text() == name) return tints[i];
        }
        return variable->IsText() || variable->IsList() ? follow(*variable) : std::nullopt;
    };
    return follow(value);
}

Color Palette::Read(const Value& value) const {
    if (value.IsList() && value.Raw().Size() > 0) return Read(ThisCopys(value));
    const std::string text = value.Text();
    const size_t star = text.find('*');
    const std::string name = NameIn(text);
    const Value* variable = value.Variables().Find(name);

    // A variable that holds a plain number doesn't hide a palette colour of the same name.
    const bool isColorVariable = variable && (variable->IsText() || variable->IsList());
    const auto color = isColorVariable ? Read(*variable) : name.starts_with('#') ? Color::FromHex(name) : Find(name);
    if (!color) value.Fail(fmt::format("\"{}\" is no colour of textures/palette.json", name));
    // All after the first star is one expression. If "lidColor" is "skin*0.96", then
    // "lidColor*0.5" scales by 0.96 in the inner call and by 0.5 here.
    return star == text.npos ? *color : color->Scaled(Evaluate(text.substr(star + 1), value).value.x);
}

}  // namespace bake
