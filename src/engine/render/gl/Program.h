#pragma once

#include <unordered_map>

#include "engine/render/gl/Context.h"
#include "engine/render/lighting/DrawLighting.h"
#include "engine/render/material/Shader.h"

namespace engine::gl {

inline constexpr int InstanceMatrixLocation = 8;
inline constexpr int InstanceColorLocation = 14;
inline constexpr int InstanceDataLocation = 15;

/// Where a draw's uniforms come from, in order of precedence. The block may be null.
struct PropertySources {
    const PropertyBlock* block;
    const PropertyBlock* material;
    const PropertyBlock* globals;

    const PropertyBlock::Value* Find(PropertyId id) const;
};

/// The programs that the device holds now, in all its contexts.
int ProgramsAlive();

/// One variant of a shader, compiled. It remembers its uniforms' values, and sends only those that change.
class Program final : public Resource {
public:
    enum class SamplerType { Flat, Array, Cube, Words };
    struct Sampler {
        PropertyId id;
        SamplerType type;
    };

    /// A variant that does not compile logs the compiler's messages, and draws flat magenta.
    Program(const Shader& shader, KeywordMask keywords);
    ~Program() override;

    void Use() const;
    /// A sampler's texture unit is its place in this list.
    std::span<const Sampler> Samplers() const { return _samplers; }

    /// These need the program to be in use.
    void SetProperties(const PropertySources& sources);
    void SetTransform(const Mat4& objectToWorld) const;
    void SetLighting(const DrawLighting& lighting) const;

private:
    struct Uniform {
        PropertyId id;
        int location = -1;
        unsigned type = 0;
        int count = 1;
        Vec4 whenAbsent;
        Vec4 sent;
    };

    void FindUniforms();
    static void Send(Uniform& uniform, const PropertyBlock::Value* value);

    unsigned _name = 0;
    std::vector<Uniform> _uniforms;
    std::vector<Sampler> _samplers;
    std::array<uint64_t, 3> _sentVersions{};
    int _objectToWorld = -1;
    int _ambience = -1;
    int _lightCounts = -1;
    int _plainLights = -1;
    int _shapedLights = -1;
};

/// The variants of one shader that have been asked for.
class DeviceShader final : public Resource {
public:
    static DeviceShader& Of(const Shader& shader);

    Program& Variant(const Shader& shader, KeywordMask keywords);
    size_t VariantCount() const { return _variants.size(); }

    /// The keywords that the engine sets for a draw.
    KeywordMask instanced = 0;
    KeywordMask pixelLights = 0;
    KeywordMask pixelShapedLights = 0;
    KeywordMask gpuSkinning = 0;

private:
    std::unordered_map<KeywordMask, Program> _variants;
};

/// Links a program from the text of a variant, its keywords' lines first, as each variant is linked but on the calling
/// thread: zero if it does not link. Tells whether the driver compiled the text now rather than finding it in its
/// cache.
unsigned LinkHere(std::string_view text, bool& compiledNow);
/// Points each sampler of the program that is in use at the unit of its place among them, as a `Program` does.
void PointSamplersAtUnits(unsigned program);

}  // namespace engine::gl
