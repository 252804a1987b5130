/*
 * Turns the attributes set on the component into vertex descriptors, in the order in which they
 * are listed. An empty list gives an empty result, and duplicates are passed on as they are.
 */
#include "game/visuals/batcher/instancing/InstancingAttributesProvider.h"

namespace fernwick {

void InstancingAttributesProvider::Attributes::Describe(Schema<Attributes>& schema) {
    schema.Field("type", &Attributes::type).Field("size", &Attributes::size).Field("format", &Attributes::format);
}

void InstancingAttributesProvider::Describe(Schema<InstancingAttributesProvider>& schema) {
    schema.Field("attributes", &InstancingAttributesProvider::_attributes);
}

std::vector<VertexAttributeDescriptor> InstancingAttributesProvider::GetAttributes() const {
    std::vector<VertexAttributeDescriptor> descriptors;
    for (const Attributes& entry : _attributes) {
        // The engine lists the same five in the same order.
        const int kind = static_cast<int>(VertexAttribute::Color) + static_cast<int>(entry.type);
        // The kind is an offset from the engine's Color: TexCoord1 is 2 here and becomes Color +
        // 2, so reordering either enum would name the wrong attribute.
        descriptors.push_back({static_cast<VertexAttribute>(kind), entry.format, entry.size});
    }
    return descriptors;
}

}  // namespace fernwick
