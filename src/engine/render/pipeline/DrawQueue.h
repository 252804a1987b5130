#pragma once

#include <vector>

#include "engine/render/pipeline/DrawCall.h"

namespace engine {

class LightSelector;
namespace gl {
class Device;
}

/// The draws of one picture, put in order. Within a queue and sorting order, opaque ones go roughly from near to far,
/// which spares shading what is hidden, and by material; the others go from far to near, and otherwise as they came.
class DrawQueue final : public IDrawSink {
public:
    void Begin(Vec3 eye);
    /// Holds for the draws that follow. The kind names them in the counts by kind, and must outlive the queue's flush.
    void BeginRenderer(const Bounds& bounds, int sortingOrder, uint32_t hiddenSubMeshes = 0,
                       std::string_view kind = {});
    void Draw(const DrawCall& draw) override;
    void Sort();

    /// Carries out the draws that are left, up to and including those of this queue.
    void Flush(int lastQueue, gl::Device& device, const LightSelector& lights);

private:
    struct Entry {
        DrawCall call;
        Bounds bounds;
        std::string_view kind;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
    };
    struct Key {
        int queue = 0;
        int sortingOrder = 0;
        int shell = 0;
        int material = 0;
        float distance = 0;
        int entry = 0;

        auto operator<=>(const Key&) const = default;
    };

    static bool CanMerge(const Entry& first, const Entry& next);
    /// Gathers the instances of the entry, and of those after it that can share its draw.
    std::span<const DrawInstance> TakeInstances(const Entry& first);

    Vec3 _eye;
    Bounds _bounds;
    int _sortingOrder = 0;
    uint32_t _hiddenSubMeshes = 0;
    std::string_view _kind;
    std::vector<Entry> _entries;
    std::vector<Key> _keys;
    std::vector<DrawInstance> _instances;
    std::vector<DrawInstance> _merged;
    size_t _next = 0;
};

}  // namespace engine
