#include "engine/base/EnumNames.h"

#include "engine/base/Strings.h"

namespace engine {

// The list reads "{(Colour)-1, Colour::Red, Colour::Green, (Colour)2, ...}": a value without a name is a cast.
std::vector<EnumEntry> detail::ParseEnumEntries(std::string_view signature) {
    std::vector<EnumEntry> entries;
    std::string_view rest = signature.substr(signature.find("= ") + 3);
    rest.remove_suffix(2);
    for (int index = 0; index < EnumCandidateCount; ++index) {
        const std::string_view item = TakeUntil(rest, ", ");

        const std::string_view name = item.substr(item.find_last_of(":)") + 1);
        const bool isNumber = name.empty() || name[0] == '-' || std::isdigit(static_cast<unsigned char>(name[0]));
        // In a narrow enumeration -1 and the large candidates wrap round onto names that have a value of their own.
        if (!entries.empty() && entries[0].value == -1 && entries[0].name == name) entries.erase(entries.begin());
        if (isNumber || std::ranges::count(entries, name, &EnumEntry::name) > 0) continue;
        entries.push_back({name, EnumCandidate(index)});
    }
    return entries;
}

}  // namespace engine
