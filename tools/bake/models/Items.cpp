/*
 * Walks a list of items and hands each copy to a visitor, together with where it stands and the
 * style it has inherited. An item is first multiplied by its "repeat", "grid", "ring" or "each",
 * then by its mirrors, and every result gets a placement built on the parent's. To go down into a
 * group, a visitor can pass what ChildrenOf gives, with the new placement, to ForEachCopy again.
 * The remaining functions read finishes and mirrors and bind bones.
 */
#include "bake/models/Items.h"

#include "bake/recipe/RecipeFile.h"
#include "engine/base/Hash.h"
#include "engine/base/Random.h"

namespace bake {
namespace {

constexpr int MaxDepth = 40;
constexpr int MaxCopies = 2000;

struct Copy {
    Scope scope;
    Mat4 offset;
};

Mat4 Moved(Vec3 by) { return Trs(by, IdentityRotation); }

// `t` runs from 0 to 1 with both ends included: five copies get 0, 0.25, 0.5, 0.75 and 1, and a
// lone copy gets 0. The new seed lets copies differ in what they draw at random.
Scope Numbered(const Scope& scope, int index, int count) {
    const float fraction = count > 1 ? float(index) / float(count - 1) : 0;
    return scope.With("i", Data(index)).With("n", Data(count)).With("t", Data(fraction)).Reseeded(index);
}

std::vector<Copy> Row(Fields& item, const Scope& scope) {
    const int count = item["repeat"].Whole(1, 0, MaxCopies);
    const Vec3 step = item["step"].Triple({}), turn = item["turn"].Triple({});
    // Four centred copies stand at -1.5, -0.5, 0.5 and 1.5 steps, while their `i` still counts
    // from 0.
    const float first = item["centered"].Flag() ? float(1 - count) / 2 : 0;
    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        // The turn spins a copy on its own spot and doesn't bend the row.
        copies.push_back({Numbered(scope, i, count), Trs(step * (first + i), Euler(turn * (first + i)))});
    }
    return copies;
}

std::vector<Copy> Grid(Fields& item, const Scope& scope) {
    const Vec3i counts = glm::round(item["grid"].Triple());
    // Multiplied as floats, because the product of large counts could overflow an int and slip
    // under the limit.
    if (MinComponent(counts) < 1 || float(counts.x) * counts.y * counts.z > MaxCopies) {
        item["grid"].Fail(fmt::format("needs at least 1 along each axis, and at most {} in all", MaxCopies));
    }
    const Vec3 step = item["step"].Triple();
    const int count = counts.x * counts.y * counts.z;
    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        // X runs fastest: in a grid of 3 by 2 by 2, index 7 is cell (1, 0, 1).
        const Vec3i cell(i % counts.x, i / counts.x % counts.y, i / (counts.x * counts.y));
        copies.push_back({Numbered(scope, i, count).With("cell", Data::Array({cell.x, cell.y, cell.z})),
                          Moved(step * (Vec3(cell) - Vec3(counts - 1) / 2.0f))});
    }
    return copies;
}

std::vector<Copy> Ring(Fields& item, const Scope& scope) {
    const int count = item["ring"].Whole(1, 0, MaxCopies), axis = item["around"].Choice({"y", "x", "z"});
    const float spread = item["spread"].Number(360);
    // Points away from the axis: up, unless the ring goes round Y.
    const Vec3 out = (axis == 0 ? Vector::Forward : Vector::Up) * item["out"].Number(0);
    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        // A full circle is divided by the count, so that the last copy doesn't land on the first:
        // four stand at 0, 90, 180 and 270. An arc includes both ends and is centred on zero:
        // three over 90 degrees stand at -45, 0 and 45.
        const float angle = spread >= 360 || count == 1 ? spread * i / count : spread * (float(i) / (count - 1) - 0.5f);
        const Quat turn = AngleAxis(angle, std::array{Vector::Up, Vector::Right, Vector::Forward}[axis]);
        copies.push_back({Numbered(scope, i, count), Trs(turn * out, turn)});
    }
    return copies;
}

std::vector<Copy> Each(Fields& item, const Scope& scope) {
    const std::vector<Value> entries = item["each"].Items();
    std::vector<Copy> copies;
    for (const Value& entry : entries) {
        const Scope numbered = Numbered(scope, int(copies.size()), int(entries.size()));
        // An object gives the copy variables; any other entry is read as its position.
        copies.push_back(entry.IsObject() ? Copy{Declare(numbered, entry.Raw())}
                                          : Copy{numbered, Moved(entry.Triple())});
    }
    return copies;
}

