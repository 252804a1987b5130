#include "game/actors/eyetargets/EyeTargets.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Lists.h"

namespace fernwick {
namespace {

constexpr float SquareSide = 2;  ///< Metres: a guest's look at the pickups, 3 m each way, spans four or five.
constexpr int SpareSquares = 2;  ///< Laid round the targets' places on each side, for those that move out.
constexpr int MostLines = 256;   ///< Of squares on each side: a target thrown far off shares an outer one.

/// The index of the line of squares that holds `at` on an axis whose first line starts at `origin`, held to the
/// `count` lines laid. A place that is not a number goes to the first.
int LineOf(float at, float origin, int count) {
    const float line = std::floor((at - origin) / SquareSide);
    if (!(line > 0)) return 0;
    return line >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(line);
}

/// Where it stood, or -1.
std::ptrdiff_t RemoveFrom(std::vector<Ref<EyeTarget>>& list, const EyeTarget& target) {
    const auto found = std::ranges::find_if(list, [&](const Ref<EyeTarget>& each) { return each.Get() == &target; });
    if (found == list.end()) return -1;
    const std::ptrdiff_t index = found - list.begin();
    list.erase(found);
    return index;
}

/// Room for at least `count`, and half as much again: one target more than the club has ever held (a pooled pickup
/// woken) then takes no new memory, every time that it comes and goes.
template <class List>
void RoomFor(List& list, size_t count) {
    if (list.capacity() < count) list.reserve(count + count / 2);
}

}  // namespace

void EyeTargets::Describe(Schema<EyeTargets>& schema) { schema.NoSettings(); }

void EyeTargets::Register(EyeTarget& target) {
    AddOnce(_list, Ref(target));
    Kind& kind = _dictionary[target.EyeTargetType()];
    if (!AddOnce(kind.targets, Ref(target))) return;
    kind.owners.push_back(&target.Owner());
    kind.squares.laid = false;
}

void EyeTargets::Know(EyeTargetType type) {
    if (const auto kind = static_cast<size_t>(type); kind < _known.size()) ++_known[kind];
}

void EyeTargets::Forget(EyeTargetType type) {
    if (const auto kind = static_cast<size_t>(type); kind < _known.size() && _known[kind] > 0) --_known[kind];
}

size_t EyeTargets::MostListed() const {
    size_t known = 0;
    for (const size_t count : _known) known += count;
    return std::max(known, _list.size());
}

void EyeTargets::MakeRoomToCollect(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const {
    size_t candidates = 0;
    for (const int type : types) {
        const auto listed = _dictionary.find(static_cast<EyeTargetType>(type));
        const size_t known = static_cast<size_t>(type) < _known.size() ? _known[static_cast<size_t>(type)] : 0;
        candidates += std::max(listed != _dictionary.end() ? listed->second.targets.size() : 0, known);
    }
    RoomFor(result, candidates);
}

void EyeTargets::Unregister(EyeTarget& target) {
    RemoveFrom(_list, target);
    const auto found = _dictionary.find(target.EyeTargetType());
    if (found == _dictionary.end()) return;
    Kind& kind = found->second;
    if (const std::ptrdiff_t index = RemoveFrom(kind.targets, target); index >= 0) {
        kind.owners.erase(kind.owners.begin() + index);
        kind.squares.laid = false;
    }
}

void EyeTargets::NoteMoved(EyeTarget& target) {
    if (target._moved) return;
    const auto found = _dictionary.find(target.EyeTargetType());
    // Squares that are to be laid anew read every place then.
    if (found == _dictionary.end() || !found->second.squares.laid) return;
    target._moved = true;
    found->second.squares.moved.push_back(target._slot);
}

uint32_t EyeTargets::Squares::SquareOf(Vec3 position) const {
    return static_cast<uint32_t>(LineOf(position.z, near, rows) * columns + LineOf(position.x, left, columns));
}

void EyeTargets::Place(const Kind& kind) const {
    Squares& squares = kind.squares;
    if (squares.laid) {
        for (const uint32_t slot : squares.moved) {
            if (EyeTarget* target = kind.targets[slot].Get()) target->_moved = false;
            const uint32_t square = squares.SquareOf(kind.owners[slot]->Position());
            const uint32_t was = std::exchange(squares.squareOf[slot], square);
            if (was == square) continue;
            int32_t* link = &squares.first[was];
            while (*link != static_cast<int32_t>(slot)) link = &squares.next[static_cast<size_t>(*link)];
            *link = squares.next[slot];
            squares.next[slot] = std::exchange(squares.first[square], static_cast<int32_t>(slot));
        }
        squares.moved.clear();
        return;
    }

    const size_t count = kind.owners.size();
    float left = 0, near = 0, right = 0, far = 0;
    bool any = false;
    for (size_t slot = 0; slot < count; ++slot) {
        const Vec3 position = kind.owners[slot]->Position();
        if (!std::isfinite(position.x) || !std::isfinite(position.z)) continue;
        left = any ? std::min(left, position.x) : position.x;
        right = any ? std::max(right, position.x) : position.x;
        near = any ? std::min(near, position.z) : position.z;
        far = any ? std::max(far, position.z) : position.z;
        any = true;
    }
    squares.left = (std::floor(left / SquareSide) - SpareSquares) * SquareSide;
    squares.near = (std::floor(near / SquareSide) - SpareSquares) * SquareSide;
    squares.columns = LineOf(right, squares.left, MostLines - SpareSquares) + SpareSquares + 1;
    squares.rows = LineOf(far, squares.near, MostLines - SpareSquares) + SpareSquares + 1;
    const size_t squareCount = static_cast<size_t>(squares.columns) * static_cast<size_t>(squares.rows);
    RoomFor(squares.first, squareCount);
    squares.first.assign(squareCount, -1);
    RoomFor(squares.next, count);
    squares.next.resize(count);
    RoomFor(squares.squareOf, count);
    squares.squareOf.resize(count);
    for (size_t slot = 0; slot < count; ++slot) {
        if (EyeTarget* target = kind.targets[slot].Get()) {
            target->_slot = static_cast<uint32_t>(slot);
            target->_moved = false;
        }
        const uint32_t square = squares.SquareOf(kind.owners[slot]->Position());
        squares.squareOf[slot] = square;
        squares.next[slot] = std::exchange(squares.first[square], static_cast<int32_t>(slot));
    }
    squares.moved.clear();
    RoomFor(squares.moved, count);
    RoomFor(_nearby, (count + 63) / 64);
    squares.laid = true;
}

bool EyeTargets::GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result,
                                      std::span<const TypeMask<EyeTargetType>> types) const {
    result.clear();
    for (const TypeMask<EyeTargetType>& mask : types) {
        mask.ForEachSetBit([&](int type) {
            if (const auto* list = GetEyeTargetsByType(static_cast<EyeTargetType>(type)))
                result.insert(result.end(), list->begin(), list->end());
        });
    }
    return !result.empty();
}

bool EyeTargets::GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const {
    result.clear();
    for (const int type : types) {
        if (const auto* list = GetEyeTargetsByType(static_cast<EyeTargetType>(type)))
            result.insert(result.end(), list->begin(), list->end());
    }
    return !result.empty();
}

const std::vector<Ref<EyeTarget>>* EyeTargets::GetEyeTargetsByType(EyeTargetType type) const {
    const auto found = _dictionary.find(type);
    return found == _dictionary.end() ? nullptr : &found->second.targets;
}

void EyeTargets::CollectVisible(std::vector<Ref<EyeTarget>>& result, std::span<const int> types,
                                const SceneObject& viewPoint, float distanceSqr, float dotByVector, float dotByForward,
                                const EyeTarget* self, bool (*skip)(const EyeTarget&)) const {
    result.clear();
    // Room for all that could be seen, so that what comes into view adds none.
    MakeRoomToCollect(result, types);
    // Every guest looks over every target each frame, so the viewer's pose is read once.
    const Vec3 view = viewPoint.Position();
    const Vec3 viewForward = viewPoint.Forward();
    for (const int type : types) {
        const auto found = _dictionary.find(static_cast<EyeTargetType>(type));
        if (found == _dictionary.end()) continue;
        const Kind& kind = found->second;
        Place(kind);
        // Only the squares within reach, a little more than the distance so that rounding loses none.
        const Squares& squares = kind.squares;
        // A distance or a viewer's place that is not a number leaves every target to the test below.
        const float reach = std::sqrt(distanceSqr) * 1.001f + 0.01f;
        const bool everywhere = !std::isfinite(reach) || !std::isfinite(view.x) || !std::isfinite(view.z);
        const int firstColumn = everywhere ? 0 : LineOf(view.x - reach, squares.left, squares.columns);
        const int lastColumn = everywhere ? squares.columns - 1 : LineOf(view.x + reach, squares.left, squares.columns);
        const int firstRow = everywhere ? 0 : LineOf(view.z - reach, squares.near, squares.rows);
        const int lastRow = everywhere ? squares.rows - 1 : LineOf(view.z + reach, squares.near, squares.rows);
        _nearby.assign((kind.owners.size() + 63) / 64, 0);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                for (int32_t slot = squares.first[static_cast<size_t>(row * squares.columns + column)]; slot >= 0;
                     slot = squares.next[static_cast<size_t>(slot)])
                    _nearby[static_cast<size_t>(slot) / 64] |= uint64_t{1} << (slot % 64);
            }
        }
        for (size_t word = 0; word < _nearby.size(); ++word) {
            for (uint64_t bits = _nearby[word]; bits != 0; bits &= bits - 1) {
                const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(bits));
                const SceneObject& owner = *kind.owners[i];
                // Most targets are too far: their facing is not worth working out.
                const Vec3 position = owner.Position();
                const Vec3 offset(position.x - view.x, 0, position.z - view.z);
                if (Dot(offset, offset) > distanceSqr) continue;
                const Ref<EyeTarget>& target = kind.targets[i];
                if (!target || target.Get() == self) continue;
                if (!EyeTarget::IsInFOV(position, owner.Forward(), view, viewForward, distanceSqr, dotByVector,
                                        dotByForward))
                    continue;
                if (skip && skip(*target)) continue;
                result.push_back(target);
            }
        }
    }
}

}  // namespace fernwick
