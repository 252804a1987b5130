/*
 * Turns `Data` from content files into the engine's value types, and numbers and enumerators back
 * into `Data`. `Data::As`, `Get` and `ReadInto` go through `Codec<T>::Read`, which ends at one of
 * these `ReadValue` overloads or at the integer and enum helpers. Compound types read their parts
 * through `As` and `Get` again, so a part that does not fit throws a `ContentError` that names its
 * own place. Nothing is kept between calls.
 */
#include "engine/assets/Codec.h"

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Geometry.h"
#include "engine/base/Gradient.h"
#include "engine/base/Pose.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

// Tests for a number first, since `Items` throws on one. A list must match the length exactly;
// null counts as an empty list and so fails as well.
template <class Vector>
void ReadVector(const Data& data, Vector& value) {
    using Scalar = typename Vector::value_type;
    if (data.IsNumber()) {
        value = Vector(data.As<Scalar>());
        return;
    }
    if (data.Items().size() != size_t(Vector::length()))
        data.Fail(fmt::format("expected {} numbers", Vector::length()));
    for (int i = 0; i < Vector::length(); ++i) value[i] = data[i].As<Scalar>();
}

// A single key of four numbers makes the whole curve use tangents, and keys of two numbers beside
// it keep the tangents that `CurveKey` starts with. `linear` wins over both. A key of three
// numbers is read as a `Vec2` and fails there.
Curve ReadCurveKeys(const Data& data, bool linear) {
    std::vector<CurveKey> keys;
    bool hasTangents = false;
    for (const Data& item : data.Items()) {
        if (item.Items().size() == 4) {
            const auto key = item.As<Vec4>();
            keys.push_back({key.x, key.y, key.z, key.w});
            hasTangents = true;
        } else {
            const auto key = item.As<Vec2>();
            keys.push_back({key.x, key.y});
        }
    }
    if (linear) return Curve::Linear(std::move(keys));
    return hasTangents ? Curve(std::move(keys)) : Curve::Smooth(std::move(keys));
}

}  // namespace

// `Codec<T>::Read` passes the limits of T and casts afterwards, so the check must come before the
// value is narrowed: for a `uint8_t`, 255 passes and 256 fails instead of wrapping to 0.
int64_t detail::ReadInteger(const Data& data, int64_t min, int64_t max) {
    const int64_t value = data.Integer();
    if (value < min || value > max) data.Fail(fmt::format("expected a whole number from {} to {}", min, max));
    return value;
}

int detail::ReadEnum(const Data& data, std::span<const EnumEntry> entries) {
    const auto found = std::ranges::find(entries, data.String(), &EnumEntry::name);
    if (found != entries.end()) return found->value;

    std::vector<std::string_view> names;
    for (const EnumEntry& entry : entries) names.push_back(entry.name);
    data.Fail(fmt::format("\"{}\" is not one of {}", data.String(), fmt::join(names, ", ")));
}

// Where two enumerators share a value, the first in the list gives its name, which still reads
// back as the same value.
Data detail::WriteEnum(int value, std::span<const EnumEntry> entries) {
    const auto found = std::ranges::find(entries, value, &EnumEntry::value);
    if (found == entries.end()) throw std::logic_error(fmt::format("{} is no enumerator's value", value));
    return Data(std::string(found->name));
}

// Below 2^53 a double holds every whole number exactly, so the cast loses nothing: 3.0 becomes the
// integer 3, and 2.5 stays real. Infinity and NaN fail the comparisons and stay real too.
Data WriteValue(double value) {
    constexpr double WholeNumbersBelow = 0x1p53;
    if (value == std::trunc(value) && std::abs(value) < WholeNumbersBelow) return Data(static_cast<int64_t>(value));
    return Data(value);
}

Data WriteValue(float value) {
    if (!std::isfinite(value)) return Data(value);
    // Going through the shortest decimal avoids the widened digits: 0.1f gives "0.1" and then the
    // double 0.1, not 0.10000000149.
    return WriteValue(ParseNumber<double>(fmt::format("{}", value)).value());
}

