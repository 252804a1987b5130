/*
 * Fills a table of 32 names from the configuration on first use, with a name's position as its
 * layer number, and turns names in content into layer numbers or bit masks through it.
 */
#include "engine/scene/Layers.h"

#include "engine/assets/Assets.h"

namespace engine {
namespace {

using LayerNames = std::array<std::string, Layers::Count>;

const LayerNames& Names() {
    static const LayerNames names = [] {
        LayerNames read;
        const Data document = Assets::Document("config/layers");
        for (const auto& [name, index] : document.Members()) {
            const int layer = index.As<int>();
            // The range test comes first, as it guards the indexing of the table. A filled slot
            // means that two names claim one layer.
            if (layer < 0 || layer >= Layers::Count || !read[layer].empty())
                index.Fail("expected a free layer, 0 to 31");
            read[layer] = name;
        }
        return read;
    }();
    return names;
}

}  // namespace

int Layers::Index(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // Unused slots hold empty strings, so without the first test an empty name would match one of
    // them.
    return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

const std::string& Layers::Name(int layer) { return Names().at(layer); }

int Layers::Read(const Data& name) {
    const int layer = Index(name.String());
    if (layer < 0) name.Fail(fmt::format("config/layers.json has no layer \"{}\"", name.String()));
    return layer;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask = mask | Of(Layers::Read(name));
    return mask;
}

LayerMask LayerMask::FromData(const Data& data) {
    if (data.IsObject()) {
        data.AllowOnly({"except"});
        // For a name on layer 2 the inner mask is 4 and the result 0xFFFFFFFB.
        return ~FromData(data["except"]);
    }
    // "Everything" is special when it stands alone; inside a list it is looked up as a layer's
    // name.
    if (data.IsString()) return data.String() == "Everything" ? Everything : Of(Layers::Read(data));

    LayerMask mask;
    for (const Data& name : data.Items()) mask = mask | Of(Layers::Read(name));
    return mask;
}

}  // namespace engine
