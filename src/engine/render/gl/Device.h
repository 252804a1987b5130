#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/gl/Context.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/StateCache.h"
#include "engine/render/gl/WayOfDrawing.h"
#include "engine/render/pipeline/DrawCall.h"
#include "engine/render/pipeline/RenderStats.h"

namespace engine {
class RenderTexture;
}

namespace engine::gl {

class DeviceMesh;
class Framebuffer;

/// Where draws land.
struct Target {
    const RenderTexture* texture = nullptr;  ///< Null for the window.
    int layer = 0;
    Framebuffer* multisampled = nullptr;  ///< Takes the draws in the texture's place, until it is resolved.
    int samples = 1;
    Vec2 viewSize;        ///< What scissor rectangles are measured against; zero for the target's own size.
    bool screen = false;  ///< The window, or the texture that stands for it.
};

/// Carries out draws. Everything that knows OpenGL is in this folder, and the rest of the module comes through here.
class Device {
public:
    /// Both outlive the device.
    Device(const PropertyBlock& globals, RenderStats& stats);
    ~Device();

    const Target& CurrentTarget() const { return _target; }
    Vec2i TargetSize() const { return _targetSize; }
    void SetTarget(const Target& target);
    /// Finishes a multisampled target, so that its texture can be sampled.
    void Resolve();

    void Clear(std::optional<Color> color, bool depth, bool stencil);
    void Draw(const DrawCall& draw, const DrawLighting& lighting);
    /// Whether a plain draw of it would be lit pixel by pixel, which an instanced one never is.
    bool LightsPerPixel(const DrawCall& draw);
    /// What the draws that follow count as in the counts by kind; the text must last until the next call.
    void SetDrawKind(std::string_view kind) { _drawKind = kind; }
    /// Draws one triangle over the whole target, whose positions are in clip space.
    void Cover(const Material& material, const PropertyBlock* properties);

    /// Compiles every variant that drawing with the material may call for, instancing aside.
    void WarmUp(const Material& material);
    /// Which lights may reach a draw that is prepared ahead of it: plain ones, and those that light it through a
    /// cone or up to the walls of their room.
    struct LightsAhead {
        bool plain = true;
        bool shaped = true;
    };
    /// Links the program that a draw like this asks for, ahead of its first: for a mesh lit pixel by pixel one for
    /// each kind of light that may reach it. Tells how many it linked. The mesh is copied at its first draw, which
    /// takes a few microseconds, where a link takes tens of milliseconds.
    int Prepare(const DrawCall& draw, LightsAhead lights);
    /// Logs whatever GL has complained of since the last call.
    void ReportErrors();
    /// Returns when everything has been drawn.
    void Finish();

    int MaxSamples() const { return _maxSamples; }
    /// Whether the processor does the drawing.
    bool IsSoftware() const { return _software; }

    /// Has the device note each way of drawing that it meets from now on, or no longer.
    void RecordWays(bool recording);
    /// Those met since recording began, in the order in which they were first met.
    const std::vector<WayOfDrawing>& RecordedWays() const { return _recordedWays; }

private:
    KeywordMask ChooseVariant(const DrawCall& draw, const DrawLighting& lighting, DeviceMesh& mesh) const;
    void BindTextures(const Program& program, const PropertySources& sources);
    void BindVertices(const DrawCall& draw, const DeviceMesh& mesh);
    void SetScissor(const std::optional<Rect>& scissor);
    WayOfDrawing WayOf(const DrawCall& draw, const Shader& shader, KeywordMask keywords, const DeviceMesh& mesh) const;

    Context _context;
    const PropertyBlock& _globals;
    RenderStats& _stats;
    std::string_view _drawKind;
    StateCache _state;
    Target _target;
    Vec2i _targetSize;
    bool _scissoring = true;
    int _maxSamples = 1;
    bool _software = false;
    bool _multiDraw = false;        ///< Whether the driver draws several runs of indices in one call.
    std::vector<int> _pieceCounts;  ///< Kept from draw to draw, for the pieces of a mesh.
    std::vector<const void*> _pieceOffsets;
    int _trianglesInBatch = 0;  ///< Drawn into the target since the software renderer last took them over.
    std::vector<const Texture*> _boundTextures;  ///< By unit, as the last draw bound them.
    bool _recording = false;
    std::vector<WayOfDrawing> _recordedWays;

    unsigned _instanceBuffer = 0;
    std::unique_ptr<Mesh> _coveringTriangle;
    /// What an unbound sampler reads, by `Program::SamplerType`.
    std::array<std::unique_ptr<Texture>, 4> _blanks;
};

/// What every context that draws as the device does sets first: how pixels are unpacked, no dithering, and what a
/// shader reads for an attribute that the mesh lacks.
void SetDrawingDefaults();
/// Points the vertex array that is bound at the instances in the buffer that is bound to GL_ARRAY_BUFFER.
void PointInstanceAttributes();

/// Puts the device's target back as it was.
class TargetScope {
public:
    explicit TargetScope(Device& device) : _device(device), _target(device.CurrentTarget()) {}
    ~TargetScope() { _device.SetTarget(_target); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    Device& _device;
    Target _target;
};

}  // namespace engine::gl
