/*
 * Reads the animations of a glTF file into engine clips. `Load` parses the file with tinygltf and
 * gives each animation a `ClipReader`, which sends node channels and the curves in the extras
 * alike through `AddTrack`. There raw numbers become keys in engine axes, on timelines that tracks
 * can share. Root motion is split off only once all tracks are in; then the rest is sorted and the
 * clip packed. Bad content surfaces as a `ContentError`, which `Load` rethrows with the address
 * and the animation's name.
 */
#include "engine/animation/clips/ClipFile.h"

#include <tiny_gltf.h>

#include "engine/assets/AssetAddress.h"

namespace engine {
namespace {

using tinygltf::Value;

constexpr std::string_view RootMotionNode = "RootMotion";
constexpr float FullShape = 100;
/// A cubic piece is played as this many straight ones.
constexpr int CubicSteps = 8;

void Require(bool condition, std::string_view complaint) {
    if (!condition) throw ContentError(std::string(complaint));
}

template <class T>
const T& At(const std::vector<T>& items, int index) {
    // tinygltf uses -1 for an absent reference, so this also catches a channel without a node or a
    // node without a mesh.
    Require(index >= 0 && index < std::ssize(items), "an index is out of range");
    return items[index];
}

// tinygltf asserts where a value is not of the kind asked for.
const Value& Member(const Value& value, const std::string& key) {
    // An absent key reads as null, whose number is 0, flag false, and string and array empty, so
    // extras can be left out. It is static because a reference to it is returned.
    static const Value none;
    return value.Has(key) ? value.Get(key) : none;
}

std::span<const Value> Items(const Value& value) { return value.Get<Value::Array>(); }

std::vector<float> ReadNumbers(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = At(model.accessors, index);
    Require(accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor.sparse.isSparse,
            "keys must be plain floats");
    const tinygltf::BufferView& view = At(model.bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& bytes = At(model.buffers, view.buffer).data;
    const size_t width = Max(tinygltf::GetNumComponentsInType(accessor.type), 1);
    // Count and offsets are each held to the buffer's size first, so that the sum in the second
    // test cannot wrap around a 64-bit `size_t`. Ten rotations need 10 * 4 * 4 = 160 bytes past
    // the offsets.
    Require(Max(accessor.count, Max(view.byteOffset, accessor.byteOffset)) <= bytes.size() &&
                view.byteOffset + accessor.byteOffset + accessor.count * width * sizeof(float) <= bytes.size(),
            "keys run past the end of their buffer");
    // Later code relies on this when it calls `times.back()`.
    Require(accessor.count > 0, "a track has no keys");

    std::vector<float> numbers(accessor.count * width);
    std::memcpy(numbers.data(), &bytes[view.byteOffset + accessor.byteOffset], numbers.size() * sizeof(float));
    return numbers;
}

/// glTF is right-handed: its X axis is the opposite of ours.
Vec4 EngineSigns(TrackKind kind) {
    // Mirroring X turns the position (2, 3, 4) into (-2, 3, 4). A rotation keeps x and w and flips
    // y and z. Scales and plain numbers stay as they are.
    return kind == TrackKind::Position ? Vec4(-1, 1, 1, 1) : kind == TrackKind::Rotation ? Vec4(1, -1, -1, 1) : Vec4(1);
}

/// The keys come in threes: arriving slope, value, leaving slope.
void FlattenCubic(std::vector<float>& times, std::vector<Vec4>& keys) {
    // Each gap yields its start and seven points inside it, so two keys become nine. A single key
    // skips the loop and leaves just its value.
    std::vector<float> flatTimes;
    std::vector<Vec4> flatKeys;
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        const float span = times[i + 1] - times[i];
        // Counted from here, 0 is this key's value, 1 its leaving slope, 2 the next key's arriving
        // slope and 3 the next value.
        const Vec4* piece = &keys[3 * i + 1];
        for (int step = 0; step < CubicSteps; ++step) {
            const float t = float(step) / CubicSteps;
            flatTimes.push_back(times[i] + span * t);
            // The Hermite curve of glTF, regrouped. Slopes are per second, hence the factor
            // `span`; halfway through, the result is the mean of both values plus span / 8 *
            // (leaving - arriving).
            flatKeys.push_back(Lerp(piece[0], piece[3], SmoothStep(0, 1, t)) +
                               span * t * (1 - t) * (piece[1] * (1 - t) - piece[2] * t));
        }
    }
    flatTimes.push_back(times.back());
    flatKeys.push_back(keys[keys.size() - 2]);
    times = std::move(flatTimes);
    keys = std::move(flatKeys);
}

class ClipReader {
public:
    ClipReader(const tinygltf::Model& model, AnimationClip& clip) : _model(model), _clip(clip) {}

