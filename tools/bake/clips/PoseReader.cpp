/*
 * Lays recipe data over a set of controls, changing only what the data names, so later entries win
 * over earlier ones. Apply walks through lists, named poses and mirrored poses down to single
 * parts, and ApplyPart does the same for one part until it has an object of dials. Arms then go
 * through the rig, which needs the rest of the body in place, while objects and other body parts
 * are written straight into the pose. ControlsNamed uses the same checks to turn a name into
 * controls.
 */
#include "bake/clips/PoseReader.h"

#include <sstream>

namespace bake::clips {
namespace {

constexpr int MaxDepth = 32;

bool IsArm(std::string_view part) { return part == "arms" || part == "leftArm" || part == "rightArm"; }

void Unpin(Controls& pose, const std::string& arm) {
    pose.erase(arm + ".pin");
    for (const char* axis : {"x", "y", "z"}) pose.erase(arm + ".pinAt." + axis);
}

}  // namespace

void PoseReader::Apply(const Data& data, Controls& pose, int depth) const {
    // Each list, name or nested pose adds to the depth, so a pose that leads back to itself fails
    // here instead of recursing without end.
    if (depth > MaxDepth) data.Fail("this pose contains itself");
    if (data.IsArray()) {
        for (const Data& item : data.Items()) Apply(item, pose, depth + 1);
    } else if (data.IsString() && data.String() == "start" && _start) {
        // Replaces the whole pose, so whatever an earlier item of the same list has set is lost.
        // Until SetStart is called, "start" is looked up like any other name.
        pose = *_start;
    } else if (data.IsString()) {
        Apply(_file.FindPose(data), pose, depth + 1);
    } else {
        // Arms come last: where a hand has to go depends on how the body stands.
        for (const bool arms : {false, true}) {
            for (const auto& [name, value] : data.Members()) {
                if (IsArm(name) != arms) continue;
                if (name == "mirror") {
                    // The pose is flipped, written to and flipped back, so what is written for one
                    // side lands on the other. What was there before returns to its place, as long
                    // as Mirrored undoes itself. This is no arm, so it runs in the first pass,
                    // with any arms inside it.
                    pose = Mirrored(pose);
                    Apply(value, pose, depth + 1);
                    pose = Mirrored(pose);
                } else {
                    for (const std::string& part : ExpandPart(name)) ApplyPart(part, value, pose, depth + 1);
                }
            }
        }
    }
}

void PoseReader::ApplyPart(const std::string& part, const Data& data, Controls& pose, int depth) const {
    if (depth > MaxDepth) data.Fail("this pose contains itself");
    // ApplyArm uses `_rig` without a check of its own and relies on this one.
    if (IsBodyPart(part) && !_rig) data.Fail("parts of the body need a \"skeleton\"");

    if (data.IsArray()) {
        for (const Data& item : data.Items()) ApplyPart(part, item, pose, depth + 1);
    } else if (data.IsString()) {
        // A pose named under a part is read as that part's dials, not as an object of parts.
        ApplyPart(part, _file.FindPose(data), pose, depth + 1);
    } else if (!IsBodyPart(part)) {
        ApplyObject(part, data, pose);
    } else if (IsArm(part)) {
        ApplyArm(part == "leftArm" ? Side::Left : Side::Right, data, pose);
    } else {
        for (const auto& [dial, value] : data.Members())
            pose[BodyControl(part, dial, value)] = _parameters.Number(value);
    }
}

void PoseReader::ApplyArm(Side side, const Data& data, Controls& pose) const {
    const std::string arm = ArmOf(side);
    // A pin from an earlier pose gives way to dials that place the arm anew. Turning the hand with
    // palm, point or handle alone leaves the pin.
    if (data.Has("at") || data.Has("forward") || data.Has("out") || data.Has("elbow")) Unpin(pose, arm);

    // The goal is gathered first and solved after the loop, so the order of the dials does not
    // matter and the rig finds the plain dials already in the pose. A flare by itself starts no
    // solving.
    HandGoal goal;
    for (const auto& [dial, value] : data.Members()) {
        if (dial == "at" || dial == "on") {
            goal.hold = _parameters.Triple(value);
        } else if (dial == "palm") {
            goal.palm = ReadDirection(value);
        } else if (dial == "point") {
            goal.point = ReadDirection(value);
        } else if (dial == "handle") {
            goal.handle = ReadDirection(value);
        } else if (dial == "flare") {
            goal.flare = _parameters.Number(value);
        } else {
            pose[BodyControl(arm, dial, value)] = _parameters.Number(value);
        }
    }
    if (data.Has("on")) {
        _rig->PinHand(pose, side, goal);
    } else if (goal.hold || goal.palm || goal.point || goal.handle) {
        _rig->AimHand(pose, side, goal);
    }
}

void PoseReader::ApplyObject(const std::string& object, const Data& data, Controls& pose) const {
    for (const auto& [property, value] : data.Members()) {
        const std::string control = object + '.' + property;
        if (property == "position" || property == "rotation" || property == "scale") {
            // Triple lets one number stand for all three axes, so a scale of 2 is even.
            SetVector(pose, control, _parameters.Triple(value));
        } else if (property == "active" || property.find('.') != std::string::npos) {
            pose[control] = _parameters.Number(value);
        } else {
            value.Fail("expected position, rotation, scale, active, shape.NAME, parameter.NAME or Component.setting");
        }
    }
}

std::vector<std::string> PoseReader::ControlsNamed(const Data& name) const {
    const std::string& text = name.String();
    // The search starts at the second character, so a dot at the very front does not count as the
    // separator.
    const size_t dot = text.find('.', 1);
    if (dot == std::string::npos) name.Fail("expected a part and a dial, such as \"hips.y\"");
    // Controls outside the body come back whole and unchecked.
    if (!IsBodyPart(text)) return {text};

    std::vector<std::string> controls;
    for (const std::string& part : ExpandPart(text.substr(0, dot))) {
        controls.push_back(BodyControl(part, text.substr(dot + 1), name));
    }
    return controls;
}

std::string PoseReader::BodyControl(const std::string& part, std::string_view dial, const Data& place) const {
    const std::vector<std::string_view> dials = DialsOf(part);
    if (dials.empty()) place.Fail(fmt::format("there is no part of the body \"{}\"", part));
    // A misspelt dial fails at its place in the recipe instead of adding a control under a wrong
    // name.
    if (std::ranges::find(dials, dial) == dials.end()) {
        place.Fail(fmt::format("{} has no dial \"{}\", only {}", part, dial, fmt::join(dials, ", ")));
    }
    return fmt::format("{}.{}", part, dial);
}

Vec3 PoseReader::ReadDirection(const Data& data) const {
    static const std::map<std::string, Vec3> Words{{"out", Vector::Right},       {"in", Vector::Left},
                                                   {"up", Vector::Up},           {"down", Vector::Down},
                                                   {"forward", Vector::Forward}, {"back", Vector::Back}};
    // Words are added up, so "up forward" points halfway between the two. Words that cancel out,
    // such as "in out", leave zero and fail below, as does a string without words.
    Vec3 direction = data.IsString() ? Vector::Zero : _parameters.Triple(data);
    std::istringstream words(data.IsString() ? data.String() : "");
    for (std::string word; words >> word;) {
        if (!Words.contains(word)) data.Fail("expected words among in, out, up, down, forward and back");
        direction += Words.at(word);
    }
    if (IsZero(direction)) data.Fail("this points nowhere");
    return Normalized(direction);
}

}  // namespace bake::clips
