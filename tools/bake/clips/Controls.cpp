/*
 * Defines which controls exist and how they behave when unset, added to, mirrored or trailed. The
 * dial tables are the one list of body controls: recipe checks read their names and follow-through
 * reads their lags. Objects have no table, so their controls are told apart by the text of their
 * names. Reading and adding both go through the rest value, so a control missing from a pose still
 * has a sensible start.
 */
#include "bake/clips/Controls.h"

#include <cctype>
#include <span>

namespace bake::clips {
namespace {

// The lag is in seconds at a looseness of 1; a dial without one follows its keys exactly.
struct Dial {
    std::string_view name;
    float lag = 0;
};

constexpr Dial RootDials[] = {{"x"}, {"y"}, {"z"}, {"turn"}};
constexpr Dial HipsDials[] = {{"x"}, {"y"}, {"z"}, {"bend"}, {"turn"}, {"lean"}};
// Lags grow from the spine to the head and from the shoulder to the hand, so that movement runs
// outwards through the body.
constexpr Dial SpineDials[] = {{"bend", 0.025f}, {"turn", 0.025f}, {"lean", 0.025f}};
constexpr Dial ChestDials[] = {{"bend", 0.035f}, {"turn", 0.035f}, {"lean", 0.035f}};
constexpr Dial HeadDials[] = {{"bend", 0.05f}, {"turn", 0.04f}, {"lean", 0.055f}, {"thrust", 0.04f}, {"steady"}};
constexpr Dial ArmDials[] = {{"shrug", 0.02f}, {"reach", 0.02f}, {"forward", 0.03f}, {"out", 0.03f},  {"twist", 0.04f},
                             {"elbow", 0.05f}, {"roll", 0.055f}, {"wrist", 0.07f},   {"tilt", 0.07f}, {"grip", 0.04f},
                             {"thumb", 0.04f}, {"index", 0.03f}, {"middle", 0.045f}, {"ring", 0.06f}, {"spread", 0.04f},
                             {"x", 0.03f},     {"y", 0.03f},     {"z", 0.03f},       {"pin"}};
// Legs have no lag: a foot that trailed its keys would slide while it is planted.
constexpr Dial LegDials[] = {{"x"},    {"y"},    {"z"},    {"heel"},  {"pitch"},
                             {"roll"}, {"turn"}, {"knee"}, {"orbit"}, {"slide"}};

std::span<const Dial> FindDials(std::string_view part) {
    if (part == "root") return RootDials;
    if (part == "hips") return HipsDials;
    if (part == "spine") return SpineDials;
    if (part == "chest") return ChestDials;
    if (part == "head") return HeadDials;
    if (part == "leftArm" || part == "rightArm") return ArmDials;
    if (part == "leftLeg" || part == "rightLeg") return LegDials;
    return {};
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Limbs swap sides and keep their values, because they count outwards: "leftArm.out" at 30 becomes
// "rightArm.out" at 30. On the middle of the body, sideways values change sign, so "hips.turn"
// goes from 8 to -8. Objects stay as they are.
std::pair<std::string, float> MirroredControl(const std::string& control, float value) {
    if (control.starts_with("left")) return {"right" + control.substr(4), value};
    if (control.starts_with("right")) return {"left" + control.substr(5), value};
    const bool sideways = control.ends_with(".x") || control.ends_with(".turn") || control.ends_with(".lean");
    return {control, IsBodyPart(control) && sideways ? -value : value};
}

}  // namespace

// A control with neither a value nor a rest value reads as 0.
float ValueOf(const Controls& pose, const std::string& control) {
    const auto found = pose.find(control);
    return found != pose.end() ? found->second : RestValue(control).value_or(0);
}

Vec3 VectorOf(const Controls& pose, const std::string& stem) {
    return {ValueOf(pose, stem + ".x"), ValueOf(pose, stem + ".y"), ValueOf(pose, stem + ".z")};
}

void SetVector(Controls& pose, const std::string& stem, Vec3 value) {
    pose[stem + ".x"] = value.x;
    pose[stem + ".y"] = value.y;
    pose[stem + ".z"] = value.z;
}

// Starts from the rest value, so adding 0.2 to an unset scale gives 1.2, not 0.2.
void AddTo(Controls& pose, const std::string& control, float amount) {
    const float sum = ValueOf(pose, control) + amount;
    pose[control] = sum;
}

// Pin targets and plain object properties have no natural rest, so callers must be ready for an
// empty result.
std::optional<float> RestValue(std::string_view control) {
    if (IsBodyPart(control)) return Contains(control, ".pinAt.") ? std::nullopt : std::optional(0.0f);
    if (Contains(control, ".position.") || Contains(control, ".rotation.")) return 0;
    if (Contains(control, ".scale.")) return 1;
    return std::nullopt;
}

bool IsBodyPart(std::string_view partOrControl) {
    // The cast matters: islower is undefined for a negative char, which a non-ASCII name can hold.
    return !partOrControl.empty() && std::islower(static_cast<unsigned char>(partOrControl.front()));
}

std::vector<std::string> ExpandPart(std::string_view part) {
    if (part == "arms") return {"leftArm", "rightArm"};
    if (part == "legs") return {"leftLeg", "rightLeg"};
    return {std::string(part)};
}

// The names view string literals, so they stay valid after the call.
std::vector<std::string_view> DialsOf(std::string_view part) {
    std::vector<std::string_view> names;
    for (const Dial& dial : FindDials(part)) names.push_back(dial.name);
    return names;
}

// "leftArm.wrist" gives 0.07. An object or unknown dial gives 0, which means no trailing.
float NaturalLag(std::string_view control) {
    const size_t dot = control.find('.');
    for (const Dial& dial : FindDials(control.substr(0, dot))) {
        if (dial.name == control.substr(dot + 1)) return dial.lag;
    }
    return 0;
}

// Builds a new map, since swapping left and right in place would overwrite one side before it was
// read.
Controls Mirrored(const Controls& pose) {
    Controls mirrored;
    for (const auto& [control, value] : pose) mirrored.insert(MirroredControl(control, value));
    return mirrored;
}

}  // namespace bake::clips