// A key is plain text without a place, so it borrows that of its value, and a bad key is reported
// at its member. Number keys are parsed here because `Integer` refuses a text; `As` then checks
// the range of the key's type.
Data detail::KeyOf(const Data::Member& member, bool asNumber) {
    if (!asNumber) return Data(member.key).PlacedAt(member.value);
    const std::optional<int64_t> number = ParseNumber<int64_t>(member.key);
    if (!number) member.value.Fail("the key must be a whole number");
    return Data(*number).PlacedAt(member.value);
}

void ReadValue(const Data& data, bool& value) { value = data.Bool(); }
void ReadValue(const Data& data, float& value) { value = static_cast<float>(data.Number()); }
void ReadValue(const Data& data, double& value) { value = data.Number(); }
void ReadValue(const Data& data, std::string& value) { value = data.String(); }
void ReadValue(const Data& data, Data& value) { value = data; }
void ReadValue(const Data& data, Vec2& value) { ReadVector(data, value); }
void ReadValue(const Data& data, Vec3& value) { ReadVector(data, value); }
void ReadValue(const Data& data, Vec4& value) { ReadVector(data, value); }
void ReadValue(const Data& data, Vec2i& value) { ReadVector(data, value); }
void ReadValue(const Data& data, Vec3i& value) { ReadVector(data, value); }

void ReadValue(const Data& data, Quat& value) {
    if (data.Items().size() == 4) {
        const auto parts = data.As<Vec4>();
        // Four written numbers need not have unit length, so they are normalized: [0, 0, 0, 2]
        // becomes [0, 0, 0, 1].
        value = Normalized(QuatXyzw(parts.x, parts.y, parts.z, parts.w));
    } else {
        value = Euler(data.As<Vec3>());
    }
}

void ReadValue(const Data& data, Color& value) {
    if (data.IsString()) {
        const std::optional<Color> color = Color::FromHex(data.String());
        if (!color) data.Fail("expected a colour such as \"#FF8800\"");
        value = *color;
    } else {
        // Three numbers get an alpha of 1. A bare number is refused by `Items`, although a vector
        // would take it.
        value = Color::FromVec4(data.Items().size() == 4 ? data.As<Vec4>() : Vec4(data.As<Vec3>(), 1));
    }
}

void ReadValue(const Data& data, Pose& value) {
    data.AllowOnly({"position", "rotation"});
    // The present values serve as fallbacks, so a part that is left out stays as it was.
    value = {data.Get("position", value.position), data.Get("rotation", value.rotation)};
}

// "min" decides the form, and `AllowOnly` then refuses a mixture such as "min" with "size". A
// missing "max" or "size" reads as null and fails as a vector, while "center" may be left out.
void ReadValue(const Data& data, Bounds& value) {
    if (data.Has("min")) {
        data.AllowOnly({"min", "max"});
        value = Bounds::FromMinMax(data["min"].As<Vec3>(), data["max"].As<Vec3>());
    } else {
        data.AllowOnly({"center", "size"});
        value = Bounds::FromCenterSize(data.Get("center", Vector::Zero), data["size"].As<Vec3>());
    }
}

void ReadValue(const Data& data, Rect& value) {
    const auto parts = data.As<Vec4>();
    value = {parts.x, parts.y, parts.z, parts.w};
}

void ReadValue(const Data& data, Curve& value) {
    if (data.IsNumber()) {
        value = Curve::Constant(data.As<float>());
    } else if (data.IsObject()) {
        data.AllowOnly({"keys", "linear", "wrap"});
        value = ReadCurveKeys(data["keys"], data.Get("linear", false));
        // The wrap is set last, because the assignment above replaces the whole curve.
        value.SetWrap(data.Get("wrap", CurveWrap::Clamp));
    } else {
        value = ReadCurveKeys(data, false);
    }
}

void ReadValue(const Data& data, Gradient& value) {
    // A first item that is a number means one colour, as in [1, 0.5, 0]; in a list of keys the
    // first item is itself a list. The text test must come first, since indexing a text throws. An
    // empty list fails at `data[0]`.
    if (data.IsString() || data[0].IsNumber()) {
        value = Gradient::Constant(data.As<Color>());
        return;
    }
    std::vector<GradientKey> keys;
    for (const Data& item : data.Items()) keys.push_back({item[0].As<float>(), item[1].As<Color>()});
    value = Gradient(std::move(keys));
}

}  // namespace engine
