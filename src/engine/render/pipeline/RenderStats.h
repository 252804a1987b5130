#pragma once

#include <map>
#include <string>

namespace engine {

/// Draws and triangles of one kind, and the calling thread's processor time in their draws: on a software renderer
/// that holds the shading of their vertices and the setting up of their triangles as well.
struct DrawTally {
    int draws = 0;
    int triangles = 0;
    double seconds = 0;

    void Add(const DrawTally& other) {
        draws += other.draws;
        triangles += other.triangles;
        seconds += other.seconds;
    }
};

/// What was handed to the graphics device for one frame or picture, post-processing included.
struct RenderStats {
    int draws = 0;
    int triangles = 0;
    /// Programs linked for it, each the first draw of a way of drawing: a megabyte or more of the driver's for each.
    int programs = 0;
    /// While `Rendering::CountDrawsByKind` is on: the same, by what asked for each draw, the renderer's class or the
    /// pass's name, "PostProcessing" or "Commands". For finding out what a view spends its draws on.
    std::map<std::string, DrawTally, std::less<>> byKind;
    /// The same again by the name of each draw's mesh, while counting by kind.
    std::map<std::string, DrawTally, std::less<>> byMesh;
    bool countsByKind = false;

    /// Nothing counted yet, and still by kind if it was.
    void Restart() {
        draws = 0;
        triangles = 0;
        programs = 0;
        byKind.clear();
        byMesh.clear();
    }
};

}  // namespace engine
