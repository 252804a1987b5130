/*
 * Builds an `AnimatorController` from documents in two passes. `AddFile` walks a file and its
 * includes, gathering parameters and the names and hashes of states, while the raw data of states
 * and any-state transitions waits in `_sources`. `FinishLayer` then resolves that data into
 * motions, transitions and slots, when every name is known. `_sources` runs parallel to the
 * controller's layers, and its states to theirs, so both must grow together. Mistakes are reported
 * through `Fail` on the piece of data concerned.
 */
#include <sstream>

#include "engine/animation/clips/ClipFile.h"
#include "engine/animation/controllers/AnimatorController.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

constexpr float DefaultFade = 0.15f;

/// Puts a controller together from a file and those that it includes. Names are looked up only once every file has
/// been read, so the files may refer to each other in any order.
class ControllerReader {
public:
    AnimatorController Read(const Data& data) {
        AddFile(data);
        if (_controller.layers.empty()) data["layers"].Fail("a controller needs a layer");
        for (size_t i = 0; i < _sources.size(); ++i) FinishLayer(_controller.layers[i], _sources[i]);
        // Moves the result out, so a reader serves for one controller.
        return std::move(_controller);
    }

private:
    // `place` is where the layer was first seen and serves for complaints. `states[i]` describes
    // state i of the layer.
    struct LayerSource {
        Data place;
        Data initialState;
        std::vector<Data> states;
        std::vector<Data> anyState;
    };

    void AddFile(const Data& file) {
        file.AllowOnly({"parameters", "layers", "include"});
        const Data parameters = file["parameters"], layers = file["layers"], includes = file["include"];
        for (const auto& [name, parameter] : parameters.Members()) AddParameter(name, parameter);
        for (const auto& [name, layer] : layers.Members()) AddLayer(name, layer);
        // Includes come after the file's own content, so where both set a layer's weight, flags,
        // mask or initial state, the included file wins.
        for (const Data& include : includes.Items()) {
            const std::string& address = include.String();
            const std::vector<std::string> paths = address.ends_with('/')
                                                       ? Assets::List(address.substr(0, address.size() - 1), ".json")
                                                       : std::vector{address};
            for (const std::string& path : paths) {
                // The path is noted before its file is read, so files that include each other do
                // not recurse forever, and one reached by two routes adds its states once.
                if (_included.insert(path).second) AddFile(Assets::Document(path));
            }
        }
    }

    void AddParameter(const std::string& name, const Data& data) {
        AnimatorParameter parameter{.name = name, .hash = NameHash(name)};
        if (data.IsObject()) {
            data.AllowOnly({"type", "initial", "hash"});
            parameter.type = data["type"].As<AnimatorParameterType>();
            // A bool is stored as 0 or 1, since parameters of every type start from a float.
            parameter.initial = data["initial"].IsBool() ? data["initial"].Bool() : data.Get("initial", 0.0f);
            parameter.hash = ReadHash(data, name);
        } else {
            parameter.type = data.As<AnimatorParameterType>();
        }
        // Repeats are accepted if the types agree, but the first one's initial value stands.
        const int known = _controller.FindParameter(parameter.hash);
        if (known == Motion::None) return _controller.parameters.push_back(std::move(parameter));
        if (_controller.parameters[known].type != parameter.type) data.Fail("this parameter already has another type");
    }

    void AddLayer(const std::string& name, const Data& data) {
        data.AllowOnly({"weight", "additive", "ikPass", "mask", "initial", "states", "clips", "anyState"});
        const size_t index =
            std::ranges::find(_controller.layers, name, &AnimatorLayer::name) - _controller.layers.begin();
        // An unknown name gives the index one past the end, which is just where the new layer
        // lands.
        if (index == _sources.size()) {
            _controller.layers.push_back({.name = name});
            _sources.push_back({.place = data});
        }
        // Taken after the vectors have grown, which would leave earlier references dangling.
        AnimatorLayer& layer = _controller.layers[index];
        LayerSource& source = _sources[index];
        // The defaults are the present values, so a later file changes only what it mentions. A
        // mask is replaced whole, not merged.
        layer.weight = data.Get("weight", layer.weight);
        layer.additive = data.Get("additive", layer.additive);
        layer.ikPass = data.Get("ikPass", layer.ikPass);
        layer.mask = data.Get("mask", layer.mask);
        if (data.Has("initial")) source.initialState = data["initial"];

        const Data states = data["states"], files = data["clips"], anyState = data["anyState"];
        for (const auto& [stateName, state] : states.Members()) AddState(index, stateName, state, state);
        for (const Data& file : files.Items()) {
            for (const Asset<AnimationClip>& clip : file.As<Asset<ClipFile>>()->clips) {
                // A state written out in this same block takes precedence over the clip of that
                // name. Otherwise the clip gets a plain state whose data is its address, such as
                // "walk.glb#Idle", which `ReadMotion` treats like any other string.
                if (!states.Has(clip->name)) AddState(index, clip->name, file.String() + '#' + clip->name, file);
            }
        }
        source.anyState.insert(source.anyState.end(), anyState.Items().begin(), anyState.Items().end());
    }

