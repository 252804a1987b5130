#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Content that cannot be used. The message names the file and the place in it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How a type is read from `Data`; see Codec.h.
template <class T>
struct Codec;

/// A JSON value that remembers the file and the path it came from, so that a complaint can point at it. Members keep
/// their order. Copies are cheap and independent, and separate copies may be used on separate threads.
/// An accessor that meets the wrong kind of value throws `ContentError`.
class Data {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;

    Data() = default;
    Data(std::string text);
    Data(std::string_view text) : Data(std::string(text)) {}
    Data(const char* text) : Data(std::string(text)) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> Data(Number number) {
        if constexpr (std::same_as<Number, bool>) {
            SetInteger(Kind::Bool, number);
        } else if constexpr (std::integral<Number>) {
            SetInteger(Kind::Integer, static_cast<int64_t>(number));
        } else {
            SetReal(number);
        }
    }
    static Data Array(std::initializer_list<Data> items = {});
    static Data Object();

    /// Comments are allowed. `source` stands for the file in messages. Of a key given twice the last one counts.
    static Data Parse(std::string_view text, std::string_view source = "text");
    /// For authored files, where a key given twice is a slip and so an error. `source` defaults to the path.
    static Data Load(const std::filesystem::path& file, std::string_view source = {});
    /// On one line, unless `indent` is above zero.
    std::string ToString(int indent = 0) const;
    /// On one line as people write it, with a space after each comma and colon.
    std::string ToLine() const;

    /// `overlay` laid over `base`: objects merge member by member, anything else replaces.
    static Data Merge(const Data& base, const Data& overlay);

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Real; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool Bool() const;
    int64_t Integer() const;
    double Number() const;
    const std::string& String() const;
    /// Null counts as an empty array or object.
    std::span<const Data> Items() const;
    std::span<const Member> Members() const;

    /// A member that is absent reads as null, and still knows where it should have been.
    Data operator[](std::string_view key) const;
    const Data& operator[](size_t index) const;
    /// False for a member that is null too.
    bool Has(std::string_view key) const;
    size_t Size() const;

    /// These three need Codec.h.
    template <class T>
    T As() const {
        T value{};
        ReadInto(value);
        return value;
    }
    template <class T>
    T Get(std::string_view key, T fallback) const {
        if (Has(key)) (*this)[key].ReadInto(fallback);
        return fallback;
    }
    /// Settings that the data leaves out keep their values.
    template <class T>
    void ReadInto(T& value) const {
        Codec<T>::Read(*this, value);
    }

    /// On null, these make an object or an array first.
    Data& Set(std::string_view key, Data value);
    Data& Push(Data item);
    Data& Erase(std::string_view key);

    std::string_view Source() const;
    /// "children.Door.components.Hinge.limits[1]", spelled out anew at each call.
    std::string Path() const;
    /// The same value, as if it stood where `other` stands.
    Data PlacedAt(const Data& other) const;
    [[noreturn]] void Fail(std::string_view reason) const;
    /// Fails at the first member whose key is not one of these.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

private:
    struct Node;
    friend class DataParser;

    void SetInteger(Kind kind, int64_t value);
    void SetReal(double value);
    Node& Writable(Kind kind);
    const Data* Find(std::string_view key) const;
    void Expect(Kind kind) const;

    std::shared_ptr<Node> _node;
};

struct Data::Member {
    std::string key;
    Data value;
};

}  // namespace engine
