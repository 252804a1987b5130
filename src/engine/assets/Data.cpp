#include "engine/assets/Data.h"

#include "engine/assets/DataNode.h"

namespace engine {
namespace {

const std::string NoText;

std::string_view Describe(Data::Kind kind) {
    constexpr std::string_view Names[] = {"nothing", "true or false", "a whole number", "a number",
                                          "a text",  "a list",        "an object"};
    return Names[static_cast<int>(kind)];
}

}  // namespace

Data::Data(std::string text) { Writable(Kind::String).text = std::move(text); }

void Data::SetInteger(Kind kind, int64_t value) { Writable(kind).integer = value; }

void Data::SetReal(double value) { Writable(Kind::Real).real = value; }

Data Data::Array(std::initializer_list<Data> items) {
    Data data;
    data.Writable(Kind::Array).items = items;
    return data;
}

Data Data::Object() {
    Data data;
    data.Writable(Kind::Object);
    return data;
}

Data Data::Merge(const Data& base, const Data& overlay) {
    if (!base.IsObject() || !overlay.IsObject()) return overlay;

    // The result speaks for the overlay's file, which is where a missing setting would have to be added.
    Data merged = overlay;
    merged.Writable(Kind::Object).members = base._node->members;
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
    return _node->text;
}

std::span<const Data> Data::Items() const {
    if (IsNull()) return {};
    Expect(Kind::Array);
    return _node->items;
}

std::span<const Data::Member> Data::Members() const {
    if (IsNull()) return {};
    Expect(Kind::Object);
    return _node->members;
}

Data Data::operator[](std::string_view key) const {
    if (const Data* value = Find(key)) return *value;
    Data absent;
    if (_node) {
        Node& node = absent.Writable(Kind::Null);
        node.source = _node->source;
        node.path = _node->PathOf(key);
    }
    return absent;
}

const Data& Data::operator[](size_t index) const {
    if (index >= Items().size()) Fail(fmt::format("expected a list of at least {}", index + 1));
    return _node->items[index];
}

bool Data::Has(std::string_view key) const {
    const Data* value = Find(key);
    return value && !value->IsNull();
}

size_t Data::Size() const { return IsObject() ? Members().size() : Items().size(); }

Data& Data::Set(std::string_view key, Data value) {
    std::vector<Member>& members = Writable(Kind::Object).members;
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found != members.end()) {
        found->value = std::move(value);
    } else {
        members.push_back({std::string(key), std::move(value)});
    }
    return *this;
}

Data& Data::Push(Data item) {
    Writable(Kind::Array).items.push_back(std::move(item));
    return *this;
}

Data& Data::Erase(std::string_view key) {
    if (Find(key)) std::erase_if(Writable(Kind::Object).members, [&](const Member& other) { return other.key == key; });
    return *this;
}

const std::string& Data::Source() const { return _node && _node->source ? *_node->source : NoText; }

const std::string& Data::Path() const { return _node ? _node->path : NoText; }

Data Data::PlacedAt(const Data& other) const {
    Data placed = *this;
    Node& node = placed.Writable(GetKind());
    node.source = other._node ? other._node->source : nullptr;
    node.path = other.Path();
    return placed;
}

void Data::Fail(std::string_view reason) const {
    std::string message;
    for (const std::string& place : {Source(), Path()}) {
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

const Data* Data::Find(std::string_view key) const {
    for (const Member& member : Members()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

void Data::Expect(Kind kind) const {
    if (GetKind() != kind) Fail(fmt::format("expected {}, found {}", Describe(kind), Describe(GetKind())));
}

}  // namespace engine
