#include "engine/render/gl/Program.h"

#include <atomic>
#include <charconv>
#include <ctime>
#include <span>

#include <epoxy/gl.h>

#include "engine/base/Log.h"

namespace engine::gl {
namespace {

std::atomic<int> programsAlive = 0;

constexpr std::string_view Preamble = R"(#version 300 es
precision highp float;
precision highp int;
precision mediump sampler2DArray;
precision highp usampler2D;
)";

constexpr std::string_view MagentaText = R"(
#ifdef VERTEX
in vec3 a_Position;
uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;
void main() { gl_Position = _ViewProjection * _ObjectToWorld * vec4(a_Position, 1.0); }
#else
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

constexpr const char* AttributeNames[] = {"a_Position", "a_Normal", "a_Tangent", "a_Color", "a_UV0",
                                          "a_UV1",      "a_UV2",    "a_UV3",     "a_UV4",   "a_UV5",
                                          "a_UV6",      "a_UV7",    "a_Weights", "a_Bones"};

template <class Getter>
std::string LogOf(GLuint object, Getter getLog) {
    std::array<char, 4096> text{};
    getLog(object, text.size(), nullptr, text.data());
    return text.data();
}

/// Milliseconds of this thread's own time.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// Whether the driver compiled the stage's text now, rather than finding it in its cache on disk: then it does not
/// compile it at all, which takes this thread a few microseconds, where the shortest text compiled takes a quarter
/// of a millisecond.
bool AttachStage(GLuint program, GLenum stage, std::string_view text, std::string& messages) {
    constexpr double LongestCached = 0.1;
    const std::string source =
        fmt::format("{}#define {}\n{}", Preamble, stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", text);
    const char* start = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    const double began = ThreadMilliseconds();
    glCompileShader(shader);
    const bool compiledNow = ThreadMilliseconds() - began > LongestCached;
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled && messages.empty()) messages = LogOf(shader, glGetShaderInfoLog);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return compiledNow;
}

/// The linked program's binary, where the driver gives one: empty otherwise.
std::vector<std::byte> BinaryOf(GLuint program, GLenum& format) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    GLint length = 0;
    if (formats > 0) glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return {};
    std::vector<std::byte> binary(length);
    glGetProgramBinary(program, length, &length, &format, binary.data());
    binary.resize(Max(length, 0));
    return binary;
}

/// A program made from a binary, or zero if the driver does not take it.
GLuint FromBinary(std::span<const std::byte> binary, GLenum format) {
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return 0;
}

