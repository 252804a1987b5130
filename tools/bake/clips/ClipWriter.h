#pragma once

#include <memory>

#include "bake/clips/ClipTracks.h"

namespace tinygltf {
class Model;
struct Animation;
}  // namespace tinygltf

namespace bake::clips {

/// Gathers clips into one binary glTF file: a node for each bone or object, and an animation for each clip. What glTF
/// has no place for (looping, events, curves of numbers) goes in an animation's extras.
class ClipWriter {
public:
    explicit ClipWriter(const Skeleton& skeleton);
    ~ClipWriter();

    void Add(const ClipRecipe& recipe, const ClipTracks& tracks);
    std::string Bytes() const;

private:
    int NodeNamed(const std::string& name);
    int AddAccessor(std::span<const float> numbers, int width);
    int AddTimes(size_t count, float length);
    void AddChannel(tinygltf::Animation& animation, const std::string& object, const char* path,
                    std::vector<float> numbers, int width, float length);

    std::unique_ptr<tinygltf::Model> _model;
    std::map<std::vector<float>, int> _accessors[5];  ///< By width; clips share whatever they have in common.
};

}  // namespace bake::clips
