/*
 * Fills one glTF model, clip by clip, and writes it out as binary. The constructor lays down a
 * node for each bone, and every track then finds its node by name or gets a new one. Tracks are
 * flattened into plain numbers in glTF's axes, cut to one key if they stand still, and stored in a
 * single shared buffer. Equal runs of numbers are stored once, so what a clip costs depends on the
 * clips added before it.
 */
#include "bake/clips/ClipWriter.h"

#include <sstream>

#include <tiny_gltf.h>

namespace bake::clips {
namespace {

using tinygltf::Value;

// One tolerance serves metres, scales and quaternion components alike.
constexpr float Unchanged = 1e-5f;

// glTF is right-handed: its X axis is the opposite of ours.

std::vector<float> Flatten(std::span<const Vec3> vectors, float xSign) {
    std::vector<float> numbers;
    for (const Vec3& v : vectors) numbers.insert(numbers.end(), {v.x * xSign, v.y, v.z});
    return numbers;
}

std::vector<float> Flatten(std::span<const Quat> rotations) {
    std::vector<float> numbers;
    // A quaternion and its negative are the same rotation. Taking the sign that agrees with the
    // frame before keeps interpolation on the short way round, and keeps a still bone from looking
    // as if it moved.
    Quat previous;
    for (const Quat& rotation : rotations) {
        const Quat q = previous = Normalized(rotation) * Sign(Dot(previous, rotation));
        // Flipping the X axis reverses turns about Y and Z, but not those about X.
        numbers.insert(numbers.end(), {q.x, -q.y, -q.z, q.w});
    }
    return numbers;
}

// Each number is held against the first frame, not the one before, so a slow drift still counts as
// movement. At width 3, number 7 is compared with number 1: y with y.
bool IsConstant(std::span<const float> numbers, int width) {
    for (size_t i = width; i < numbers.size(); ++i) {
        if (Abs(numbers[i] - numbers[i % width]) > Unchanged) return false;
    }
    return true;
}

// An event without an argument gets no "argument" entry at all.
Value Describe(const ClipEvent& event) {
    Value::Object description{{"time", Value(double(event.time))}, {"function", Value(event.function)}};
    if (const int* number = std::get_if<int>(&event.argument)) description["argument"] = Value(*number);
    if (const auto* text = std::get_if<std::string>(&event.argument)) description["argument"] = Value(*text);
    return Value(std::move(description));
}

}  // namespace

// Bones become nodes in the same order, so a bone's index is also its node's index. A parent must
// come before its children in the skeleton, since its node is looked up while theirs are being
// added.
ClipWriter::ClipWriter(const Skeleton& skeleton) : _model(std::make_unique<tinygltf::Model>()) {
    _model->asset.generator = "Club Fernwick bake";
    _model->buffers.emplace_back();
    _model->scenes.emplace_back();
    _model->defaultScene = 0;
    for (int bone = 0; bone < std::ssize(skeleton.bones); ++bone) {
        const Vec3 position = skeleton.LocalPosition(bone);
        tinygltf::Node& node = _model->nodes.emplace_back();
        node.name = skeleton.bones[bone].name;
        node.translation = {-position.x, position.y, position.z};
        const int parent = skeleton.bones[bone].parent;
        (parent == Skeleton::NoBone ? _model->scenes[0].nodes : _model->nodes[parent].children).push_back(bone);
    }
}

// The destructor is defined here because the header only declares the model's type, and a
// unique_ptr needs the full type to delete it.
ClipWriter::~ClipWriter() = default;

void ClipWriter::Add(const ClipRecipe& recipe, const ClipTracks& tracks) {
    tinygltf::Animation animation;
    animation.name = recipe.name;
    const auto add = [&](const std::string& object, const char* path, std::vector<float> numbers, int width) {
        // Glitches such as a division by zero in a pose surface here as NaN or infinity, and stop
        // the bake with the clip, path and object named.
        if (!std::ranges::all_of(numbers, [](float number) { return IsFinite(number); })) {
            throw ContentError(fmt::format("clips.{}: no {} can be found for {}", recipe.name, path, object));
        }
        AddChannel(animation, object, path, std::move(numbers), width, recipe.length);
    };
    for (const auto& [object, values] : tracks.positions) add(object, "translation", Flatten(values, -1), 3);
    for (const auto& [object, values] : tracks.rotations) add(object, "rotation", Flatten(values), 4);
    // Scales keep their sign, since flipping an axis doesn't change a size along it.
    for (const auto& [object, values] : tracks.scales) add(object, "scale", Flatten(values, 1), 3);
    // glTF allows no animation without a channel, and a root that stands still changes nothing.
    if (animation.channels.empty()) add(RootMotionNode, "translation", {0, 0, 0}, 3);

    Value::Array events, curves;
    for (const ClipEvent& event : recipe.events) events.push_back(Describe(event));
    for (const auto& [target, values] : tracks.curves) {
        // "input" and "output" are accessor indices, as in a glTF sampler. Curves keep a key for
        // each frame, even if they are constant.
        curves.emplace_back(Value::Object{{"object", Value(target.first)},
                                          {"property", Value(target.second)},
                                          {"input", Value(AddTimes(values.size(), recipe.length))},
                                          {"output", Value(AddAccessor(values, 1))}});
    }
    // The length can't always be told from the keys: if every channel is constant, the only key
    // left is at time 0.
    Value::Object extras{{"length", Value(double(recipe.length))}, {"loop", Value(recipe.loop)}};
    if (!events.empty()) extras["events"] = Value(std::move(events));
    if (!curves.empty()) extras["curves"] = Value(std::move(curves));
    animation.extras = Value(std::move(extras));
    _model->animations.push_back(std::move(animation));
}

void ClipWriter::AddChannel(tinygltf::Animation& animation, const std::string& object, const char* path,
                            std::vector<float> numbers, int width, float length) {
    // A still rotation of 31 frames shrinks from 124 numbers to 4, and so gets a single key at
    // time 0.
    if (IsConstant(numbers, width)) numbers.resize(width);
    tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
    // The index is taken before the sampler is appended, so it points at the one added below.
    channel.sampler = int(animation.samplers.size());
    channel.target_node = NodeNamed(object);
    channel.target_path = path;
    tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
    sampler.input = AddTimes(numbers.size() / width, length);
    sampler.output = AddAccessor(numbers, width);
}

// Bones were added first, so a track named after a bone drives that bone. An unknown name becomes
// a new node at the root of the scene.
int ClipWriter::NodeNamed(const std::string& name) {
    std::vector<tinygltf::Node>& nodes = _model->nodes;
    const int index = int(std::ranges::find(nodes, name, &tinygltf::Node::name) - nodes.begin());
    if (index == std::ssize(nodes)) {
        nodes.emplace_back().name = name;
        _model->scenes[0].nodes.push_back(index);
    }
    return index;
}

// Needs a count of at least 1. The loop skips key 0, so a single key never divides by zero, and
// the last key lands exactly on the length: 4 keys over 1.5 seconds give 0, 0.5, 1 and 1.5.
int ClipWriter::AddTimes(size_t count, float length) {
    std::vector<float> times(count);
    for (size_t i = 1; i < count; ++i) times[i] = length * (float(i) / (count - 1));
    const int index = AddAccessor(times, 1);
    // glTF requires these bounds on the times of an animation. A shared accessor just gets the
    // same values again.
    _model->accessors[index].minValues = {0};
    _model->accessors[index].maxValues = {times.back()};
    return index;
}

int ClipWriter::AddAccessor(std::span<const float> numbers, int width) {
    // The numbers themselves are the key, and the index stored is the one that the next accessor
    // will get. Widths are kept apart because the same numbers make a different count and type.
    const auto [entry, isNew] =
        _accessors[width].try_emplace({numbers.begin(), numbers.end()}, int(_model->accessors.size()));
    if (!isNew) return entry->second;

    std::vector<unsigned char>& bytes = _model->buffers[0].data;
    tinygltf::Accessor& accessor = _model->accessors.emplace_back();
    accessor.bufferView = 0;
    // The offset must be read before the bytes are appended. After a first track of 6 floats, the
    // next starts at 24.
    accessor.byteOffset = bytes.size();
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = width == 1 ? TINYGLTF_TYPE_SCALAR : width == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4;
    accessor.count = numbers.size() / width;

    const auto* first = reinterpret_cast<const unsigned char*>(numbers.data());
    bytes.insert(bytes.end(), first, first + numbers.size_bytes());
    // One view covers the whole buffer and grows with it; accessors differ only by their offset.
    _model->bufferViews.resize(1);
    _model->bufferViews[0].buffer = 0;
    _model->bufferViews[0].byteLength = bytes.size();
    return entry->second;
}

// The two flags ask for no pretty printing and for the binary form.
std::string ClipWriter::Bytes() const {
    std::ostringstream stream;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(_model.get(), stream, false, true);
    return std::move(stream).str();
}

}  // namespace bake::clips
