/*
 * Builds the ClipRecipe of one named clip from its own data and that of the clips it derives from.
 * GatherLine lines them up with the oldest first, so parameters, gait, pose and waves build up
 * along the line, while other settings come from the nearest clip that has them. The steps in Read
 * depend on each other: parameters feed the numbers, and tempo or gait sets the length and _beat
 * by which keys, waves and events are timed.
 */
#include "bake/clips/ClipReader.h"

#include "bake/clips/PoseReader.h"
#include "engine/assets/Codec.h"

namespace bake::clips {
namespace {

// A clip that derives from itself would be followed forever, so a line of more than the clip and
// this many ancestors is refused.
constexpr size_t MaxAncestors = 16;
constexpr float MaxFrames = 20000;
/// With fewer, a planted foot wobbles between frames.
constexpr float FramesPerStride = 36;
// In seconds: how far apart two times may be and still count as one, since dividing and scaling
// them rounds.
constexpr float SameTime = 1e-4f;

// Names that are missing here are refused by ReadGait, so a new setting has to be added to take
// effect.
const std::map<std::string_view, float Gait::*> GaitSettings{{"speed", &Gait::speed},
                                                             {"stride", &Gait::stride},
                                                             {"cycles", &Gait::cycles},
                                                             {"direction", &Gait::direction},
                                                             {"facing", &Gait::facing},
                                                             {"stance", &Gait::stance},
                                                             {"lift", &Gait::lift},
                                                             {"liftPeak", &Gait::liftPeak},
                                                             {"heelStrike", &Gait::heelStrike},
                                                             {"toeOff", &Gait::toeOff},
                                                             {"swingOut", &Gait::swingOut},
                                                             {"crouch", &Gait::crouch},
                                                             {"bounce", &Gait::bounce},
                                                             {"sway", &Gait::sway},
                                                             {"hipTurn", &Gait::hipTurn},
                                                             {"hipDrop", &Gait::hipDrop},
                                                             {"shoulderTurn", &Gait::shoulderTurn},
                                                             {"rock", &Gait::rock},
                                                             {"nod", &Gait::nod},
                                                             {"armSwing", &Gait::armSwing},
                                                             {"elbowSwing", &Gait::elbowSwing},
                                                             {"limp", &Gait::limp}};

/// Follows the keys, which end before `span`, with the same again from there.
void AppendCopy(std::vector<Key>& keys, size_t count, float span, bool mirrored) {
    // Indices stay good while push_back moves the keys to larger storage, and the fixed count
    // keeps the loop from copying its own copies.
    for (size_t i = 0; i < count; ++i) {
        keys.push_back({keys[i].time + span, mirrored ? Mirrored(keys[i].pose) : keys[i].pose, keys[i].arrival});
    }
}

class ClipReader {
public:
    // The order of the fields matters: _parameters is declared before _poses, so it exists by the
    // time it is passed on.
    ClipReader(const std::string& name, const RecipeFile& file, const BodyRig* rig)
        : _file(file), _poses(file, rig, _parameters), _clip{.name = name} {
        GatherLine(file.FindClip(name));
    }

    ClipRecipe Read() {
        // The parameters of the whole line are set before anything else is read, so a clip can
        // change a number that its ancestor's gait or keys use.
        for (const Data& clip : _line) ReadParameters(clip["params"]);
        // A tempo of 120 makes a beat of 0.5 seconds. This also holds for a gait until
        // ReadSettings replaces it.
        _beat = 60 / Positive("tempo", 60);
        for (const Data& clip : _line) ReadGait(clip["gait"]);
        ReadSettings();
        // Keys, events and the list of bones are taken whole from one clip, so a derived clip that
        // has its own replaces them, whereas its waves are added to those it inherits.
        ReadKeys(Last("keys"));
        for (const Data& clip : _line) ReadWaves(clip["waves"]);
        ReadEvents(Last("events"));
        ReadOnly(Last("only"));
        // The recipe is moved out, so a reader can be used only once.
        return std::move(_clip);
    }

private:
    void GatherLine(const Data& clip) {
        clip.AllowOnly({"from", "params", "length", "tempo", "rate", "loop", "pose", "keys", "alternate", "repeat",
                        "waves", "gait", "loose", "mirror", "reverse", "events", "only"});
        if (_line.size() > MaxAncestors) clip["from"].Fail("this clip derives from itself");
        // Each ancestor goes in front of the clip that names it, which leaves the clip itself
        // last.
        _line.insert(_line.begin(), clip);
        if (clip.Has("from")) GatherLine(_file.FindClip(clip["from"]));
    }