std::vector<Copy> ReadCopies(Fields& item) {
    const Scope scope = item.Object().Variables();
    // The first of these fields wins, in this order; a second one would stay unread.
    if (item.Has("repeat")) return Row(item, scope);
    if (item.Has("grid")) return Grid(item, scope);
    if (item.Has("ring")) return Ring(item, scope);
    if (item.Has("each")) return Each(item, scope);
    return {{scope}};
}

Style ReadStyle(const ModelRecipe& recipe, Fields& item, const Placement& placement) {
    Style style = placement.style;
    // Keeps an inherited colour from tinting the texture. The item's own "color" still counts, as
    // it is read next.
    if (item.Has("texture")) style.finish.color = Vec3(1);
    style.finish = ReadFinish(recipe.Colors(), item, style.finish);
    style.material = {item["material"].Text(style.material.address), item["texture"].Text(style.material.texture)};
    // Bones replace the inherited ones, whereas tags below are added to them and detail is
    // multiplied.
    if (item.Has("bone")) style.bones.clear();
    for (const Value& bone : item["bone"].Items())
        style.bones.push_back(recipe.Bones().IndexOf(bone, placement.mirrored));
    if (item.Has("hinge")) {
        Fields hinge(item["hinge"]);
        style.hinge.bone = recipe.Bones().IndexOf(hinge["bone"], placement.mirrored);
        style.hinge.at = hinge["at"].Triple({});
        style.hinge.reach = hinge["radius"].Triple(Vec3(Infinity));
        if (MinComponent(style.hinge.reach) <= 0) hinge["radius"].Fail("must be above zero");
        // Stays below 1 because ShareAt divides the span from the core to 1.
        style.hinge.core = Clamp(hinge["core"].Number(0), 0, 0.99f);
    }
    for (const Value& tag : item["tag"].Items()) style.tags.push_back(placement.Sided(tag.Text()));
    style.detail *= item["detail"].Positive(1);
    style.smooth = item["smooth"].NotNegative(style.smooth);
    style.density = item["density"].Positive(style.density);
    style.occlusion = item["darken"].NotNegative(style.occlusion);
    style.casts = item["casts"].Flag(style.casts);
    return style;
}

void Jitter(const Value& settings, Placement& placement) {
    if (!settings.IsGiven()) return;
    Fields jitter(settings);
    // Seeded by the settings' path and the copy's seed, so a bake can be repeated. Mirror images
    // share both and are jittered alike. Each number is drawn whether or not its field is given,
    // so adding one field leaves the others' results as they were.
    RandomGenerator random(Crc32(settings.Raw().Path()) ^ settings.Variables().Seed());
    const Vec3 shift = jitter["at"].Triple({}) * random.Range(-Vector::One, Vector::One);
    const Vec3 turn = jitter["rot"].Triple({}) * random.Range(-Vector::One, Vector::One);
    const Vec3 scale = 1.0f + jitter["scale"].Triple({}) * random.Range(-1.0f, 1.0f);
    placement.toModel *= Trs(shift, Euler(turn), scale);
    // A shade of 0.1 scales the colour by 0.81 to 1.21.
    placement.style.finish.color *= Square(1 + jitter["shade"].Number(0) * random.Range(-1.0f, 1.0f));
    jitter.RejectUnread();
}

Placement Place(const ModelRecipe& recipe, Fields& item, Placement placement, Vec3 mirror, const Mat4& offset) {
    const Vec3 scale = item["scale"].Triple(Vector::One);
    if (MinComponent(Abs(scale)) < 1e-4f) item["scale"].Fail("must not be zero");
    ++placement.depth;
    // Only a reflection in X swaps sides, and a second one swaps them back. This must precede
    // ReadStyle, which looks up bones and tags by side.
    placement.mirrored ^= mirror.x < 0;
    placement.style = ReadStyle(recipe, item, placement);
    // The mirror comes before "at", so the position is reflected too: x = 2 becomes -2. The item's
    // own rotation and scale come last and so don't affect its offset or jitter.
    placement.toModel *= Trs({}, IdentityRotation, mirror) * Moved(item["at"].Triple({})) * offset;
    Jitter(item["jitter"], placement);
    placement.toModel *= Trs({}, Euler(item["rot"].Triple({})), scale);
    return placement;
}

}  // namespace

