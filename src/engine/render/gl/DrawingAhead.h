#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/WayOfDrawing.h"

namespace engine::gl {

/// A software renderer builds machine code for each new way of drawing at its first draw, on the thread that draws,
/// and keeps it in the driver's cache on disk, where every context finds it. These threads, each with a context of its
/// own, make one tiny draw in each way that the first frames will draw in while the scene loads, so that the code is
/// built on several cores at once and the drawing thread's first frames find it in the cache.
namespace DrawingAhead {

/// A way, with the whole text of its program's variant.
struct Way {
    WayOfDrawing way;
    std::string text;
};

/// Starts the threads, whose contexts are made like the one that is current on the calling thread; nothing if there
/// is none, or no way. Each thread takes the next way that nobody has begun.
void Start(std::vector<Way> ways, int threads);

/// Whether some ways have not been built yet. Cheap.
bool IsBuilding();

/// Before the drawing thread draws in this way: if a thread is building it, waits until it has, or for as long as
/// building it here would about take, after which the draw builds it; if none has begun it, keeps them from doing so,
/// since the draw is about to build it.
void Before(const WayOfDrawing& way);

/// Lets the threads finish the ways that they are building, begins no others, and waits for them.
void Stop();

}  // namespace DrawingAhead

}  // namespace engine::gl
