/*
 * Turns draw calls into OpenGL commands and keeps the state that successive draws share: the
 * current target, the scissor and the textures last bound. SetTarget chooses where draws land.
 * Draw then cuts the indices to those that exist, picks a shader variant, binds program, textures
 * and vertices in that order, and issues the call. Prepare and WarmUp link variants beforehand, so
 * their choice of keywords has to agree with the one made at draw time. Statistics and the
 * recorded ways of drawing are gathered along the way. All of it needs the device's GL context to
 * be current.
 */
#include "engine/render/gl/Device.h"

#include <bit>

#include <epoxy/gl.h>
#include <malloc.h>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/DeviceMesh.h"
#include "engine/render/gl/DeviceTexture.h"
#include "engine/render/gl/DrawingAhead.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/material/Material.h"
#include "engine/render/texture/DataBuffer.h"

namespace engine::gl {
namespace {

/// Square metres. Smaller triangles are lit at their corners, which looks the same and costs a fraction.
constexpr float LargestVertexLitTriangle = 0.2f;
/// A software renderer shades vertices and sorts triangles into tiles on the calling thread, and its own threads fill
/// the tiles only once the draws are handed over, which happens by itself when the target changes. Handed over every
/// so many triangles, the tiles of the earlier draws are filled while the later ones are set up.
constexpr int SoftwareBatchTriangles = 20000;

// One white pixel for each layer. A cube map needs six, one for each face.
std::unique_ptr<Texture> WhiteTexture(TextureKind kind, int layers) {
    Bitmap white(1, 1);
    white.Fill(Color::White);
    return std::make_unique<Texture>(kind, std::vector(layers, white));
}

// The format is tested before the kind, so a texture of words counts as Words whatever its kind.
// The result is also the index into _blanks, which the constructor fills in the order Flat, Array,
// Cube, Words.
Program::SamplerType SamplerTypeOf(const Texture& texture) {
    if (texture.Format() == TextureFormat::Words) return Program::SamplerType::Words;
    if (texture.Kind() == TextureKind::Array) return Program::SamplerType::Array;
    return texture.Kind() == TextureKind::Cube ? Program::SamplerType::Cube : Program::SamplerType::Flat;
}

/// The indices that a draw asks for, cut down to those that there are.
SubMesh RangeOf(const DrawCall& draw) {
    const Mesh& mesh = *draw.mesh;
    SubMesh range{0, mesh.IndexCount()};
    if (draw.range) {
        // An explicit range wins over a sub-mesh number. With neither, the whole mesh is drawn.
        range = *draw.range;
    } else if (draw.subMesh != DrawCall::AllSubMeshes) {
        range = draw.subMesh < mesh.SubMeshCount() ? mesh.SubMeshes()[draw.subMesh] : SubMesh{};
    }
    // With 300 indices, a range of 60 from index 270 is cut to 30. A range that starts past the
    // end gets a negative count, which Draw turns away because it is below 3.
    range.indexCount = Min(range.indexCount, mesh.IndexCount() - range.firstIndex);
    return range;
}

/// A software renderer allocates and frees tens of megabytes in every frame. Handing them back to the system each
/// time, as the allocator otherwise does, costs more in page faults than all the vertices together.
void KeepFreedMemory() {
#ifdef __GLIBC__
    constexpr int Megabyte = 1 << 20;
    // Free memory at the top of the heap goes back to the system only beyond 256 MB. This holds
    // for the whole process, not just for the renderer.
    mallopt(M_TRIM_THRESHOLD, 256 * Megabyte);
    // Blocks below this size come from the heap. Larger ones are mapped on their own and unmapped
    // as soon as they are freed, which the trim threshold does not prevent.
    mallopt(M_MMAP_THRESHOLD, 32 * Megabyte);
#endif
}

/// How much the transform enlarges an area, at most.
float AreaScale(const Mat4& transform) {
    // The squared lengths of the transform's three axes. Their products in pairs are squared
    // areas, so one square root at the end is enough. A scale of (2, 3, 1) gives squares 4, 9, 1,
    // products 36, 9, 4 and a result of 6.
    const Vec3 squares(LengthSquared(Vec3(transform[0])), LengthSquared(Vec3(transform[1])),
                       LengthSquared(Vec3(transform[2])));
    return std::sqrt(MaxComponent(squares * Vec3(squares.y, squares.z, squares.x)));
}

}  // namespace

// The context is the first member, so it exists before the blank textures and the mesh are made,
// and it ends after they are gone. Moving it down in the class would break both.
Device::Device(const PropertyBlock& globals, RenderStats& stats)
    : _globals(globals),
      _stats(stats),
      _coveringTriangle(std::make_unique<Mesh>()),
      _blanks{WhiteTexture(TextureKind::Flat, 1), WhiteTexture(TextureKind::Array, 1),
              WhiteTexture(TextureKind::Cube, 6), std::make_unique<DataBuffer>()} {
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _software = name.starts_with("llvmpipe") || name.starts_with("softpipe") || name.find("SwiftShader") != name.npos;
    if (_software) KeepFreedMemory();
    // Desktop GL has the call built in, while OpenGL ES has it only as an extension.
    _multiDraw = epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_multi_draw_arrays");
    SetDrawingDefaults();
    glGenBuffers(1, &_instanceBuffer);

    MeshData& triangle = _coveringTriangle->Edit();
    // A triangle twice as wide and high as the screen covers the clip square from -1 to 1 without
    // a diagonal seam. Texture coordinates run to 2 at the far corners, so they are exactly 1 at
    // the square's own edge, halfway from -1 to 3.
    triangle.Write(VertexAttribute::Position, std::array{Vec3(-1, -1, 0), Vec3(-1, 3, 0), Vec3(3, -1, 0)});
    triangle.Write(VertexAttribute::TexCoord0, std::array{Vec2(0, 0), Vec2(0, 2), Vec2(2, 0)});
    triangle.SetIndices(std::array<uint16_t, 3>{0, 1, 2});
}

// This runs before any member is destroyed, so the context is still there for the work that is
// stopped and for the buffer that is deleted.
Device::~Device() {
    DrawingAhead::Stop();
    glDeleteBuffers(1, &_instanceBuffer);
}

void Device::SetTarget(const Target& target) {
    if (target.texture) {
        Framebuffer& framebuffer = target.multisampled ? *target.multisampled : Framebuffer::Of(*target.texture);
        bool leftToClear = false;
        framebuffer.Bind(*target.texture, target.layer, target.samples, &leftToClear);
        if (leftToClear) {
            // New on the device: blank, as every texture with no pixels of its own starts out.
            _state.Apply({});
            SetScissor(std::nullopt);
            constexpr GLfloat Nought[4] = {};
            glClearBufferfv(GL_COLOR, 0, Nought);
        }
        _targetSize = target.texture->Size();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _targetSize = Window::Current() ? Window::Current()->Size() : Vec2i();
    }
    _target = target;
    // The change of target has already handed the earlier draws over, so the count starts afresh.
    _trianglesInBatch = 0;
    glViewport(0, 0, _targetSize.x, _targetSize.y);
}

void Device::Resolve() {
    if (!_target.multisampled) return;
    SetScissor(std::nullopt);
    _target.multisampled->Resolve(*_target.texture);
    // Only the texture is kept; layer, samples, view size and the screen mark return to their
    // defaults. With no multisampled framebuffer left, a second call returns at once.
    _target = {_target.texture};
}

void Device::Clear(std::optional<Color> color, bool depth, bool stencil) {
    // Write masks and the scissor hold for clearing too.
    _state.Apply({});
    SetScissor(std::nullopt);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0) |
            (stencil ? GL_STENCIL_BUFFER_BIT : 0));
}

