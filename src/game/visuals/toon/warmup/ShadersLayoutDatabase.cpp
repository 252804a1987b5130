/*
 * Lists the stored fields of vertex attributes and of the warmup database, and hashes attributes
 * and whole layouts. The hashes go with the equality in the header: whatever compares equal must
 * hash alike, so a field added to an attribute belongs in its hash, its schema and both descriptor
 * conversions.
 */
#include "game/visuals/toon/warmup/ShadersLayoutDatabase.h"

#include "engine/assets/Schema.h"
#include "engine/base/Hash.h"

namespace fernwick {

void SerializableVertexAttribute::Describe(Schema<SerializableVertexAttribute>& schema) {
    schema.Field("attribute", &SerializableVertexAttribute::attribute)
        .Field("format", &SerializableVertexAttribute::format)
        .Field("dimension", &SerializableVertexAttribute::dimension)
        .Field("stream", &SerializableVertexAttribute::stream);
}

SerializableVertexAttribute SerializableVertexAttribute::From(const VertexAttributeDescriptor& descriptor) {
    // The values go in by position, in the same order that ToDescriptor hands them back.
    return {descriptor.attribute, descriptor.format, descriptor.dimension, descriptor.stream};
}

uint32_t SerializableVertexAttribute::GetHashCode() const {
    uint64_t hash = 0;
    for (const int value : {static_cast<int>(attribute), static_cast<int>(format), dimension, stream}) {
        hash = CombineHashes(hash, value);
    }
    // Only the low 32 bits are kept; equal attributes still agree.
    return static_cast<uint32_t>(hash);
}

uint32_t SerializableVertexAttributeArrayComparer::GetHashCode(const Layout* layout) {
    // An absent layout gives 0 and an empty one 17, in keeping with Equals, which tells the two
    // apart.
    if (!layout) return 0;
    uint32_t hash = 17;
    // Multiplying makes the order count: attributes hashing to a and b give 16337 + 31a + b,
    // wrapped to 32 bits.
    for (const SerializableVertexAttribute& attribute : *layout) hash = hash * 31 + attribute.GetHashCode();
    return hash;
}

void ShadersLayoutDatabase::Describe(Schema<ShadersLayoutDatabase>& schema) {
    schema.Field("warmupCachePath", &ShadersLayoutDatabase::warmupCachePath)
        .Field("prewarmVRKeywords", &ShadersLayoutDatabase::prewarmVRKeywords)
        .Field("prewarmLODKeywords", &ShadersLayoutDatabase::prewarmLODKeywords)
        .Field("prewarmFogLinearKeywords", &ShadersLayoutDatabase::prewarmFogLinearKeywords)
        .Field("warmedTemplates", &ShadersLayoutDatabase::warmedTemplates);
}

}  // namespace fernwick
