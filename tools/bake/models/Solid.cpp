/*
 * Turns a recipe's nested items into one signed distance field, and tells which shapes colour and
 * move each point of its surface. Reading fills two lists: terms, folded in order to give the
 * distance, and owners, asked for finish, skin and density. Groups that must be finished on their
 * own become an inner solid, which is modified and then joined as a single term. A solid that
 * isn't empty starts with an added shape, so it has at least one owner.
 */
#include "bake/models/Solid.h"

#include "bake/geometry/Distances.h"
#include "bake/models/Shapes.h"
#include "engine/base/Random.h"

namespace bake {
namespace {

/// A cut takes the colour only where it is this much nearer than any other shape.
constexpr float CutBias = 1e-3f;

/// The distance to a shape's bounds is a quick floor for the distance to it; squashed shapes read low, hence this.
constexpr float BoundsTrust = 0.7f;

// Inside the box `outside` is zero, so the answer is false. A negative distance counts as zero,
// since squaring would make it a large one. For a distance of 0.7 the point must be more than 1
// from the box.
bool IsBeyond(const Bounds& bounds, Vec3 point, float distance) {
    const Vec3 outside = Max(Abs(point - bounds.center) - bounds.extents, Vec3(0));
    return LengthSquared(outside) * Square(BoundsTrust) > Square(Max(distance, 0.0f));
}

/// Directions that are far apart for most pairs of bones.
Vec3 SignatureOf(int bone) { return RandomGenerator(bone).OnUnitSphere(); }

}  // namespace

Solid::Solid(const ModelRecipe& recipe, const Value& items, const Placement& placement) {
    Read(recipe, items, placement, Operation::Add);
}

// Plain groups put their children straight into this solid, so a cut among them acts on all that
// came before. Blends, kept groups and grown or shelled ones are read into `inner` first, where a
// cut reaches only their own shapes.
void Solid::Read(const ModelRecipe& recipe, const Value& items, const Placement& parent, Operation inherited) {
    ForEachCopy(recipe, items, parent, [&](Fields& item, const Placement& placement) {
        const Operation operation = item["cut"].Flag()    ? Operation::Cut
                                    : item["keep"].Flag() ? Operation::Keep
                                                          : inherited;
        Style style = placement.style;
        style.detail = 3;

        Solid inner;
        if (auto shape = ReadShape(recipe, item, style)) {
            if (!shape->distance || shape->isFlat)
                item.Object().Fail("this shape has no inside to blend, paint or trim with");
            const Mat4 toModel = placement.toModel * shape->toItem;
            // The smallest scale keeps the field from overstating distances where the axes differ:
            // at scale (2, 1, 1) a local distance of 3 stays 3, though along x it spans 6.
            const float scale = MinComponent(Abs(ScaleOf(toModel)));
            const Field distance = [scale, toShape = Inverse(toModel), local = shape->distance](Vec3 point) {
                return local(TransformPoint(toShape, point)) * scale;
            };
            const Bounds own = BoundsOf(shape->mesh);
            const Bounds bounds = own.Padded(MaxComponent(own.extents) * 0.02f).Transformed(toModel);
            const float radius = item.Has("tube") ? item["radius"].Items()[0].Number() : Infinity;
            inner._thinnest = Min(MinComponent(own.extents), radius) * scale;
            inner.AddTerm({distance, bounds, Operation::Add, 0});
            // The small addend keeps `softness` above zero, as ForEachOwnerAt() divides by it.
            // With `_thinnest` 0.5 and `smooth` 0.1 it is 0.2001.
            inner._owners.push_back({distance, bounds, style.finish, BindSkin(recipe, style),
                                     Max(style.smooth, 0.4f * inner._thinnest) + 1e-4f, style.density, false});
        } else if (item.Has("blend")) {
            inner.Read(recipe, item["blend"], placement, Operation::Add);
        } else if (operation == Operation::Keep || item.Has("grow") || item.Has("shell")) {
            inner.Read(recipe, ChildrenOf(recipe, item), placement, Operation::Add);
        } else {
            return Read(recipe, ChildrenOf(recipe, item), placement, operation);
        }
        inner.Modify(item);
        // A kept shape never colours, and a cut does so only with a colour of its own; otherwise
        // the new surface goes to the owners that are already there.
        if (operation == Operation::Keep || (operation == Operation::Cut && !item.Has("color"))) inner._owners.clear();
        Add(std::move(inner), operation, style.smooth);
    });
}

void Solid::Modify(Fields& item) {
    const float grow = item["grow"].Number(0), shell = item["shell"].NotNegative(0);
    if ((grow == 0 && shell == 0) || IsEmpty()) return;
    // With `grow` 0.1 and `shell` 0.04 the surface lies where the old field is 0.08 and 0.12, a
    // wall of 0.04 about the grown surface.
    const auto modified = [=](Field field) -> Field {
        return [=](Vec3 point) { return shell > 0 ? Abs(field(point) - grow) - shell / 2 : field(point) - grow; };
    };
    const float margin = Max(grow, 0.0f) + shell / 2;
    // Captures a copy, because `_terms` is about to be replaced by a field that calls this one;
    // through `this` it would call itself without end.
    const Field whole = [before = *this](Vec3 point) { return before.Distance(point); };
    _bounds = _bounds.Padded(margin);
    _terms = {{modified(whole), _bounds, Operation::Add, 0}};
    for (Owner& owner : _owners) {
        // For either sign of `grow` this subtracts `grow + shell / 2` in all, so the owner follows
        // the outer face of the wall.
        owner.distance = [margin, grow, field = owner.distance](Vec3 point) {
            return field(point) - Min(grow, 0.0f) - margin;
        };
        owner.bounds = owner.bounds.Padded(margin);
    }
    if (shell > 0) _thinnest = Min(_thinnest, shell / 2), _isCarved = true;
}

void Solid::Add(Solid inner, Operation operation, float smooth) {
    if (inner.IsEmpty() || (IsEmpty() && operation != Operation::Add)) return;
    // The owners are taken out before `whole` copies `inner`, as Distance() needs only the terms.
    std::vector<Owner> owners = std::exchange(inner._owners, {});
    const Field whole = [inner](Vec3 point) { return inner.Distance(point); };
    for (Owner& owner : owners) {
        // What has been carved off a shape must not colour or move the shapes that are left there.
        if (inner._isCarved && !owner.isCut) {
            owner.distance = [whole, own = owner.distance](Vec3 point) { return Max(own(point), whole(point)); };
        }
        owner.isCut |= operation == Operation::Cut;
        _owners.push_back(std::move(owner));
    }
    _thinnest = Min(_thinnest, inner._thinnest);
    AddTerm({inner._terms.size() == 1 ? inner._terms[0].distance : whole, inner._bounds, operation, smooth});
}

// A smooth union can bulge past both shapes, so the bounds of an added term are padded by half its
// `smooth`. Cuts and intersections only take away, so they leave the bounds alone.
void Solid::AddTerm(Term term) {
    if (IsEmpty()) {
        _bounds = term.bounds;
    } else if (term.operation == Operation::Add) {
        _bounds.Encapsulate(term.bounds.Padded(term.smooth / 2));
    }
    _isCarved |= term.operation != Operation::Add;
    _terms.push_back(std::move(term));
}

float Solid::Distance(Vec3 point) const {
    float distance = 1e6f;
    for (const Term& term : _terms) {
        if (term.operation == Operation::Keep) {
            distance = SmoothMax(distance, term.distance(point), term.smooth);
        } else if (term.operation == Operation::Cut) {
            // A cutter matters only within `smooth - distance`: at a point 0.5 deep with `smooth`
            // 0.1, one more than 0.6 away changes nothing. Keep has no such test, as it removes
            // just those points that are far from its shape.
            if (IsBeyond(term.bounds, point, term.smooth - distance)) continue;
            distance = SmoothMax(distance, -term.distance(point), term.smooth);
        } else if (!IsBeyond(term.bounds, point, distance + term.smooth)) {
            distance = SmoothMin(distance, term.distance(point), term.smooth);
        }
    }
    return distance;
}

float Solid::Thinnest() const { return _thinnest; }

// Starts with the first finish everywhere, then lets each later one take the part where it beats
// all those before it. After the last pass each part has the finish that is nearest of all.
PolyMesh Solid::Colored(PolyMesh mesh, float thinnestStripe) const {
    std::vector<Finish> finishes;
    std::vector<size_t> groups;
    for (const Owner& owner : _owners) {
        groups.push_back(std::ranges::find(finishes, owner.finish) - finishes.begin());
        if (groups.back() == finishes.size()) finishes.push_back(owner.finish);
    }
    ForEachVertex(mesh, [&](Vertex& vertex) { vertex.finish = finishes[0]; });

    const Field whole = [this](Vec3 point) { return Distance(point); };
    for (size_t group = 1; group < finishes.size(); ++group) {
        const Field lead = [&](Vec3 point) {
            // A coarse mesh dips under the true surface, where a shape that is covered would be the nearest.
            point -= FieldNormal(whole, point, thinnestStripe / 4) * Distance(point);
            const float surface = Distance(point);
            float own = 1e3f, others = 1e3f;
            for (size_t i = 0; i < _owners.size(); ++i) {
                float& nearest = groups[i] == group ? own : others;
                const Owner& owner = _owners[i];
                if (groups[i] > group || IsBeyond(owner.bounds, point, nearest + Abs(surface))) continue;
                const float distance = owner.distance(point);
                // Where an added shape forms the surface, its distance equals the solid's; a
                // cutter's is the negative of it. With `surface` -0.02, a cutter at 0.02 scores 0
                // + CutBias.
                nearest = Min(nearest, owner.isCut ? Abs(distance + surface) + CutBias : Abs(distance - surface));
            }
            return own - others;
        };
        Halves halves = Split(std::move(mesh), lead, thinnestStripe);
        ForEachVertex(halves.inside, [&](Vertex& vertex) { vertex.finish = finishes[group]; });
        mesh = std::move(halves.outside);
        Append(mesh, std::move(halves.inside));
    }
    return mesh;
}

// Takes two passes, since each share depends on the nearest distance. A skipped owner gets
// Infinity, which keeps the indices in step and gives it no say. With the nearest at 0.1, another
// at 0.15 with `softness` 0.1 gets 0.5 squared, 0.25.
void Solid::ForEachOwnerAt(Vec3 point, const std::function<void(const Owner&, float)>& visit) const {
    std::vector<float> distances;
    distances.reserve(_owners.size());
    float nearest = 1e3f;
    for (const Owner& owner : _owners) {
        const bool isOut = owner.isCut || IsBeyond(owner.bounds, point, nearest + owner.softness);
        nearest = Min(nearest, distances.emplace_back(isOut ? Infinity : owner.distance(point)));
    }
    for (size_t i = 0; i < _owners.size(); ++i) {
        const float say = 1 - (distances[i] - nearest) / _owners[i].softness;
        if (say > 0) visit(_owners[i], say * say);
    }
}

bool Solid::IsSkinned() const {
    return std::ranges::any_of(_owners, [](const Owner& owner) { return bool(owner.skin); });
}

SkinWeights Solid::WeightsAt(Vec3 point) const {
    SkinWeights weights;
    ForEachOwnerAt(point, [&](const Owner& owner, float say) {
        if (owner.skin) weights.Add(owner.skin(point), say);
    });
    return weights;
}

DetailHint Solid::HintAt(Vec3 point) const {
    float density = 0, total = 0;
    SkinWeights weights;
    ForEachOwnerAt(point, [&](const Owner& owner, float say) {
        density += owner.density * say, total += say;
        if (owner.skin) weights.Add(owner.skin(point), say);
    });
    // With no owner in reach the density is 1. Densities 1 and 3 with shares 1 and 0.25 give 1.75
    // / 1.25 = 1.4.
    DetailHint hint{total > 0 ? density / total : 1};
    for (const auto [bone, weight] : weights.Strongest()) {
        if (weight > 0) hint.motion += SignatureOf(bone) * weight;
    }
    return hint;
}

}  // namespace bake