    void Read(const tinygltf::Animation& animation) {
        const Value& extras = animation.extras;
        _clip.name = animation.name;
        _clip.loop = Member(extras, "loop").Get<bool>();
        // Only a lower bound, as `AddTrack` raises it to the last key. With 2 here and a last key
        // at 1.5 the clip lasts 2; with 1 it lasts 1.5.
        _clip.length = float(Member(extras, "length").GetNumberAsDouble());
        for (const auto& channel : animation.channels) ReadChannel(channel, At(animation.samplers, channel.sampler));
        for (const Value& curve : Items(Member(extras, "curves"))) ReadCurve(curve);
        for (const Value& event : Items(Member(extras, "events"))) ReadEvent(event);

        ExtractRootMotion();
        std::ranges::stable_sort(_clip.tracks, {}, &Track::timeline);
        std::ranges::stable_sort(_clip.events, {}, &AnimationEvent::time);
        _clip.Pack();
    }

private:
    // For three shapes, the track of the second has width 1, stride 3 and offset 1, so its key 2
    // is number 2 * 3 + 1 = 7.
    struct Layout {
        size_t width;       ///< Numbers in a key of this track.
        size_t stride;      ///< Numbers in a key of all the tracks that share the accessor.
        size_t offset = 0;  ///< Where this track's lie among them.
        float scale = 1;
    };

    void ReadChannel(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) {
        const tinygltf::Node& node = At(_model.nodes, channel.target_node);
        if (channel.target_path == "translation") AddTrack({node.name, TrackKind::Position}, sampler, {3, 3});
        if (channel.target_path == "rotation") AddTrack({node.name, TrackKind::Rotation}, sampler, {4, 4});
        if (channel.target_path == "scale") AddTrack({node.name, TrackKind::Scale}, sampler, {3, 3});
        if (channel.target_path != "weights") return;

        // The stride is the count of names, so `AddTrack` rejects names that do not match the
        // weights in number. A mesh without names gives no tracks.
        const std::span<const Value> shapes = Items(Member(At(_model.meshes, node.mesh).extras, "targetNames"));
        for (size_t i = 0; i < shapes.size(); ++i) {
            AddTrack({node.name, TrackKind::Number, "shape." + shapes[i].Get<std::string>()}, sampler,
                     {1, shapes.size(), i, FullShape});
        }
    }

    void ReadCurve(const Value& curve) {
        tinygltf::AnimationSampler sampler;
        sampler.input = Member(curve, "input").GetNumberAsInt();
        sampler.output = Member(curve, "output").GetNumberAsInt();
        AddTrack({.object = Member(curve, "object").Get<std::string>(),
                  .property = Member(curve, "property").Get<std::string>()},
                 sampler, {1, 1});
    }

    void ReadEvent(const Value& event) {
        const Value& argument = Member(event, "argument");
        _clip.events.push_back({.time = float(Member(event, "time").GetNumberAsDouble()),
                                .function = Member(event, "function").Get<std::string>()});
        if (argument.IsString()) _clip.events.back().argument = argument.Get<std::string>();
        if (argument.IsNumber()) _clip.events.back().argument = argument.GetNumberAsInt();
    }

