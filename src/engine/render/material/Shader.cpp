/*
 * Builds one GLSL text from a shader and its includes, and finds the keywords that select its
 * variants. Load reads the settings and passes the constructor a single #include line; Append then
 * flattens the files, and FindKeywords scans the finished text, so it has to run second. Later
 * calls turn keyword names and bound textures into masks, and masks back into names or #define
 * lines. PlaceOf undoes the line numbering that Append writes.
 */
#include "engine/render/material/Shader.h"

#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

/// Compilers are careless with the file numbers of #line, so a line's number says which file it is in.
constexpr size_t LinesPerFile = 10000;

// Skips to the next word and cuts the text after it: "(FOO) && BAR" yields FOO and leaves " &&
// BAR". With no word left, both the result and the text end up empty.
std::string_view TakeWord(std::string_view& text) {
    const auto inWord = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    const auto start = std::ranges::find_if(text, inWord);
    const auto end = std::find_if_not(start, text.end(), inWord);
    text = {end, text.end()};
    return {start, end};
}

std::string ReadSource(const AssetAddress& address) {
    const std::optional<std::string> text = Files::Read(address.Locate({".glsl"}));
    if (!text) throw ContentError(fmt::format("{}.glsl cannot be read", address.path));
    return *text;
}

/// A shader's settings, with those of its "base" beneath them.
Data SettingsOf(const AssetAddress& address) {
    // Without a settings file the object is empty, and Load's fallbacks apply.
    if (!address.TryLocate({".json"})) return Data::Object();
    const Data settings = Assets::detail::WithBase(address.Document());
    settings.AllowOnly({"base", "name", "queue", "properties", "joinsObjects"});
    return settings;
}

}  // namespace

Asset<Shader> Shader::Load(const AssetAddress& address) {
    const Data settings = SettingsOf(address);
    PropertyBlock defaults;
    defaults.ReadProperties(settings["properties"]);
    auto shader =
        std::make_shared<Shader>(settings.Get("name", address.path), fmt::format("#include \"{}.glsl\"", address.path),
                                 std::move(defaults), settings.Get("queue", RenderQueue::Geometry));
    shader->SetJoinsObjects(settings.Get("joinsObjects", false));
    shader->_address = address.path;
    return shader;
}

Shader::Shader(std::string name, std::string_view text, PropertyBlock defaults, int queue)
    : _name(std::move(name)),
      _defaults(std::move(defaults)),
      _queue(queue),
      _instanceId(static_cast<int>(NextVersion())) {
    Append(_name, text);
    FindKeywords();
    // Searched for in the flattened text, so a mention inside an included file counts.
    _lit = _text.find("_Ambience") != std::string::npos;
}

void Shader::Append(std::string file, std::string_view text) {
    const size_t fileNumber = _files.size();
    // Listed before its lines are read, so files that include each other, or themselves, do not
    // recurse without end.
    _files.push_back(std::move(file));
    _text += fmt::format("#line {}\n", fileNumber * LinesPerFile + 1);
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = TakeUntil(text, '\n');
        if (!Trimmed(line).starts_with("#include")) {
            _text.append(line).push_back('\n');
            continue;
        }
        // With no quote, find returns npos and adding 1 wraps to 0, which the check below catches.
        const size_t start = line.find('"') + 1;
        const size_t end = line.find(".glsl\"", start);
        if (start == 0 || end == line.npos) {
            throw ContentError(
                fmt::format("{}:{}: expected #include \"shaders/name.glsl\"", _files[fileNumber], number));
        }
        const AssetAddress address = AssetAddress::Parse(line.substr(start, end - start));
        const std::string included = address.path + ".glsl";
        if (!Contains(_files, included)) Append(included, ReadSource(address));
        _text += fmt::format("#line {}\n", fileNumber * LinesPerFile + number + 1);
    }
}

void Shader::FindKeywords() {
    // The set drops duplicates and sorts by name, so the bits follow alphabetical order and not
    // the order in the text. Its views point into _text, which must not change until the names are
    // copied.
    std::set<std::string_view> tested;
    // These two part the stages, so they never become keywords.
    std::set<std::string_view> defined{"VERTEX", "FRAGMENT"};
    for (std::string_view text = _text; !text.empty();) {
        std::string_view line = Trimmed(TakeUntil(text, '\n'));
        if (!line.starts_with('#')) continue;
        const std::string_view directive = TakeWord(line);
        if (directive == "define") defined.insert(TakeWord(line));
        if (directive == "ifdef" || directive == "ifndef") tested.insert(TakeWord(line));
        // `#if defined(A) && !defined(B)` yields A and B; words without `defined` before them are
        // passed over.
        while ((directive == "if" || directive == "elif") && !line.empty()) {
            if (TakeWord(line) == "defined") tested.insert(TakeWord(line));
        }
    }
    for (const std::string_view name : tested) {
        if (!defined.contains(name)) _keywords.emplace_back(name);
    }
    if (_keywords.size() > std::numeric_limits<KeywordMask>::digits) {
        throw ContentError(fmt::format("Shader '{}' has {} keywords, more than 64", _name, _keywords.size()));
    }
    for (const std::string& keyword : _keywords) {
        // Dropping three letters keeps the underscore: HAS_BaseMap is tied to the property
        // _BaseMap.
        if (keyword.starts_with("HAS_")) _textureKeywords.emplace_back(keyword.substr(3), Keyword(keyword));
    }
}

KeywordMask Shader::Keyword(std::string_view keyword) const {
    const auto found = std::ranges::find(_keywords, keyword);
    return found == _keywords.end() ? 0 : KeywordMask{1} << (found - _keywords.begin());
}

KeywordMask Shader::WithTextures(KeywordMask keywords, const PropertyBlock& properties) const {
    for (const auto& [id, keyword] : _textureKeywords) {
        if (const PropertyBlock::Value* value = properties.Find(id)) {
            // A property that is not found leaves the bit as it came in. An entry that holds only
            // numbers has a null texture, so it clears the bit.
            keywords = value->texture ? keywords | keyword : keywords & ~keyword;
        }
    }
    return keywords;
}

std::string Shader::Defines(KeywordMask keywords) const {
    std::string lines;
    for (const std::string& keyword : KeywordsOf(keywords)) lines += fmt::format("#define {}\n", keyword);
    return lines;
}

std::vector<std::string> Shader::KeywordsOf(KeywordMask keywords) const {
    std::vector<std::string> names;
    for (size_t i = 0; i < _keywords.size(); ++i) {
        // The shift binds before the &, so a mask of 5 picks keywords 0 and 2.
        if (keywords >> i & 1) names.push_back(_keywords[i]);
    }
    return names;
}

std::string Shader::PlaceOf(size_t line) const {
    return fmt::format("{}:{}", _files[Min(line / LinesPerFile, _files.size() - 1)], line % LinesPerFile);
}

}  // namespace engine
