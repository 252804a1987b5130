#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace bake {

/// What a baker is given for one recipe. Whatever it reads must be asked for here, or a change to it goes unnoticed.
class BakeContext {
public:
    /// `recipe` lies below `content`: "models/props/bottle.json".
    BakeContext(std::filesystem::path content, std::string recipe);

    const std::string& RecipePath() const { return _recipe; }

    /// The recipe's path without its extension: "models/props/bottle".
    std::string Address() const;

    /// The address of a file beside the recipe, for one that makes a family: "models/props/NAME".
    std::string Sibling(std::string_view name) const;

    /// Notes that the result depends on a file (also on its being absent) and says where it is. The path is
    /// relative to content/, or absolute for a file of the system, such as a font.
    std::filesystem::path Input(std::string_view path);

    std::string ReadBytes(std::string_view path);

    /// Adds an output, by its path below baked/ with extension. Nothing is written if the baker throws later.
    void Write(std::string path, std::string bytes);

    /// Adds a few words to the recipe's line of progress, such as a triangle count.
    void Remark(std::string_view text) { _remarks.append("  ").append(text); }

    const std::string& Remarks() const { return _remarks; }
    const std::set<std::string>& Inputs() const { return _inputs; }
    const std::map<std::string, std::string>& Outputs() const { return _outputs; }

private:
    std::filesystem::path _content;
    std::string _recipe;
    std::string _remarks;
    std::set<std::string> _inputs;
    std::map<std::string, std::string> _outputs;
};

}  // namespace bake
