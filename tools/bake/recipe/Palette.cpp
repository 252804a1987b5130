#include "bake/recipe/Palette.h"

#include "bake/recipe/Expression.h"
#include "bake/recipe/RecipeFile.h"

namespace bake {

Palette::Palette(BakeContext& context) : _colors(LoadInput(context, "textures/palette.json")) {}

std::optional<Color> Palette::Find(std::string_view name) const {
    return _colors.Has(name) ? Color::FromHex(_colors[name].String()) : std::nullopt;
}

Color Palette::Read(const Value& value) const {
    if (value.IsList() && value.Raw().Size() > 0) {
        const Value* copy = value.Variables().Find("i");
        return Read(value[WrapIndex(copy ? RoundToInt(copy->Number()) : 0, int(value.Raw().Size()))]);
    }
    const std::string text = value.Text();
    const size_t star = text.find('*');
    const std::string name = text.substr(0, Min(star, text.find(' ')));
    const Value* variable = value.Variables().Find(name.starts_with('$') ? name.substr(1) : name);

    const bool isColorVariable = variable && (variable->IsText() || variable->IsList());
    const auto color = isColorVariable ? Read(*variable) : name.starts_with('#') ? Color::FromHex(name) : Find(name);
    if (!color) value.Fail(fmt::format("\"{}\" is no colour of textures/palette.json", name));
    return star == text.npos ? *color : color->Scaled(Evaluate(text.substr(star + 1), value).value.x);
}

}  // namespace bake