void Device::Draw(const DrawCall& draw, const DrawLighting& lighting) {
    const SubMesh range = RangeOf(draw);
    // Fewer than three indices make no triangle. Leaving here also avoids copying the mesh and
    // linking a program for nothing.
    if (range.firstIndex < 0 || range.indexCount < 3 || draw.mesh->VertexCount() == 0) return;
    const double start = _stats.countsByKind ? engine::Device::ThreadSeconds() : 0;

    DeviceMesh& mesh = DeviceMesh::Of(*draw.mesh);
    const Shader& shader = *draw.material->GetShader();
    DeviceShader& variants = DeviceShader::Of(shader);
    // Looking up a variant may link it, so the count before and after tells how many programs this
    // draw had to make.
    const size_t linked = variants.VariantCount();
    const KeywordMask keywords = ChooseVariant(draw, lighting, mesh);
    Program& program = variants.Variant(shader, keywords);
    _stats.programs += static_cast<int>(variants.VariantCount() - linked);
    const PropertySources sources{draw.properties, draw.material, &_globals};
    // Uniforms are set on the program in use, so this comes before the properties, transform and
    // lighting.
    program.Use();
    program.SetProperties(sources);
    program.SetTransform(draw.transform);
    program.SetLighting(lighting);
    BindTextures(program, sources);
    BindVertices(draw, mesh);
    _state.Apply(draw.material->State());
    // A transform with a negative determinant, such as a scale of (-1, 1, 1), reverses the winding
    // of triangles, which would swap front and back faces.
    _state.SetMirrored(glm::determinant(Mat3(draw.transform)) < 0);
    SetScissor(draw.scissor);
    if (_recording || DrawingAhead::IsBuilding()) {
        // This reads _boundTextures, so it must come after BindTextures. It builds several lists,
        // which is why it is skipped when nobody records or builds ahead.
        const WayOfDrawing way = WayOf(draw, shader, keywords, mesh);
        // A way whose shader was not loaded from content could not be built from a list.
        if (_recording && !way.shader.empty() && std::ranges::find(_recordedWays, way) == _recordedWays.end()) {
            _recordedWays.push_back(way);
        }
        DrawingAhead::Before(way);
    }

    const bool narrow = draw.mesh->GetIndexFormat() == IndexFormat::UInt16;
    const GLenum indexType = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // GL takes a byte offset into the bound index buffer, passed as a pointer. First index 300
    // lies at byte 600 with 16-bit indices and at 1200 with 32-bit ones.
    const auto* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(range.firstIndex) * (narrow ? 2 : 4));
    // A draw without instances counts as one copy, so both kinds can go through the same instanced
    // call.
    const int copies = Max(static_cast<int>(draw.instances.size()), 1);
    int triangles = range.indexCount / 3 * copies;
    // Pieces are ignored for instanced draws, which draw the full range for every copy.
    if (!draw.pieces.empty() && draw.instances.empty()) {
        // The parts of the sub-mesh that may be seen, in one call with one set-up.
        _pieceCounts.clear();
        _pieceOffsets.clear();
        triangles = 0;
        for (const SubMesh& piece : draw.pieces) {
            // Each piece is cut to the range. With a range of indices 300 to 900, a piece of 120
            // from index 240 becomes 60 from index 300, or 20 triangles. A piece wholly outside
            // gets a count of zero or less and is dropped.
            const int first = Max(piece.firstIndex, range.firstIndex);
            const int count = Min(piece.firstIndex + piece.indexCount, range.firstIndex + range.indexCount) - first;
            if (count < 3) continue;
            _pieceCounts.push_back(count);
            _pieceOffsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * (narrow ? 2 : 4)));
            triangles += count / 3;
        }
        // No piece overlaps the range, so nothing is drawn or counted, though the program and
        // state stay set.
        if (_pieceCounts.empty()) return;
        if (_multiDraw) {
            glMultiDrawElements(GL_TRIANGLES, _pieceCounts.data(), indexType, _pieceOffsets.data(),
                                static_cast<GLsizei>(_pieceCounts.size()));
        } else {
            // A driver without the call draws each run on its own, and each counts as a draw.
            for (size_t piece = 0; piece < _pieceCounts.size(); ++piece)
                glDrawElements(GL_TRIANGLES, _pieceCounts[piece], indexType, _pieceOffsets[piece]);
            // One less than the number of calls, as the line after the branches adds one for every
            // draw.
            _stats.draws += static_cast<int>(_pieceCounts.size()) - 1;
        }
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, indexType, offset, copies);
    }
    _stats.draws += 1;
    _stats.triangles += triangles;
    // The count grows only for a software renderer. Three draws of 8000 triangles reach 24000, so
    // the third hands the batch over and the count returns to zero.
    if (_software && (_trianglesInBatch += triangles) >= SoftwareBatchTriangles) {
        glFlush();
        _trianglesInBatch = 0;
    }
    if (_stats.countsByKind) {
        // The time is what this thread spent from the start of the draw to here, including any
        // linking and flushing, not the time a graphics processor takes.
        const DrawTally tally{1, triangles, engine::Device::ThreadSeconds() - start};
        const auto count = [&tally](auto& tallies, std::string_view name) {
            auto found = tallies.find(name);
            if (found == tallies.end()) found = tallies.emplace(name, DrawTally{}).first;
            found->second.Add(tally);
        };
        count(_stats.byKind, _drawKind.empty() ? "Other" : _drawKind);
        count(_stats.byMesh, draw.mesh->Name().empty() ? "(unnamed)" : std::string_view(draw.mesh->Name()));
    }
}

