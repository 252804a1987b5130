/*
 * Implements `Data` as a handle to a shared node that is copied only when written. Copying a
 * `Data` shares its node, and the methods that change one go through `Writable`, which first gives
 * the handle a node of its own. Reading methods check the kind with `Expect`, and failures end in
 * `Fail`, which puts the node's file and path before the reason. Null is either no node at all or
 * a node that holds just a place.
 */
#include "engine/assets/Data.h"

#include "engine/assets/DataNode.h"

namespace engine {
namespace {

std::string_view Describe(Data::Kind kind) {
    // Indexed by the enumerator's value, so the order must match `Kind`.
    constexpr std::string_view Names[] = {"nothing", "true or false", "a whole number", "a number",
                                          "a text",  "a list",        "an object"};
    return Names[static_cast<int>(kind)];
}

}  // namespace

Data::Data(std::string text) { Writable(Kind::String).WritableText() = std::move(text); }

void Data::SetInteger(Kind kind, int64_t value) { Writable(kind).integer = value; }

void Data::SetReal(double value) { Writable(Kind::Real).real = value; }

Data Data::Array(std::initializer_list<Data> items) {
    Data data;
    data.Writable(Kind::Array).WritableItems() = items;
    return data;
}

Data Data::Object() {
    Data data;
    // The node alone tells an empty object from null; its member list is made at the first write.
    data.Writable(Kind::Object);
    return data;
}

// Base members come first, in their order, and new ones follow. {"a": 1, "b": {"x": 1, "y": 2}}
// under {"b": {"y": 3}, "c": 4} gives {"a": 1, "b": {"x": 1, "y": 3}, "c": 4}. A null in the
// overlay replaces what lies below it.
Data Data::Merge(const Data& base, const Data& overlay) {
    if (!base.IsObject() || !overlay.IsObject()) return overlay;

    // The result speaks for the overlay's file, which is where a missing setting would have to be added.
    Data merged = overlay;
    // `merged` still shares the overlay's node here, so `Writable` copies it. Clearing the copy's
    // members therefore leaves the overlay intact for the loop below, and the copy keeps the
    // overlay's place.
    std::vector<Member>& members = merged.Writable(Kind::Object).WritableMembers();
    // Merged prefabs are kept with the club: room for just the members that there will be.
    const auto isNew = [&](const Member& member) { return !base.Find(member.key); };
    members.clear();
    members.reserve(base.Size() + std::ranges::count_if(overlay.Members(), isNew));
    members.assign(base.Members().begin(), base.Members().end());
    for (const Member& member : overlay.Members()) {
        const Data* below = base.Find(member.key);
        merged.Set(member.key, below ? Merge(*below, member.value) : member.value);
    }
    return merged;
}

Data::Kind Data::GetKind() const { return _node ? _node->kind : Kind::Null; }

bool Data::Bool() const {
    Expect(Kind::Bool);
    return _node->integer != 0;
}

// A real without a fraction counts, so 3.0 reads as 3, while 2.5 falls through to `Expect` and
// fails. The bound lies within the range of `int64_t` and is tested before the cast, which would
// be undefined beyond that range.
int64_t Data::Integer() const {
    const bool isWholeReal =
        GetKind() == Kind::Real && std::abs(_node->real) < 9e18 && _node->real == std::trunc(_node->real);
    if (isWholeReal) return static_cast<int64_t>(_node->real);
    Expect(Kind::Integer);
    return _node->integer;
}

double Data::Number() const {
    if (GetKind() == Kind::Integer) return static_cast<double>(_node->integer);
    Expect(Kind::Real);
    return _node->real;
}

const std::string& Data::String() const {
    Expect(Kind::String);
    return std::as_const(*_node).Text();
}

// The span points into the node, so it lasts only while some `Data` holds that node and leaves it
// unchanged.
std::span<const Data> Data::Items() const {
    if (IsNull()) return {};
    Expect(Kind::Array);
    return std::as_const(*_node).Items();
}

std::span<const Data::Member> Data::Members() const {
    if (IsNull()) return {};
    Expect(Kind::Object);
    return std::as_const(*_node).Members();
}

Data Data::operator[](std::string_view key) const {
    if (const Data* value = Find(key)) return *value;
    Data absent;
    if (_node) {
        // A null node is made just to carry the place, so that reading the absent value as a
        // number, say, complains with the full path of the missing key.
        absent.Writable(Kind::Null).place = DataPlace::Key(_node->place, key);
    }
    return absent;
}

const Data& Data::operator[](size_t index) const {
    // Null has no items and always fails here, so there is a node below.
    if (index >= Items().size()) Fail(fmt::format("expected a list of at least {}", index + 1));
    return std::as_const(*_node).Items()[index];
}

bool Data::Has(std::string_view key) const {
    const Data* value = Find(key);
    return value && !value->IsNull();
}

size_t Data::Size() const { return IsObject() ? Members().size() : Items().size(); }

// A known key keeps its position and a new one goes to the end. `value` is a handle of its own:
// when an object is set as its own member, the node counts as shared and is copied, so no cycle
// arises.
Data& Data::Set(std::string_view key, Data value) {
    std::vector<Member>& members = Writable(Kind::Object).WritableMembers();
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found != members.end()) {
        found->value = std::move(value);
    } else {
        members.push_back({std::string(key), std::move(value)});
    }
    return *this;
}