/// Zero, and the compiler's messages, if it fails. The vertex stage's compile sets the compiler's library up each
/// time, so only the fragment stage tells whether the text was compiled now.
GLuint Link(std::string_view text, std::string& messages, bool& compiledNow) {
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, text, messages);
    compiledNow = AttachStage(program, GL_FRAGMENT_SHADER, text, messages);
    for (GLuint location = 0; const char* name : AttributeNames) glBindAttribLocation(program, location++, name);
    glBindAttribLocation(program, InstanceMatrixLocation, "a_InstanceMatrix");
    glBindAttribLocation(program, InstanceColorLocation, "a_InstanceColor");
    glBindAttribLocation(program, InstanceDataLocation, "a_InstanceData");
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // The linked program needs neither stage's text nor the compiler's library of built-in functions, which the
    // driver would otherwise keep for as long as the program lives and the context lasts, a few megabytes; a later
    // compile sets the library up again, at no cost that shows beside the compile itself.
    std::array<GLuint, 2> stages{};
    GLsizei attached = 0;
    glGetAttachedShaders(program, stages.size(), &attached, stages.data());
    for (GLsizei stage = 0; stage < attached; ++stage) glDetachShader(program, stages[stage]);
    glReleaseShaderCompiler();
    if (linked) return program;
    if (messages.empty()) messages = LogOf(program, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

/// Where it can, a program is linked on a thread of its own, so that what the compiler makes and frees as it goes lies
/// in that thread's heap, not in holes among the club's objects: over an evening, megabytes that stayed resident. And
/// a program compiled now, rather than found in the driver's cache on disk, keeps what the compiler left of it for as
/// long as it lives, about a quarter more than a cached one, 0.3 to 0.9 MB for each of the toon's variants; read back
/// from its own binary, it keeps what a cached one keeps. It is read back on a second thread, whose heap holds only
/// such programs, so that the compiler's leavings, all freed, are not held among them. One found in the cache is not
/// read back: that gains nothing and leaves the heap the worse for it by megabytes.
GLuint LinkApart(std::string_view text, std::string& messages) {
    bool compiledNow = false;
    GLuint linked = 0;
    GLenum format = 0;
    std::vector<std::byte> binary;
    const bool apart = Context::RunApart(Context::Apart::First, [&] {
        linked = Link(text, messages, compiledNow);
        if (linked && compiledNow) binary = BinaryOf(linked, format);
    });
    if (!apart) return Link(text, messages, compiledNow);
    if (binary.empty()) return linked;
    GLuint again = 0;
    Context::RunApart(Context::Apart::Second, [&] { again = FromBinary(binary, format); });
    if (again == 0) return linked;
    Context::RunApart(Context::Apart::First, [&] { glDeleteProgram(linked); });
    return again;
}

/// The compiler gives a place as "0:" and a line's number in the whole text.
std::string WithFileNames(std::string messages, const Shader& shader) {
    constexpr std::string_view Mark = "\n0:";
    messages.insert(0, "\n");
    for (size_t at = 0; (at = messages.find(Mark, at)) != messages.npos; ++at) {
        size_t line = 0;
        const char* end = std::from_chars(&messages[at + Mark.size()], messages.data() + messages.size(), line).ptr;
        messages.replace(at + 1, end - &messages[at + 1], shader.PlaceOf(line));
    }
    return messages;
}

std::optional<Program::SamplerType> SamplerTypeOf(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D: return Program::SamplerType::Flat;
        case GL_SAMPLER_2D_ARRAY: return Program::SamplerType::Array;
        case GL_SAMPLER_CUBE: return Program::SamplerType::Cube;
        case GL_UNSIGNED_INT_SAMPLER_2D: return Program::SamplerType::Words;
        default: return std::nullopt;
    }
}

void SendFloats(GLint location, GLenum type, int capacity, std::span<const float> values) {
    const auto count = [&](int size) { return Min(capacity, static_cast<int>(values.size()) / size); };
    switch (type) {
        case GL_FLOAT: return glUniform1fv(location, count(1), values.data());
        case GL_FLOAT_VEC2: return glUniform2fv(location, count(2), values.data());
        case GL_FLOAT_VEC3: return glUniform3fv(location, count(3), values.data());
        case GL_FLOAT_VEC4: return glUniform4fv(location, count(4), values.data());
        case GL_FLOAT_MAT4: return glUniformMatrix4fv(location, count(16), GL_FALSE, values.data());
        case GL_INT:
        case GL_BOOL: return glUniform1i(location, static_cast<int>(values[0]));
    }
}

}  // namespace

int ProgramsAlive() { return programsAlive; }

unsigned LinkHere(std::string_view text, bool& compiledNow) {
    std::string messages;
    return Link(text, messages, compiledNow);
}

void PointSamplersAtUnits(unsigned program) {
    GLint total = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &total);
    for (GLint index = 0, unit = 0; index < total; ++index) {
        std::array<char, 128> text{};
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, text.size(), nullptr, &count, &type, text.data());
        if (SamplerTypeOf(type)) glUniform1i(glGetUniformLocation(program, text.data()), unit++);
    }
}

const PropertyBlock::Value* PropertySources::Find(PropertyId id) const {
    for (const PropertyBlock* source : {block, material, globals}) {
        if (const PropertyBlock::Value* value = source ? source->Find(id) : nullptr) return value;
    }
    return nullptr;
}

Program::Program(const Shader& shader, KeywordMask keywords) {
    const std::string defines = shader.Defines(keywords);
    std::string messages;
    _name = LinkApart(defines + shader.Text(), messages);
    if (_name == 0) {
        Log::Error("Shader '{}' does not compile:{}{}", shader.Name(), WithFileNames(messages, shader), defines);
        _name = LinkApart(MagentaText, messages);
    }
    Use();
    FindUniforms();
    ++programsAlive;
}