void Device::Cover(const Material& material, const PropertyBlock* properties) {
    // The empty lighting means that no light can switch on a per-pixel variant.
    Draw({.mesh = _coveringTriangle.get(), .material = &material, .properties = properties}, {});
}

void Device::WarmUp(const Material& material) {
    const Shader& shader = *material.GetShader();
    DeviceShader& variants = DeviceShader::Of(shader);
    // The three cases that lighting can lead to: no lights per pixel, plain ones, and plain with
    // shaped ones. Shaped lights are never asked for alone, just as in ChooseVariant.
    for (const KeywordMask extra :
         {KeywordMask{0}, variants.pixelLights, variants.pixelLights | variants.pixelShapedLights}) {
        variants.Variant(shader, material.Variant() | extra);
    }
}

// Follows the same choices as ChooseVariant, with the lights that may come in place of those that
// are there. A change to one needs the same change in the other, or the first draw links a program
// after all.
int Device::Prepare(const DrawCall& draw, LightsAhead lights) {
    if (!draw.material || !draw.material->GetShader()) return 0;
    const Shader& shader = *draw.material->GetShader();
    DeviceShader& variants = DeviceShader::Of(shader);
    const size_t linked = variants.VariantCount();
    KeywordMask keywords = draw.material->Variant();
    if (draw.properties) keywords = shader.WithTextures(keywords, *draw.properties);
    if (draw.gpuSkinning) keywords |= variants.gpuSkinning;
    if (!draw.instances.empty()) {
        variants.Variant(shader, keywords | variants.instanced);
    } else if ((lights.plain || lights.shaped) && draw.mesh && draw.mesh->VertexCount() > 0 && LightsPerPixel(draw)) {
        // A draw that both kinds may reach gets two variants, since ChooseVariant adds the shaped
        // keyword only when a shaped light is present.
        if (lights.plain) variants.Variant(shader, keywords | variants.pixelLights);
        if (lights.shaped) variants.Variant(shader, keywords | variants.pixelLights | variants.pixelShapedLights);
    } else {
        variants.Variant(shader, keywords);
    }
    return static_cast<int>(variants.VariantCount() - linked);
}