    void AddState(size_t layerIndex, const std::string& name, const Data& data, const Data& place) {
        AnimatorLayer& layer = _controller.layers[layerIndex];
        const int32_t hash = data.IsObject() ? ReadHash(data, name) : NameHash(name);
        // The test is by hash, so a clash of two different names is caught too. `FindState` could
        // return only the first of them.
        if (layer.FindState(hash)) place.Fail(fmt::format("the layer already has a state \"{}\"", name));
        layer.states.push_back({.name = name, .hash = hash});
        _sources[layerIndex].states.push_back(data);
    }

    /// Signed or unsigned.
    static int32_t ReadHash(const Data& data, std::string_view name) {
        // An unsigned 4294967295 wraps to the signed -1, so both spellings give the same hash.
        return data.Has("hash") ? int32_t(data["hash"].Integer()) : NameHash(name);
    }

    void FinishLayer(AnimatorLayer& layer, const LayerSource& source) {
        if (layer.states.empty()) source.place.Fail("a layer needs a state, even an empty one");
        // Without an initial state named, index 0 remains: the first state added.
        if (!source.initialState.IsNull()) layer.initialState = StateNamed(layer, source.initialState);
        for (const Data& transition : source.anyState) {
            if (!transition.Has("when")) transition["when"].Fail("this would be taken all the time");
            layer.anyState.push_back(ReadTransition(layer, transition));
        }
        for (size_t i = 0; i < layer.states.size(); ++i) {
            ReadState(layer, layer.states[i], source.states[i]);
            // Needs the motion and the slots that `ReadState` has just filled in.
            Measure(layer.states[i]);
        }
    }

    void ReadState(const AnimatorLayer& layer, AnimatorState& state, const Data& data) {
        // Comes before the test below since a state may be just the address of a clip. Data that
        // is neither string nor object leaves the motion empty.
        state.motion = ReadMotion(data, {});
        if (!data.IsObject()) return;
        data.AllowOnly({"clip", "slot", "blend", "motions", "speed", "groundSpeed", "synced", "hash", "speedParameter",
                        "cycleOffset", "transitions", "next", "fade"});
        if (data.Has("speedParameter")) state.speedParameter = ParameterNamed(data["speedParameter"]);
        if (data["cycleOffset"].IsString()) {
            state.cycleOffsetParameter = ParameterNamed(data["cycleOffset"]);
        } else {
            state.cycleOffset = data.Get("cycleOffset", 0.0f);
        }

        const Data transitions = data["transitions"];
        for (const Data& transition : transitions.Items())
            state.transitions.push_back(ReadTransition(layer, transition));
        if (data.Has("next")) {
            // Listed transitions stay ahead of this one. The state's own `fade` is read only here.
            state.transitions.push_back(
                {.target = StateNamed(layer, data["next"]), .fade = data.Get("fade", DefaultFade)});
        }
    }

    void Measure(AnimatorState& state) const {
        std::vector<WeightedMotion> blend;
        state.motion.CollectClips(_controller.InitialParameters(), 1, blend);
        state.length = CycleLength(blend, _controller.slots);
        state.loop = IsLooping(blend, _controller.slots);
    }

    Motion ReadMotion(const Data& data, const Motion& parent) {
        // A part starts from its tree's settings. Speeds multiply, so 2 on the tree and 1.5 on the
        // part give 3; `groundSpeed` and `synced` are replaced instead.
        Motion motion{.speed = parent.speed, .groundSpeed = parent.groundSpeed, .synced = parent.synced};
        if (data.IsString()) motion.slot = AddSlot(data, {});
        if (!data.IsObject()) return motion;

        motion.speed *= data.Get("speed", 1.0f);
        // Written as a negation so that NaN fails too. `CycleLength` divides by this speed.
        if (!(motion.speed > 0)) data["speed"].Fail("expected a speed above 0");
        motion.groundSpeed = data.Get("groundSpeed", motion.groundSpeed);
        motion.synced = data.Get("synced", motion.synced);
        if (data.Has("blend")) {
            ReadTree(motion, data["blend"], data["motions"]);
        } else if (data.Has("clip") || data.Has("slot")) {
            motion.slot = AddSlot(data["clip"], data["slot"]);
        }
        return motion;
    }