void ForEachCopy(const ModelRecipe& recipe, const Value& items, const Placement& parent, const ItemVisitor& visit) {
    if (parent.depth > MaxDepth) items.Fail("nested too deeply; does a part use itself?");
    for (const Value& description : items.Items()) {
        if (description.IsList()) {
            ForEachCopy(recipe, description, parent, visit);
            continue;
        }
        Fields shared(description);
        for (const Copy& copy : ReadCopies(shared)) {
            Fields item = shared;
            // "let" is read in the copy's scope and can use `i`, `n` and `t`; "if" comes after and
            // can use what "let" declares.
            item.SetVariables(Declare(copy.scope, item["let"].Raw()));
            if (!item["if"].Flag(true)) continue;
            for (const Vec3& mirror : ReadMirrors(item["mirror"]))
                visit(item, Place(recipe, item, parent, mirror, copy.offset));
            // Waits until the visitor has read the fields that belong to its kind of item.
            item.RejectUnread();
        }
    }
}

Value ChildrenOf(const ModelRecipe& recipe, Fields& item) {
    if (!item.Has("use")) return item["shapes"];
    const Value name = item["use"];
    // Reading "with" has no other use here than to mark it as read.
    if (name.Text().empty() || name.Text() == "none") return item["with"], Value();
    return recipe.Part(name, item["with"], item.Object().Variables());
}

void SetColor(const Palette& palette, const Value& color, Finish& finish) {
    finish.color = Vec3(palette.Read(color).ToLinear());
    finish.tint = 0;
    const std::optional<Tint> tint = palette.TintOf(color);
    if (!tint) return;
    const Vec3 whole(tint->color.ToLinear());
    // A channel of 0.2 in a tint of 0.4 is stored as 0.5. A channel where the tint is zero gets 1,
    // as there is nothing to divide by.
    for (int i = 0; i < 3; ++i) finish.color[i] = whole[i] > 0 ? Min(finish.color[i] / whole[i], 1.0f) : 1;
    finish.tint = float(tint->slot);
}

Finish ReadFinish(const Palette& palette, Fields& item, Finish finish) {
    if (item.Has("color")) SetColor(palette, item["color"], finish);
    finish.glow = Clamp01(item["glow"].Number(finish.glow));
    finish.gloss = Clamp01(item["gloss"].Number(finish.gloss));
    // Read after the colour, so a given "tint" overrides the slot that the colour chose.
    finish.tint = item["tint"].NotNegative(finish.tint);
    return finish;
}

std::vector<Vec3> ReadMirrors(const Value& axes) {
    std::vector<Vec3> mirrors{Vector::One};
    for (const char axis : axes.Text("")) {
        if (axis < 'x' || axis > 'z') axes.Fail("expected some of the letters x, y and z");
        // Loops over a copy, as the list grows meanwhile. Each letter doubles it: "xz" gives none,
        // x, z and then both.
        for (Vec3 mirror : std::vector(mirrors)) {
            mirror[axis - 'x'] = -1;
            mirrors.push_back(mirror);
        }
    }
    return mirrors;
}

float Hinge::ShareAt(Vec3 point) const {
    // Distance is measured in units of the reach, per axis, so the region is an ellipsoid. With a
    // core of 0.5 the share is 1 up to 0.5, a half at 0.75 and 0 from 1 on. An infinite reach
    // gives the bone everything.
    return bone < 0 ? 0 : SmoothStep(1, 0, InverseLerp(core, 1, Length((point - at) / reach)));
}

SkinField BindSkin(const ModelRecipe& recipe, const Style& style) {
    if (style.bones.empty()) return {};
    SkinField bones = recipe.Bones().Bind(style.bones);
    if (style.hinge.bone < 0) return bones;
    return [bones = std::move(bones), hinge = style.hinge](Vec3 point) {
        const float share = hinge.ShareAt(point);
        SkinWeights weights;
        // What the hinge takes is taken off the other bones, so the total weight stays the same.
        weights.Add(bones(point), 1 - share);
        if (share > 0) weights.Add(hinge.bone, share);
        return weights;
    };
}

}  // namespace bake