Program::~Program() {
    --programsAlive;
    if (IsLive()) glDeleteProgram(_name);
}

void Program::Use() const { glUseProgram(_name); }

void Program::FindUniforms() {
    const std::pair<std::string_view, int*> perDraw[] = {
        {"_ObjectToWorld", &_objectToWorld}, {"_Ambience", &_ambience},         {"_LightCounts", &_lightCounts},
        {"_PlainLights", &_plainLights},     {"_ShapedLights", &_shapedLights},
    };
    GLint total = 0;
    glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &total);
    for (GLint index = 0; index < total; ++index) {
        std::array<char, 128> text{};
        Uniform uniform;
        glGetActiveUniform(_name, index, text.size(), nullptr, &uniform.count, &uniform.type, text.data());
        uniform.location = glGetUniformLocation(_name, text.data());
        std::string_view name = text.data();
        if (name.ends_with("[0]")) name.remove_suffix(3);

        const auto special = std::ranges::find(perDraw, name, [](const auto& entry) { return entry.first; });
        if (special != std::end(perDraw)) {
            *special->second = uniform.location;
        } else if (const std::optional<SamplerType> type = SamplerTypeOf(uniform.type)) {
            glUniform1i(uniform.location, static_cast<int>(_samplers.size()));
            _samplers.push_back({name, *type});
        } else {
            uniform.id = name;
            if (name.ends_with("_ST")) uniform.whenAbsent = {1, 1, 0, 0};
            _uniforms.push_back(uniform);
        }
    }
}

void Program::SetProperties(const PropertySources& sources) {
    const std::array<uint64_t, 3> versions{sources.block ? sources.block->Version() : 0, sources.material->Version(),
                                           sources.globals->Version()};
    if (std::exchange(_sentVersions, versions) == versions) return;
    for (Uniform& uniform : _uniforms) Send(uniform, sources.Find(uniform.id));
}

void Program::Send(Uniform& uniform, const PropertyBlock::Value* value) {
    if (value && !value->array.empty()) {
        SendFloats(uniform.location, uniform.type, uniform.count, value->array);
        return;
    }
    const Vec4 vector = value ? value->vector : uniform.whenAbsent;
    if (std::exchange(uniform.sent, vector) != vector) SendFloats(uniform.location, uniform.type, 1, {&vector.x, 4});
}

void Program::SetTransform(const Mat4& objectToWorld) const {
    if (_objectToWorld >= 0) glUniformMatrix4fv(_objectToWorld, 1, GL_FALSE, &objectToWorld[0].x);
}

void Program::SetLighting(const DrawLighting& lighting) const {
    if (_ambience >= 0) glUniform4fv(_ambience, lighting.ambience.size(), &lighting.ambience[0].x);
    if (_lightCounts < 0) return;
    // The shader's loops always run once, over a black light if there is no other.
    const Vec2i counts(Max(lighting.plainCount, 1), Max(lighting.shapedCount, 1));
    glUniform2i(_lightCounts, counts.x, counts.y);
    glUniform4fv(_plainLights, counts.x * DrawLighting::PlainSize, &lighting.plain[0].x);
    glUniform4fv(_shapedLights, counts.y * DrawLighting::ShapedSize, &lighting.shaped[0].x);
}

DeviceShader& DeviceShader::Of(const Shader& shader) {
    DeviceShader& resource = ResourceOf<DeviceShader>(shader.OnDevice());
    if (resource._variants.empty()) {
        resource.instanced = shader.Keyword("INSTANCED");
        resource.pixelLights = shader.Keyword("PIXEL_LIGHTS");
        resource.pixelShapedLights = shader.Keyword("PIXEL_SHAPED_LIGHTS");
        resource.gpuSkinning = shader.Keyword("GPU_SKINNING");
    }
    return resource;
}

Program& DeviceShader::Variant(const Shader& shader, KeywordMask keywords) {
    return _variants.try_emplace(keywords, shader, keywords).first->second;
}

}  // namespace engine::gl
