#pragma once

#include <array>
#include <cstdint>

#include "game/core/Game.h"

namespace fernwick {

// Apart from the ragdoll's body parts, which are bones.
namespace SkinGenerator {
/// The parts that a generated skin is made of.
enum class BodyPart { BodyClothing = 0, BodySkin = 1, HeadSkin = 2, Eyes = 3, Hair = 4, Beard = 5, Mouth = 6 };
}  // namespace SkinGenerator

/// Where one sub-mesh of a generated skin came from, and which texture layers it samples.
struct SubmeshDescriptor {
    static void Describe(Schema<SubmeshDescriptor>& schema);
    static SubmeshDescriptor Create(int submeshIndex, SkinGenerator::BodyPart bodyPart);

    int SubmeshIndex = 0;
    SkinGenerator::BodyPart BodyPart = SkinGenerator::BodyPart::BodyClothing;
    int TextureIndex = -1;
    int BaseMapIndex = -1;
    int SurfaceMapIndex = -1;
    bool IsClothing = false;
    bool IsHead = false;
    int FirstVertex = 0;
    int VertexCount = 0;
};

/// A vertex colour of four bytes.
using Color32 = std::array<uint8_t, 4>;

/// What a generated skin's vertex colours hold for its material: the base and surface layers of the texture arrays
/// (their low 8 bits), whether the vertex is clothing, and which part of the material it takes.
namespace VertexColorEncoding {

constexpr int MASK_HEAD = 0;
constexpr int MASK_OTHER = 1;
constexpr int MASK_HAIR = 2;
constexpr int MASK_EYE = 3;
constexpr int MASK_MOUTH = 4;

struct Decoded {
    int baseIndex = 0;
    int surfaceIndex = 0;
    bool isClothing = false;
    int mask = 0;
};

Color32 Encode(int baseIndex, int surfaceIndex, bool isClothing, int mask);
/// The same numbers as floats, unscaled.
Vec4 EncodeFloat(int baseIndex, int surfaceIndex, bool isClothing, int mask);
/// Half a step up, so that cutting off the fraction of an interpolated value gives back the whole number.
Vec4 EncodeVector4(int baseIndex, int surfaceIndex, bool isClothing, int mask);
Color32 EncodeFromDescriptor(const SubmeshDescriptor& descriptor);
Vec4 EncodeFloatFromDescriptor(const SubmeshDescriptor& descriptor);
Decoded Decode(Color32 color);
int GetMaterialMaskForBodyPart(SkinGenerator::BodyPart part);

}  // namespace VertexColorEncoding

}  // namespace fernwick