    void ReadTree(Motion& tree, const Data& parameters, const Data& children) {
        const bool planar = parameters.IsArray();
        if (planar && parameters.Size() != 2) parameters.Fail("expected one parameter, or a list of two");
        tree.parameterX = ParameterNamed(planar ? parameters.Items()[0] : parameters);
        if (planar) tree.parameterY = ParameterNamed(parameters.Items()[1]);

        // A tree without children would pass for a single clip in `CollectClips`.
        if (children.Items().empty()) children.Fail("a blend needs motions");
        for (const Data& child : children.Items()) {
            const std::span<const Data> pair = child.Items();
            if (pair.size() != 2) child.Fail("expected [place, motion]");
            if (pair[1].IsObject())
                pair[1].AllowOnly({"clip", "slot", "blend", "motions", "speed", "groundSpeed", "synced"});
            Motion motion = ReadMotion(pair[1], tree);
            motion.at = planar ? pair[0].As<Vec2>() : Vec2(pair[0].As<float>(), 0);
            // `CollectClips` looks for the first child above the value and measures the gap to the
            // one below, so order matters and equal places are refused. The children of a planar
            // tree may come in any order.
            if (!planar && !tree.children.empty() && motion.at.x <= tree.children.back().at.x) {
                pair[0].Fail("motions must be in rising order");
            }
            tree.children.push_back(std::move(motion));
        }
    }

    int AddSlot(const Data& address, const Data& name) {
        Asset<AnimationClip> clip = address.As<Asset<AnimationClip>>();
        // Each use gets its own slot, even for a clip already present. Without a name given, the
        // slot takes the clip's.
        _controller.slots.push_back({name.IsNull() ? clip->name : name.String(), clip});
        return int(_controller.slots.size()) - 1;
    }

    AnimatorTransition ReadTransition(const AnimatorLayer& layer, const Data& data) const {
        data.AllowOnly({"to", "when", "exitTime", "fade"});
        AnimatorTransition transition{.target = StateNamed(layer, data["to"]),
                                      .exitTime = data["exitTime"].As<std::optional<float>>(),
                                      .fade = data.Get("fade", DefaultFade)};
        const Data when = data["when"];
        // A single string is viewed as a list of one.
        for (const Data& text : when.IsString() ? std::span(&when, 1) : when.Items()) {
            const int parameter = transition.conditions.emplace_back(ReadCondition(text)).parameter;
            if (_controller.parameters[parameter].type == AnimatorParameterType::Trigger) {
                transition.triggers.push_back(parameter);
            }
        }
        return transition;
    }

    /// "Open", "!Open" or "Speed > 0.5".
    AnimatorTransition::Condition ReadCondition(const Data& data) const {
        using Test = AnimatorTransition::Condition::Test;
        static const std::map<std::string, Test> Tests{
            {"==", Test::Equal}, {"!=", Test::NotEqual}, {">", Test::Greater}, {"<", Test::Less}};

        // Words are split at spaces: "Speed > 0.5" gives a name, a sign and then a number, while
        // "Speed>0.5" would be looked up as one name.
        std::istringstream words(data.String());
        std::string name, sign;
        words >> name >> sign;
        const bool negated = sign.empty() && name.starts_with('!');
        // `negated` doubles as the number of characters to drop. "!Open" thus tests Open == 0, and
        // "Open" tests Open != 0.
        AnimatorTransition::Condition condition{.parameter = ParameterNamed(name.substr(negated), data),
                                                .test = negated ? Test::Equal : Test::NotEqual};
        if (sign.empty()) return condition;
        if (!Tests.contains(sign) || !(words >> condition.value)) data.Fail("expected ==, !=, > or <, and a number");
        condition.test = Tests.at(sign);
        return condition;
    }

    int ParameterNamed(const Data& name) const { return ParameterNamed(name.String(), name); }

    int ParameterNamed(const std::string& name, const Data& place) const {
        const auto found = std::ranges::find(_controller.parameters, name, &AnimatorParameter::name);
        if (found == _controller.parameters.end()) place.Fail(fmt::format("there is no parameter \"{}\"", name));
        return int(found - _controller.parameters.begin());
    }

    static int StateNamed(const AnimatorLayer& layer, const Data& name) {
        // The index holds for this layer only, and stays valid because no state is added once
        // layers are being finished.
        const auto found = std::ranges::find(layer.states, name.String(), &AnimatorState::name);
        if (found == layer.states.end()) name.Fail(fmt::format("the layer has no state \"{}\"", name.String()));
        return int(found - layer.states.begin());
    }

    AnimatorController _controller;
    std::vector<LayerSource> _sources;
    std::set<std::string> _included;
};

}  // namespace

AnimatorController AnimatorController::FromData(const Data& data) { return ControllerReader().Read(data); }

}  // namespace engine