void Device::RecordWays(bool recording) {
    _recording = recording;
    // Stopping empties the list just as starting does, so the recorded ways have to be read before
    // recording is switched off.
    _recordedWays.clear();
}

void Device::ReportErrors() {
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) Log::Error("OpenGL reported error {:#x}", error);
}

void Device::Finish() { glFinish(); }

// A shader without the keyword answers at once, without measuring the mesh. Otherwise size in the
// world decides: a typical triangle of 0.06 square metres is lit at its corners at scale 1, but at
// a uniform scale of 2 it covers 0.24 and is lit per pixel.
bool Device::LightsPerPixel(const DrawCall& draw) {
    return DeviceShader::Of(*draw.material->GetShader()).pixelLights &&
           DeviceMesh::Find(*draw.mesh).TypicalTriangleArea(*draw.mesh) * AreaScale(draw.transform) >
               LargestVertexLitTriangle;
}

KeywordMask Device::ChooseVariant(const DrawCall& draw, const DrawLighting& lighting, DeviceMesh& mesh) const {
    const Shader& shader = *draw.material->GetShader();
    const DeviceShader& variants = DeviceShader::Of(shader);
    KeywordMask keywords = draw.material->Variant();
    if (draw.properties) keywords = shader.WithTextures(keywords, *draw.properties);
    if (!draw.instances.empty()) {
        keywords |= variants.instanced;
    } else if (variants.pixelLights && lighting.plainCount + lighting.shapedCount > 0 &&
               mesh.TypicalTriangleArea(*draw.mesh) * AreaScale(draw.transform) > LargestVertexLitTriangle) {
        keywords |= variants.pixelLights;
    }
    // Shaped lights build on per-pixel lighting, so the keyword is added only where that is
    // already on, whether through the mesh's size or the material's own keywords.
    if (keywords & variants.pixelLights && lighting.shapedCount > 0) keywords |= variants.pixelShapedLights;
    if (draw.gpuSkinning) keywords |= variants.gpuSkinning;
    return keywords;
}

// Units are handed out in the order of the program's samplers, and entry n of _boundTextures is
// the texture on unit n.
void Device::BindTextures(const Program& program, const PropertySources& sources) {
    _boundTextures.clear();
    for (int unit = 0; const Program::Sampler& sampler : program.Samplers()) {
        const PropertyBlock::Value* value = sources.Find(sampler.id);
        const Texture* texture = value ? value->texture.get() : nullptr;
        // A texture of another type would be bound to a target that the sampler does not read, so
        // it is replaced by a blank just like a missing one.
        if (!texture || SamplerTypeOf(*texture) != sampler.type) {
            texture = _blanks[static_cast<size_t>(sampler.type)].get();
        }
        DeviceTexture::Of(*texture).Bind(unit++);
        _boundTextures.push_back(texture);
    }
}