    void AddTrack(Track track, const tinygltf::AnimationSampler& sampler, const Layout& layout) {
        std::vector<float> times = ReadNumbers(_model, sampler.input);
        const std::vector<float> numbers = ReadNumbers(_model, sampler.output);
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        track.stepped = sampler.interpolation == "STEP";
        track.keys.resize(times.size() * (cubic ? 3 : 1));
        // A cubic rotation with 10 times must have 10 * 3 * 4 = 120 numbers.
        Require(numbers.size() == track.keys.size() * layout.stride, "a track's times and keys differ in number");

        for (size_t key = 0; key < track.keys.size(); ++key) {
            for (size_t i = 0; i < layout.width; ++i)
                track.keys[key][i] = numbers[key * layout.stride + layout.offset + i];
            track.keys[key] *= EngineSigns(track.kind) * layout.scale;
        }
        if (cubic) FlattenCubic(times, track.keys);
        if (track.kind == TrackKind::Rotation) {
            for (size_t key = 1; key < track.keys.size(); ++key) {
                // q and -q are the same rotation, so a key takes the sign nearer to the one
                // before, and blending goes the short way. The previous key has been turned
                // already, which carries a flip onward.
                track.keys[key] *= Sign(Dot(track.keys[key - 1], track.keys[key]));
            }
        }

        // Must come before `times` is moved into a new timeline below. Tracks with identical times
        // share one.
        _clip.length = Max(_clip.length, times.back());
        track.timeline = int(std::ranges::find(_clip.timelines, times) - _clip.timelines.begin());
        if (track.timeline == std::ssize(_clip.timelines)) _clip.timelines.push_back(std::move(times));
        _clip.tracks.push_back(std::move(track));
    }

    void ExtractRootMotion() {
        const auto isRoot = [](const Track& track) { return track.object == RootMotionNode; };
        AnimationClip root{.timelines = _clip.timelines};
        std::ranges::copy_if(_clip.tracks, std::back_inserter(root.tracks), isRoot);
        std::erase_if(_clip.tracks, isRoot);

        std::set<float> times;
        for (const Track& track : root.tracks) {
            times.insert(root.timelines[track.timeline].begin(), root.timelines[track.timeline].end());
        }
        // The tracks have left the clip by now, so a root with a single key time leaves neither
        // tracks nor motion.
        if (times.size() < 2) return;

        root.Pack();
        RootMotion place;
        for (const float time : times) {
            root.Sample(time, [&](size_t track, Vec4 value) {
                if (root.tracks[track].kind == TrackKind::Position) place.position = Vec3(value);
                if (root.tracks[track].kind != TrackKind::Rotation) return;
                // Adding the shortest turn lets yaw run past a half turn: 170 degrees followed by
                // -170 becomes 190 rather than a spin back.
                place.yaw += DeltaAngle(place.yaw, Yaw(Normalized(ToRotation(value)) * Vector::Forward));
            });
            _clip.rootTimes.push_back(time);
            _clip.rootKeys.push_back(place);
        }
        // Taken before the loop, which overwrites the first key. Afterwards the motion starts at
        // the origin, and the last key holds the whole displacement.
        const RootMotion fromStart = _clip.rootKeys.front().Inverse();
        for (RootMotion& key : _clip.rootKeys) key = fromStart.Then(key);
    }

    const tinygltf::Model& _model;
    AnimationClip& _clip;
};

// Reports success without decoding, so that images, which clips do not use, neither cost time nor
// make a load fail.
bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

Asset<ClipFile> ClipFile::Load(const AssetAddress& address) {
    const std::filesystem::path path = address.Locate({".glb", ".gltf"});
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const bool loaded = path.extension() == ".glb" ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                                                   : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!loaded) throw ContentError(fmt::format("{}: {}", address.path, error));

    auto file = std::make_shared<ClipFile>();
    for (const tinygltf::Animation& animation : model.animations) {
        try {
            ClipReader(model, *file->clips.emplace_back(std::make_shared<AnimationClip>())).Read(animation);
        } catch (const ContentError& fault) {
            throw ContentError(fmt::format("{}#{}: {}", address.path, animation.name, fault.what()));
        }
    }
    return file;
}

}  // namespace engine
