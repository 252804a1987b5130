#pragma once

#include "engine/scene/Component.h"

namespace fernwick {

/// Puts one of the kit's texts into the `Text` on its object. Without such a key the authored text stays.
class OrswayLocalizationText final : public engine::Component {
public:
    enum class TextTransformation { AsIs, ToLower, ToUpper };

    static void Describe(engine::Schema<OrswayLocalizationText>& schema);

    void UpdateText();

private:
    void Start() override { UpdateText(); }

    std::string _key;
    TextTransformation _textTransformation = TextTransformation::AsIs;
};

}  // namespace fernwick
