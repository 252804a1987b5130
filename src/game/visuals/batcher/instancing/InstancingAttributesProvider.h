#pragma once

#include "engine/render/mesh/VertexLayout.h"
#include "game/core/Game.h"

namespace fernwick {

/// Names extra vertex attributes for the tools and materials that want them. The batcher itself does not ask.
class InstancingAttributesProvider final : public Component {
public:
    enum class AttributeType { Color, TexCoord0, TexCoord1, TexCoord2, TexCoord3 };

    struct Attributes {
        static void Describe(Schema<Attributes>& schema);

        AttributeType type = AttributeType::TexCoord0;
        int size = 1;  ///< Components.
        VertexFormat format = VertexFormat::Float32;
    };

    static void Describe(Schema<InstancingAttributesProvider>& schema);

    std::vector<VertexAttributeDescriptor> GetAttributes() const;

private:
    std::vector<Attributes> _attributes;
};

}  // namespace fernwick