void Device::BindVertices(const DrawCall& draw, const DeviceMesh& mesh) {
    // The plain case binds the mesh alone; only a deformed mesh or instances need their streams
    // combined with it.
    if (!draw.deformed && draw.instances.empty()) {
        mesh.Bind();
        return;
    }
    mesh.BindWith(draw.deformed ? &DeviceMesh::Of(*draw.deformed) : nullptr,
                  draw.instances.empty() ? 0 : _instanceBuffer);
    if (draw.instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Each draw gives the buffer new storage, so the driver need not wait for earlier draws that
    // still read the old instances. The attributes refer to the buffer by name and stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.instances.size_bytes()), draw.instances.data(),
                 GL_STREAM_DRAW);
}

void SetDrawingDefaults() {
    // The default of 4 expects each row to be padded to a multiple of four bytes. A row of five
    // 3-byte pixels is 15 bytes, and GL would skip a sixteenth, shifting every row after it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // What a shader reads for an attribute that the mesh lacks.
    glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Normal), 0, 1, 0, 0);
    glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Color), 1, 1, 1, 1);
}

void PointInstanceAttributes() {
    const auto point = [](int location, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<const void*>(offset));
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes four locations in a row, one per column. The offsets start at zero,
    // so the matrix must stay the first member of DrawInstance.
    for (int column = 0; column < 4; ++column) point(InstanceMatrixLocation + column, column * sizeof(Vec4));
    point(InstanceColorLocation, offsetof(DrawInstance, color));
    point(InstanceDataLocation, offsetof(DrawInstance, data));
}

WayOfDrawing Device::WayOf(const DrawCall& draw, const Shader& shader, KeywordMask keywords,
                           const DeviceMesh& mesh) const {
    WayOfDrawing way{.shader = shader.Address(),
                     .keywords = shader.KeywordsOf(keywords),
                     .state = draw.material->State(),
                     .instanced = !draw.instances.empty(),
                     .wideIndices = draw.mesh->GetIndexFormat() != IndexFormat::UInt16};
    const auto note = [](const VertexLayout& layout, std::vector<StreamAttribute>& attributes) {
        for (const VertexAttributeDescriptor& descriptor : layout.Attributes()) {
            attributes.push_back({descriptor.attribute, descriptor.format, descriptor.dimension, descriptor.stream});
        }
    };
    note(mesh.Layout(), way.vertices);
    if (draw.deformed) note(DeviceMesh::Of(*draw.deformed).Layout(), way.deformed);
    for (const Texture* texture : _boundTextures) {
        const Sampling& sampling = texture->GetSampling();
        // Sizes are noted only as being a power of two or not: 256 is, 300 is not. Textures that
        // differ in nothing else noted here make the same way of drawing.
        way.textures.push_back({.kind = texture->Kind(),
                                .format = texture->Format(),
                                .wideIsPowerOfTwo = std::has_single_bit(static_cast<unsigned>(texture->Width())),
                                .highIsPowerOfTwo = std::has_single_bit(static_cast<unsigned>(texture->Height())),
                                .smallerCopies = texture->MipCount() > 1,
                                .filter = sampling.filter,
                                .wrap = sampling.wrap,
                                .mipmaps = sampling.mipmaps});
    }
    // A target without a texture is the window, so it counts as the screen even if it was not
    // marked so.
    way.target.screen = _target.screen || !_target.texture;
    if (_target.multisampled) {
        way.target.depth = true;
        way.target.samples = _target.samples;
    } else if (_target.texture) {
        way.target.format = _target.texture->Format();
        way.target.depth = _target.texture->HasDepth();
    }
    return way;
}

void Device::SetScissor(const std::optional<Rect>& scissor) {
    if (std::exchange(_scissoring, scissor.has_value()) != scissor.has_value()) {
        scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    }
    if (!scissor) return;
    // With a view size of 960 by 540 on a target of 1920 by 1080 the scale is 2, so a rectangle
    // from (10, 10) to (100, 50) becomes 180 by 80 pixels at (20, 20).
    const Vec2 scale = IsZero(_target.viewSize) ? Vec2(1) : Vec2(_targetSize) / _target.viewSize;
    const auto toPixel = [&](Vec2 point) { return Vec2i(glm::round(Clamp(point * scale, {}, _targetSize))); };
    const Vec2i low = toPixel(scissor->Min());
    // The size comes from the two rounded corners, so rectangles that share an edge meet without a
    // gap or overlap. It is kept from going below zero, which glScissor rejects as an error.
    const Vec2i size = glm::max(toPixel(scissor->Max()) - low, 0);
    glScissor(low.x, low.y, size.x, size.y);
}

}  // namespace engine::gl
