/*
 * Applies render state to toon materials and builds the property handles that need more than the
 * header's templates. The static setters take a list and go through `IterateMaterials`, while the
 * member versions pass their own material as a list of one. A rendering mode is applied from the
 * top down: queue and depth writing first, then the transparency mode, which in turn sets the
 * blend factors and the premultiply keyword.
 */
#include "game/visuals/toon/ToonFacade.h"

namespace fernwick {

namespace {

constexpr std::string_view FamilyName = "Ultimate QvToon";
constexpr std::string_view PremultiplyKeyword = "_ALPHAPREMULTIPLY_ON";

// The factors are in the order that `SetBlending` takes them: colour source, colour destination,
// alpha source, alpha destination.
struct TransparencySetup {
    std::array<BlendFactor, 4> factors;
    bool premultiplies;
};

// Gives nothing for a number outside the enumeration, which a cast from a stored float can
// produce.
std::optional<TransparencySetup> SetupOf(TransparencyMode mode) {
    using enum BlendFactor;
    switch (mode) {
        case TransparencyMode::Off: return {{{One, Zero, One, Zero}, false}};
        // A source of 0.8 with alpha 0.25 over 0.4 gives 0.8 * 0.25 + 0.4 * 0.75 = 0.5.
        case TransparencyMode::Alpha: return {{{SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha}, false}};
        // The source counts in full because it already contains its alpha: 0.2 + 0.4 * 0.75 is the
        // same 0.5.
        case TransparencyMode::Premultiply: return {{{One, OneMinusSrcAlpha, One, OneMinusSrcAlpha}, true}};
        case TransparencyMode::Additive: return {{{One, One, One, OneMinusSrcAlpha}, true}};
        case TransparencyMode::Multiply: return {{{DstColor, Zero, One, Zero}, true}};
    }
    return std::nullopt;
}

template <ShaderName Name, class T>
void WriteToAll(T value, ToonFacade::Materials materials) {
    ToonFacade::IterateMaterials([value](Material& material) { WriteProperty<T, Name>(material, value); }, materials);
}

// Looser than `ReadProperty<bool>`, which wants exactly 1 after truncation: 0.5 and 2 both count
// as on here.
template <ShaderName Name>
bool IsPositive(const Material& material) {
    return material.GetFloat(IdOf<Name>()) > 0;
}

// The twin is only read, so a value outlasts the time it is switched off. A reference of 3 becomes
// 0 when off and 3 again when on.
template <ShaderName Name, ShaderName Twin>
void RestoreOrZero(Material& material, bool restore) {
    material.SetFloat(IdOf<Name>(), restore ? material.GetFloat(IdOf<Twin>()) : 0);
}

}  // namespace

bool ToonFacade::IsQvToonMaterial(const Material& material) {
    return material.GetShader()->Name().find(FamilyName) != std::string::npos;
}

void ToonFacade::SetRenderingMode(QvRenderingMode mode, fernwick::TransparencyMode transparency, Materials materials) {
    using enum fernwick::TransparencyMode;
    if (mode == QvRenderingMode::Transparent) {
        SetRenderQueue(RenderQueue::Transparent, materials);
        SetZWrite(false, materials);
        // Off blends with One and Zero, which would overwrite the background despite the
        // transparent queue.
        if (transparency == Off) transparency = Alpha;
    } else if (mode == QvRenderingMode::Opaque) {
        SetRenderQueue(RenderQueue::Geometry, materials);
        SetZWrite(true, materials);
        // An opaque material drops whatever transparency the caller passed.
        transparency = Off;
    }
    WriteToAll<"_RenderingMode">(mode, materials);
    SetTransparencyMode(transparency, materials);
}

// Leaves the queue and depth writing alone, so going between opaque and transparent takes
// `SetRenderingMode`.
void ToonFacade::SetTransparencyMode(fernwick::TransparencyMode mode, Materials materials) {
    const std::optional<TransparencySetup> setup = SetupOf(mode);
    // An unknown mode keeps the present factors, but still clears the keyword and is recorded.
    if (setup) SetBlending(setup->factors[0], setup->factors[1], setup->factors[2], setup->factors[3], materials);
    const bool premultiplies = setup && setup->premultiplies;
    // Set both ways, so that going from Premultiply to Alpha switches the keyword off again.
    IterateMaterials([&](Material& material) { material.SetKeyword(PremultiplyKeyword, premultiplies); }, materials);
    WriteToAll<"_TransparencyMode">(mode, materials);
}

// The recorded mode and the keyword stay as they were. Custom factors must come after any mode
// call, which would replace them.
void ToonFacade::SetBlending(BlendFactor source, BlendFactor destination, BlendFactor alphaSource,
                             BlendFactor alphaDestination, Materials materials) {
    WriteToAll<"_SrcBlend">(source, materials);
    WriteToAll<"_DstBlend">(destination, materials);
    WriteToAll<"_AlphaSrcBlend">(alphaSource, materials);
    WriteToAll<"_AlphaDstBlend">(alphaDestination, materials);
}

void ToonFacade::SetZWrite(bool enable, Materials materials) { WriteToAll<"_ZWrite">(enable, materials); }

void ToonFacade::SetRenderQueue(int queue, Materials materials) {
    IterateMaterials([queue](Material& material) { material.SetQueue(queue); }, materials);
}

// The temporary view is there for the check in `Target`. An empty entry throws, and by then the
// materials before it have been changed.
void ToonFacade::IterateMaterials(const std::function<void(Material&)>& action, Materials materials) {
    for (const Asset<Material>& material : materials) action(ToonFacade(material).Target());
}

void ToonFacade::SetRenderingMode(QvRenderingMode mode) const {
    SetRenderingMode(mode, fernwick::TransparencyMode::Off, {&_target, 1});
}

void ToonFacade::SetTransparencyMode(fernwick::TransparencyMode mode) const {
    SetTransparencyMode(mode, {&_target, 1});
}

void ToonFacade::SetMainTextureOffset(float x, int y) const { Target().SetTextureOffset(IdOf<"_BaseMap">(), {x, y}); }

// Reads x alone, but a write replaces the whole scale, so a different y is lost.
ToonProperty<float> ToonFacade::DissolveScale() const {
    return {Target(), [](const Material& material) { return material.GetTextureScale(IdOf<"_DissolveMap">()).x; },
            [](Material& material, float scale) { material.SetTextureScale(IdOf<"_DissolveMap">(), Vec2(scale)); }};
}

ToonProperty<bool> ToonFacade::ZWrite() const {
    return {Target(), IsPositive<"_ZWrite">, WriteProperty<bool, "_ZWrite">};
}

// This is the material's queue, not a shader property. `SetRenderingMode` overwrites it, so a
// custom order has to be set afterwards.
ToonProperty<int> ToonFacade::RenderOrder() const {
    return {Target(), [](const Material& material) { return material.Queue(); },
            [](Material& material, int queue) { material.SetQueue(queue); }};
}

ToonProperty<bool> ToonFacade::UseStencil() const {
    return {Target(), [](const Material& material) { return material.GetInt(IdOf<"_UseStencil">()) > 0; },
            [](Material& material, bool use) {
                WriteProperty<bool, "_UseStencil">(material, use);
                RestoreOrZero<"_StencilRef", "_StencilRef_back">(material, use);
                RestoreOrZero<"_StencilComp", "_StencilComp_back">(material, use);
                RestoreOrZero<"_StencilPass", "_StencilPass_back">(material, use);
            }};
}

// The property accessors call this first, so a view without a material throws when the property is
// asked for, before any `Get` or `Set`.
Material& ToonFacade::Target() const {
    if (!_target) throw std::invalid_argument("A toon material facade has no material");
    return *_target;
}

// An empty texture passes, so a material without the map reads as empty. `OfKind` checks on
// reading only, so a wrong kind that was written shows up at the next read.
ToonFacade::Map ToonFacade::Checked(Map texture, TextureKind kind) {
    if (texture && texture->Kind() != kind) {
        throw std::invalid_argument(
            fmt::format("The texture '{}' is not of the kind {}", texture->Name(), EnumName(kind)));
    }
    return texture;
}

}  // namespace fernwick
