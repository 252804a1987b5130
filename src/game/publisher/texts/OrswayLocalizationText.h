#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Puts one of the kit's texts into the `Text` on its object. Without such a key the authored text stays.
class OrswayLocalizationText final : public Component {
public:
    enum class TextTransformation { AsIs, ToLower, ToUpper };

    static void Describe(Schema<OrswayLocalizationText>& schema);

    void UpdateText();

private:
    void Start() override { UpdateText(); }

    std::string _key;
    TextTransformation _textTransformation = TextTransformation::AsIs;
};

}  // namespace fernwick