    Data Last(std::string_view key) const {
        const auto found = std::find_if(_line.rbegin(), _line.rend(), [&](const Data& clip) { return clip.Has(key); });
        // When no clip has the key, the lookup on the clip itself gives the null that Number
        // replaces with a fallback, and a place for Fail to point at.
        return (found != _line.rend() ? *found : _line.back())[key];
    }

    float Number(const Data& data, float fallback) const { return data.IsNull() ? fallback : _parameters.Number(data); }
    float Seconds(const Data& time) const { return _parameters.Number(time) * _beat; }
    bool Flag(std::string_view key, bool fallback = false) const { return Number(Last(key), fallback) != 0; }

    float Positive(std::string_view key, float fallback) const {
        const float value = Number(Last(key), fallback);
        // Written as a negation so that a NaN is refused too.
        if (!(value > 0)) Last(key).Fail("expected a number above 0");
        return value;
    }

    void ReadParameters(const Data& parameters) {
        for (const auto& [name, value] : parameters.Members()) _parameters.Set(name, _parameters.Number(value));
    }

    void ReadGait(const Data& data) {
        if (data.IsNull()) return;
        // The gait is created once and then altered, so a derived clip needs to name only the
        // settings that differ.
        Gait& gait = _clip.gait ? *_clip.gait : _clip.gait.emplace();
        for (const auto& [name, value] : data.Members()) {
            if (!GaitSettings.contains(name)) value.Fail("a gait has no such setting");
            gait.*GaitSettings.at(name) = _parameters.Number(value);
        }
        // Checked after each clip in the line, so an ancestor's gait has to hold up without the
        // changes made by clips derived from it.
        if (!(gait.speed > 0 && gait.stride > 0 && gait.cycles >= 1)) data.Fail("this gait goes nowhere");
        if (!(Min(gait.stance, gait.liftPeak) > 0 && Max(gait.stance, gait.liftPeak) < 1)) {
            data.Fail("stance and liftPeak lie between 0 and 1");
        }
    }

    void ReadSettings() {
        // A gait loops unless told otherwise.
        _clip.loop = Flag("loop", _clip.gait.has_value());
        _clip.mirror = Flag("mirror");
        _clip.reverse = Flag("reverse");
        _clip.looseness = Number(Last("loose"), 1);
        _clip.rate = Positive("rate", _clip.rate);
        if (_clip.gait) {
            _clip.length = _clip.gait->Duration();
            // Two cycles in 1.5 seconds need 36 * 2 / 1.5 = 48 frames a second; a higher rate in
            // the recipe is kept.
            _clip.rate = Max(_clip.rate, FramesPerStride * _clip.gait->cycles / _clip.length);
            // Keys and waves of a gait are timed in strides, so they keep in step whatever its speed.
            _beat = _clip.length / _clip.gait->cycles;
        } else {
            // The fallback of 0 is itself refused, so a clip without a gait must give a length.
            _clip.length = Positive("length", 0) * _beat;
        }
        // Comes last because a gait may have raised the rate.
        if (_clip.length * _clip.rate > MaxFrames) Last("length").Fail("too many frames");
    }

    void ReadKeys(const Data& data) {
        const int repeats = RoundToInt(Positive("repeat", 1));
        const bool alternate = Flag("alternate");
        // The part of the clip that the written keys fill. With a length of 4, two repeats and
        // alternate, it is 1: a key at 0 returns mirrored at 1, as written at 2 and mirrored at 3.
        const float span = _clip.length / Max(repeats, 1) / (alternate ? 2 : 1);
        const bool copied = alternate || repeats > 1;

        std::vector<Key>& keys = _clip.keys;
        // This reference holds only until another key is added, so the start pose is finished
        // before the loop.
        Controls& start = keys.emplace_back().pose;
        for (const Data& clip : _line) _poses.Apply(clip["pose"], start);
        _poses.SetStart(start);
        for (const Data& key : data.Items()) {
            ReadKey(key);
            // Copied keys have to stop short of the span, because the first copy lands exactly on
            // it; otherwise a key may lie on the end.
            if (keys.back().time > span + (copied ? -SameTime : SameTime)) {
                key.Fail(fmt::format("keys must end {} {:g}", copied ? "before" : "by", span / _beat));
            }
        }

        if (alternate) AppendCopy(keys, keys.size(), span, true);
        // Counted after the mirrored half is added, so each repeat brings both halves.
        const size_t count = keys.size();
        for (int i = 1; i < repeats; ++i) AppendCopy(keys, count, i * _clip.length / repeats, false);
        // A loop ends on its first key so that it closes without a jump, unless a key already
        // stands at the end.
        if (_clip.loop && keys.back().time < _clip.length - SameTime) AppendCopy(keys, 1, _clip.length, false);
    }

