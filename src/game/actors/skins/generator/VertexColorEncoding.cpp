/*
 * Packs the texture layers, clothing flag and material mask of a sub-mesh into vertex colours, as
 * bytes or as floats. A descriptor starts in Create, gets its layer indices afterwards, and then
 * goes through one of the FromDescriptor functions, which work out the mask from its body part.
 * Decode reverses the byte form only.
 */
#include "game/actors/skins/generator/VertexColorEncoding.h"

namespace fernwick {

void SubmeshDescriptor::Describe(Schema<SubmeshDescriptor>& schema) {
    schema.Field("SubmeshIndex", &SubmeshDescriptor::SubmeshIndex)
        .Field("BodyPart", &SubmeshDescriptor::BodyPart)
        .Field("TextureIndex", &SubmeshDescriptor::TextureIndex)
        .Field("BaseMapIndex", &SubmeshDescriptor::BaseMapIndex)
        .Field("SurfaceMapIndex", &SubmeshDescriptor::SurfaceMapIndex)
        .Field("IsClothing", &SubmeshDescriptor::IsClothing)
        .Field("IsHead", &SubmeshDescriptor::IsHead)
        .Field("FirstVertex", &SubmeshDescriptor::FirstVertex)
        .Field("VertexCount", &SubmeshDescriptor::VertexCount);
}

// Sets only what follows from the body part. The layer indices stay at -1 and the vertex range at
// zero until the caller fills them in, which has to happen before encoding.
SubmeshDescriptor SubmeshDescriptor::Create(int submeshIndex, SkinGenerator::BodyPart bodyPart) {
    SubmeshDescriptor descriptor;
    descriptor.SubmeshIndex = submeshIndex;
    descriptor.BodyPart = bodyPart;
    descriptor.IsClothing = bodyPart == SkinGenerator::BodyPart::BodyClothing;
    descriptor.IsHead = bodyPart == SkinGenerator::BodyPart::HeadSkin;
    return descriptor;
}

namespace VertexColorEncoding {

Color32 Encode(int baseIndex, int surfaceIndex, bool isClothing, int mask) {
    // Only the low 8 bits survive: layer 300 is stored as 44, and an unset -1 as 255.
    return {static_cast<uint8_t>(baseIndex & 0xFF), static_cast<uint8_t>(surfaceIndex & 0xFF),
            static_cast<uint8_t>(isClothing ? 1 : 0), static_cast<uint8_t>(mask)};
}

Vec4 EncodeFloat(int baseIndex, int surfaceIndex, bool isClothing, int mask) {
    // Nothing is cut to 8 bits here, so 300 stays 300 and -1 stays -1.
    return {static_cast<float>(baseIndex), static_cast<float>(surfaceIndex), isClothing ? 1.0f : 0.0f,
            static_cast<float>(mask)};
}

Vec4 EncodeVector4(int baseIndex, int surfaceIndex, bool isClothing, int mask) {
    // Layer 3 becomes 3.5, so a value that interpolation turns into 3.4999 still cuts down to 3.
    // The flag and the mask are shifted as well.
    return EncodeFloat(baseIndex, surfaceIndex, isClothing, mask) + Vec4(0.5f);
}

Color32 EncodeFromDescriptor(const SubmeshDescriptor& d) {
    return Encode(d.BaseMapIndex, d.SurfaceMapIndex, d.IsClothing, GetMaterialMaskForBodyPart(d.BodyPart));
}

Vec4 EncodeFloatFromDescriptor(const SubmeshDescriptor& d) {
    return EncodeFloat(d.BaseMapIndex, d.SurfaceMapIndex, d.IsClothing, GetMaterialMaskForBodyPart(d.BodyPart));
}

// Gives back the stored bytes, not the original indices: 300 returns as 44.
Decoded Decode(Color32 color) { return {color[0], color[1], color[2] != 0, color[3]}; }

int GetMaterialMaskForBodyPart(SkinGenerator::BodyPart part) {
    using SkinGenerator::BodyPart;
    switch (part) {
        case BodyPart::HeadSkin: return MASK_HEAD;
        case BodyPart::Eyes: return MASK_EYE;
        case BodyPart::Hair:
        // Hair and beard share a mask, so the body part can't be told from the mask alone.
        case BodyPart::Beard: return MASK_HAIR;
        case BodyPart::Mouth: return MASK_MOUTH;
        // Takes in both body clothing and body skin, which the separate clothing flag tells apart.
        default: return MASK_OTHER;
    }
}

}  // namespace VertexColorEncoding
}  // namespace fernwick
