#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/render/pipeline/RenderView.h"

namespace engine {

struct BoundingSphere {
    Vec3 center;
    float radius = 0;
};

struct CullingEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentBand = 0;
    int previousBand = 0;

    bool HasBecomeVisible() const { return isVisible && !wasVisible; }
    bool HasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Tells when spheres come into the main camera's view or leave it, and when they pass into another band of distance
/// from it. It works during every frame's culling, whether or not the camera is drawn.
class CullingGroup final : public Object {
public:
    CullingGroup();

    /// A new sphere counts as unseen and in band 0. Listeners may add and remove spheres.
    Event<const CullingEvent&> OnStateChanged;

    /// Rising limits in metres, measured to a sphere's surface. Band i ends at limit i; one more lies past the last.
    void SetDistanceBands(std::vector<float> limits) { _limits = std::move(limits); }

    /// Returns the sphere's index.
    int Add(const BoundingSphere& sphere);
    /// The last sphere takes over the index, and keeps its state.
    void RemoveSwapBack(int index);
    int Count() const { return static_cast<int>(_entries.size()); }

    BoundingSphere& Sphere(int index) { return _entries.at(index).sphere; }
    bool IsVisible(int index) const { return _entries.at(index).visible; }
    int Band(int index) const { return _entries.at(index).band; }

    void Cull(const RenderView& view);

private:
    struct Entry {
        BoundingSphere sphere;
        bool visible = false;
        int band = 0;
    };

    std::vector<Entry> _entries;
    std::vector<float> _limits;
};

}  // namespace engine