    void ReadKey(const Data& data) {
        const std::span<const Data> items = data.Items();
        if (items.size() < 2 || items.size() > 3) data.Fail("expected [time, pose] or [time, pose, arrival]");
        // Starts from the pose of the key before, so a key needs to give only what changes.
        Key key{.time = Seconds(items[0]), .pose = _clip.keys.back().pose};
        _poses.Apply(items[1], key.pose);
        if (items.size() == 3) key.arrival = items[2].As<Arrival>();

        // A key at time 0 takes the place of the start pose, which it has already copied, so
        // clearing loses nothing. Later keys must each come strictly after the one before.
        if (key.time == 0 && _clip.keys.size() == 1) {
            _clip.keys.clear();
        } else if (key.time <= _clip.keys.back().time) {
            items[0].Fail("keys must be in order of time");
        }
        _clip.keys.push_back(std::move(key));
    }

    void ReadWaves(const Data& waves) {
        for (const Data& data : waves.Items()) {
            data.AllowOnly({"on", "size", "period", "phase", "shape", "opposite", "during"});
            Wave wave{.shape = data.Get("shape", WaveShape::Sine),
                      .size = _parameters.Number(data["size"]),
                      .period = Number(data["period"], 0) * _beat,
                      .phase = Number(data["phase"], 0)};
            if (data.Has("during")) {
                wave.during = data["during"].As<Vec2>() * _beat;
                if (wave.during->x >= wave.during->y) data["during"].Fail("expected a start and a later end");
            }
            // One entry can drive several controls, and each gets a wave of its own.
            for (std::string& control : _poses.ControlsNamed(data["on"])) {
                wave.control = std::move(control);
                _clip.waves.push_back(wave);
                // The wave was copied into the list first, so this affects only the next control:
                // with opposite set, the phases run 0, 0.5, 1 and so on, and neighbours move
                // against each other.
                if (data.Get("opposite", false)) wave.phase += 0.5f;
            }
        }
    }

    void ReadEvents(const Data& events) {
        for (const Data& data : events.Items()) {
            const std::span<const Data> items = data.Items();
            if (items.size() < 2 || items.size() > 3)
                data.Fail("expected [time, function] or [time, function, argument]");
            ClipEvent event{.time = Seconds(items[0]), .function = items[1].String()};
            if (event.time < 0 || event.time > _clip.length) items[0].Fail("this lies outside the clip");
            // The range is checked on the time as written and only then flipped: in a reversed
            // clip of 2 seconds, an event at 0.5 moves to 1.5.
            if (_clip.reverse) event.time = _clip.length - event.time;
            if (items.size() == 3 && items[2].IsString()) {
                event.argument = items[2].String();
            } else if (items.size() == 3) {
                event.argument = items[2].As<int>();
            }
            _clip.events.push_back(std::move(event));
        }
    }

    void ReadOnly(const Data& bones) {
        for (const Data& name : bones.Items()) {
            // Checked before the lookup, so that a misspelt bone is reported where it is written.
            if (!_file.Bones().Has(name.String())) name.Fail("there is no such bone");
            _clip.only.push_back(_file.Bones().Find(name.String()));
        }
    }

    const RecipeFile& _file;
    Parameters _parameters;
    PoseReader _poses;
    ClipRecipe _clip;
    std::vector<Data> _line;  ///< The clip last, after those that it derives from.
    float _beat = 1;          ///< Seconds in the recipe's unit of time.
};

}  // namespace

// Each clip gets a fresh reader, so parameters and beat never carry over from one clip to the
// next.
ClipRecipe ReadClip(const std::string& name, const RecipeFile& file, const BodyRig* rig) {
    return ClipReader(name, file, rig).Read();
}

}  // namespace bake::clips
