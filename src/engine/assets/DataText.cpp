/*
 * Turns JSON text into Data and back. Parse and Load both end in DataParser::Run, where the
 * library's callbacks arrive in document order: Add and Open hand a value to Place, which records
 * where it stands and stores it in the innermost open container, and Close finishes that
 * container. The way back goes through ToJson to the library's printer, which ToLine uses just for
 * keys and plain values.
 */
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/DataNode.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// Builds `Data` from the parser's callbacks, giving each value its path.
class DataParser final : public nlohmann::json_sax<Json> {
public:
    static Data Run(std::string_view text, std::string_view source, bool refuseRepeatedKeys) {
        DataParser parser;
        parser._file = DataPlace::File(source);
        parser._refuseRepeatedKeys = refuseRepeatedKeys;
        // The result can be ignored, since parse_error throws instead of returning false.
        Json::sax_parse(text, &parser, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
        return parser._root;
    }

    bool null() override { return Add(Data()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Integers are signed here, so 9223372036854775808, one more than INT64_MAX, becomes a
        // real number and may lose its last digits.
        return value > INT64_MAX ? Add(static_cast<double>(value)) : Add(value);
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Data::Object()); }
    bool start_array(size_t) override { return Open(Data::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        _key = std::move(key);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) override {
        std::string_view reason = error.what();
        // The library's messages start with a tag such as "[json.exception.parse_error.101] ",
        // which says nothing to someone who edits content.
        reason.remove_prefix(reason.find("] ") + 2);
        // The innermost open container gives the message a path; before the first one opens, only
        // the file can be named.
        if (!_open.empty()) _open.back()->Fail(reason);
        throw ContentError(fmt::format("{}: {}", _file->Source(), reason));
    }

private:
    /// Deeper than any real document; a hostile one would overflow the stack when it is freed.
    static constexpr size_t MaxDepth = 128;

    bool Add(Data value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Data container) {
        _open.push_back(&Place(std::move(container)));
        // The 128th level still passes and the 129th fails.
        if (_open.size() > MaxDepth) _root.Fail("nested too deeply");
        return true;
    }

    /// A document is kept for as long as the club is open: its lists and objects keep room for what they hold, and
    /// not for what growing one value at a time left.
    bool Close() {
        Data::Node& closed = *_open.back()->_node;
        if (closed.kind == Data::Kind::Array) {
            closed.WritableItems().shrink_to_fit();
        } else {
            closed.WritableMembers().shrink_to_fit();
        }
        _open.pop_back();
        return true;
    }

    Data& Place(Data value) {
        // The place is set before the value moves into its parent, so that a complaint about a
        // repeated key can already name it.
        Data::Node& node = value.Writable(value.GetKind());
        if (_open.empty()) {
            node.place = _file;
            return _root = std::move(value);
        }

        Data::Node& parent = *_open.back()->_node;
        if (parent.kind == Data::Kind::Array) {
            // The size before the insertion is the index that the item is about to get: the third
            // item finds 2 and becomes [2].
            node.place = DataPlace::Index(parent.place, parent.Items().size());
            return parent.WritableItems().emplace_back(std::move(value));
        }
        node.place = DataPlace::Key(parent.place, _key);
        std::vector<Data::Member>& members = parent.WritableMembers();
        const auto earlier = std::ranges::find(members, _key, &Data::Member::key);
        if (earlier == members.end()) return members.emplace_back(_key, std::move(value)).value;
        if (_refuseRepeatedKeys) value.Fail("this key is given twice");
        // The later value wins but keeps the position of the first: {"a": 1, "b": 2, "a": 3} gives
        // a = 3, then b = 2.
        return earlier->value = std::move(value);
    }

    DataPlace::Ref _file;
    bool _refuseRepeatedKeys = false;
    Data _root;
    // Points into the containers' own storage. That holds because only the innermost container
    // grows or shrinks, and none of its items is open at that time.
    std::vector<Data*> _open;
    // Used up as soon as its value starts. In {"a": {"b": 1}} the inner object is placed under "a"
    // when it opens, before "b" overwrites this.
    std::string _key;
};

namespace {

Json ToJson(const Data& data) {
    Json json;
    switch (data.GetKind()) {
        case Data::Kind::Null: break;
        case Data::Kind::Bool: json = data.Bool(); break;
        case Data::Kind::Integer: json = data.Integer(); break;
        case Data::Kind::Real: json = data.Number(); break;
        case Data::Kind::String: json = data.String(); break;
        case Data::Kind::Array:
            json = Json::array();
            for (const Data& item : data.Items()) json.push_back(ToJson(item));
            break;
        case Data::Kind::Object:
            json = Json::object();
            for (const auto& [key, value] : data.Members()) json[key] = ToJson(value);
            break;
    }
    return json;
}

}  // namespace

Data Data::Parse(std::string_view text, std::string_view source) { return DataParser::Run(text, source, false); }

// Unlike Parse, refuses a key that is given twice in one object.
Data Data::Load(const std::filesystem::path& file, std::string_view source) {
    if (source.empty()) source = file.native();
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(fmt::format("{}: the file cannot be read", source));
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then reports as a syntax error.
    text << stream.rdbuf();
    return DataParser::Run(text.view(), source, true);
}

std::string Data::ToString(int indent) const {
    // An indent of 0 would still make the library break lines, so anything below 1 becomes -1,
    // which prints a single line. Invalid UTF-8 is replaced, where the library would throw by
    // default.
    return ToJson(*this).dump(indent > 0 ? indent : -1, ' ', false, Json::error_handler_t::replace);
}

std::string Data::ToLine() const {
    std::vector<std::string> parts;
    if (IsArray()) {
        for (const Data& item : Items()) parts.push_back(item.ToLine());
        return fmt::format("[{}]", fmt::join(parts, ", "));
    }
    if (IsObject()) {
        // Going through Data quotes and escapes the key. The result has spaces that ToString
        // leaves out: {"a": [1, 2]} instead of {"a":[1,2]}.
        for (const auto& [key, value] : Members()) parts.push_back(Data(key).ToString() + ": " + value.ToLine());
        return fmt::format("{{{}}}", fmt::join(parts, ", "));
    }
    return ToString();
}

}  // namespace engine