Data& Data::Push(Data item) {
    Writable(Kind::Array).WritableItems().push_back(std::move(item));
    return *this;
}

Data& Data::Erase(std::string_view key) {
    // Looking first keeps an absent key from copying a shared node or turning null into an empty
    // object.
    if (Find(key))
        std::erase_if(Writable(Kind::Object).WritableMembers(), [&](const Member& other) { return other.key == key; });
    return *this;
}

std::string_view Data::Source() const { return _node && _node->place ? _node->place->Source() : std::string_view(); }

std::string Data::Path() const { return _node && _node->place ? _node->place->Path() : std::string(); }

Data Data::PlacedAt(const Data& other) const {
    Data placed = *this;
    // Passing the present kind leaves the value as it is, and null gets a node to hold the place.
    // The copy shares its node with the original until this call, which separates them before the
    // place changes. Items and members keep their own places.
    placed.Writable(GetKind()).place = other._node ? other._node->place : DataPlace::Ref();
    return placed;
}

// Gives "file: path: reason", leaving out whichever of the first two is empty.
void Data::Fail(std::string_view reason) const {
    std::string message;
    for (const std::string& place : {std::string(Source()), Path()}) {
        if (!place.empty()) message += place + ": ";
    }
    throw ContentError(message.append(reason));
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Member& member : Members()) {
        if (std::ranges::count(keys, member.key) == 0) {
            member.value.Fail(fmt::format("unknown key \"{}\"; known are {}", member.key, fmt::join(keys, ", ")));
        }
    }
}

// Null may become any kind, but another kind must already match. A node that others share is
// copied one level deep: its items and members are handles that stay shared until they are written
// themselves. A null node that has a place keeps it when it takes on a kind.
Data::Node& Data::Writable(Kind kind) {
    if (!IsNull()) Expect(kind);
    if (!_node) {
        _node = std::make_shared<Node>();
    } else if (_node.use_count() > 1) {
        _node = std::make_shared<Node>(*_node);
    }
    _node->kind = kind;
    return *_node;
}

// Searches in order and throws on anything but an object or null. The pointer leads into the node
// and must not be used after a change to it.
const Data* Data::Find(std::string_view key) const {
    for (const Member& member : Members()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

// Integer and real count as different kinds here, which is why `Integer` and `Number` deal with
// the other one before they call this.
void Data::Expect(Kind kind) const {
    if (GetKind() != kind) Fail(fmt::format("expected {}, found {}", Describe(kind), Describe(GetKind())));
}

}  // namespace engine
