#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Geometry.h"
#include "engine/render/gl/WayOfDrawing.h"
#include "engine/render/material/PropertyBlock.h"
#include "engine/render/pipeline/RenderPass.h"
#include "engine/render/pipeline/RenderSettings.h"
#include "engine/render/pipeline/RenderStats.h"
#include "engine/render/texture/Bitmap.h"

/// The way in to the renderer as a whole. Main thread only.
namespace engine::Rendering {

RenderSettings& Settings();
/// Values for every shader whose material does not have them.
PropertyBlock& Globals();

/// The pass runs from now on, for as long as it lives.
void AddPass(RenderPass& pass);
void RemovePass(RenderPass& pass);
/// In the order they run.
std::vector<Ref<RenderPass>> Passes();
/// The first of that name, or null.
Ref<RenderPass> FindPass(std::string_view name);

/// Runs a buffer at once, outside any pass. It must set its own target.
void Execute(const CommandBuffer& commands);
/// Compiles the variants that the material may be drawn with, so that its first draw does not stall the game.
/// Does nothing in a run that does not draw.
void WarmUp(const Material& material);

/// Has each scene, at the end of its first frame, link on the device the programs that its renderers will draw with,
/// switched on or not, so that no picture in the middle of play waits for a link: for runs that draw what a player
/// sees. The scene's own first draws come first, as they would. Meshes are still copied at their first draw, which
/// is quick, so that the device holds none that the club never draws.
void PrepareEachScene(bool prepare);

/// Draws the screen as it would look now, with its overlays and at its size, without running a frame.
Bitmap Screenshot();
/// Draws what a camera sees, enabled or not, without overlays.
Bitmap Picture(Camera& camera, Vec2i size);

/// For a pass that draws several things as one: whether, in the view being drawn, one draw of `whole` lights what
/// lies within `part` just as a draw of `part` would (`LightSelector::LitAlike`).
bool LitAlike(const Bounds& whole, const Bounds& part);

/// Whether the processor fills the pixels, as a software renderer does: it works out every branch of a shader for every
/// pixel, where a graphics card runs only the one that each pixel takes.
bool FillsInSoftware();

/// Where the ways that the club's first frames draw in are listed, in the order in which they are first met.
inline constexpr std::string_view FirstFrameWaysAddress = "config/first_frame_ways";
/// Builds the listed ways ahead on threads of their own, as the club loads, for a driver that builds the code for each
/// way of drawing at its first draw: the club's first frames find that code in the driver's cache. Call it where a
/// window draws, with its context current.
void BuildFirstFramesAhead();
/// Has the device note each way of drawing that it meets from now on, or no longer.
void RecordWays(bool recording);
/// Those met since `RecordWays(true)`, in the order in which they were first met.
const std::vector<gl::WayOfDrawing>& RecordedWays();

/// Of the last frame or picture.
const RenderStats& Stats();
/// Has `Stats()` count the draws by kind as well, which costs a look-up a draw.
void CountDrawsByKind(bool enabled);

}  // namespace engine::Rendering
