/*
 * Draws small scenes with the toon material and compares screenshots, and checks the wrapper's
 * properties against the keywords, vectors and render state of the material below. The fixture's
 * toon and material are two views of one object: what a test sets through one it can read through
 * the other. Picture tests take a plain screenshot first and measure later changes against it. The
 * last tests cover what surrounds the material: tweens, shader warmup, grouping by render state
 * and lightmap data.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/visuals/toon/QvToonMaterialCompatibility.h"
#include "game/visuals/toon/QvToonMaterialTweens.h"
#include "game/visuals/toon/lightmaps/LightmapPostProcessorSceneData.h"
#include "game/visuals/toon/warmup/MaterialRenderStateUniquer.h"
#include "game/visuals/toon/warmup/ShadersWarmupLoader.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

using namespace engine;
using namespace engine::test;

class Toon : public PictureTest {
protected:
    static QvToonMaterial Fresh() { return QvToonMaterial(Material::Create("shaders/toon")); }

    // The two colours differ in each channel, alpha included (1 against 0.3), so a map shows its
    // pattern whichever channel is read. A cube texture gets the same picture on its six faces.
    static Asset<Texture> Checks(TextureKind kind = TextureKind::Flat) {
        Bitmap pixels(2, 2);
        pixels.Fill({0.9f, 0.2f, 0.6f, 1});
        pixels.SetPixel(0, 0, {0.1f, 0.8f, 0.2f, 0.3f});
        pixels.SetPixel(1, 1, {0.1f, 0.8f, 0.2f, 0.3f});
        return std::make_shared<Texture>(kind, std::vector(kind == TextureKind::Cube ? 6 : 1, pixels));
    }

    QvToonMaterial toon = Fresh();
    // Refers to the material inside toon, which therefore has to be declared first.
    Material& material = *toon.SourceMaterial();
};

TEST_F(Toon, EverySwitchChangesThePictureAndSwitchesBack) {
    struct Case {
        ToonProperty<bool> (QvToonMaterial::*toggle)() const;
        std::string_view name;
        std::string_view needs;  ///< The keyword of the feature that it is a part of.
    };
    using T = QvToonMaterial;
    const Case cases[] = {
        {&T::EnableAlphaClipping, "alpha clipping"},
        {&T::EnableFadeShadows, "fade shadows"},
        {&T::EnableNormalMap, "normal map"},
        {&T::EnableLightRamp, "ramp"},
        {&T::EnableTextureLightRamp, "ramp texture"},
        {&T::EnableLODCrossFade, "cross-fade"},
        {&T::EnableSpecular, "specular"},
        {&T::EnableESM, "ESM"},
        {&T::EnableFresnel, "fresnel"},
        {&T::EnableHighGradient, "height gradient"},
        {&T::EnableLocalFog, "local fog"},
        {&T::EnableColorFade, "fade"},
        {&T::EnableTaveckGlobalFogUsage, "global fog"},
        {&T::EnableSubsurfaceScattering, "subsurface"},
        {&T::EnableLightMap, "lightmap"},
        {&T::EnableCustomLightMap, "custom lightmap"},
        {&T::EnableReflections, "reflections"},
        {&T::EnableReflectionProbes, "probes", "QV_USE_REFLECTIONS"},
        {&T::EnableReflectionCustomCubeMap, "cube map", "QV_USE_REFLECTIONS"},
        {&T::EnableDissolve, "dissolve"},
        {&T::EnableTriplannarDissolve, "triplanar", "QV_USE_DISSOLVE"},
        {&T::EnableDetailMap, "detail"},
        {&T::EnableAnimatedGloss, "gloss"},
        {&T::EnableOverlay, "overlay"},
    };
    // Several amounts lie part way so that their switches have something to show; the dissolve,
    // for one, changes nothing while its amount is left as it starts, as the next test checks.
    material.ReadProperties(Data::Parse(R"({"_BaseColor": "#c0c0c0", "_CrossFade": 0.5, "_FadeColor": "#ff000080",
        "_ShadowFadeDistance": 5, "_LightmapIntensity": 0.5, "_DissolveAmount": 0.5, "_GlossPosition": [0, 0.3, 0, 0]})"));
    for (const char* map : {"_BaseMap", "_BumpMap", "_DetailBumpMap", "_LightRampTex", "_EmissionSmoothnessMetallic",
                            "_CustomLightMap", "_DissolveMap", "_OverlayMap"}) {
        material.SetTexture(map, Checks());
    }
    toon.MainTextureWeight().Set(0.9f);
    toon.ReflectionsCustomCubeMap().Set(Checks(TextureKind::Cube));
    Rendering::Globals().ReadProperties(Data::Parse(R"({"_GlobalFogColor": "#00ff00", "_GlobalFogRange": [0, 8]})"));

    // Edit changes a mesh in place, so the vertex colours go into a copy and the loaded sphere
    // stays as it was.
    const auto ball = std::make_shared<Mesh>(*Assets::Load<Mesh>("primitives#sphere"));
    ball->Edit().Write(VertexAttribute::Color, std::vector(ball->VertexCount(), Vec4(1, 1, 1, 0.7f)));
    MeshRenderer& renderer = Spawn(R"({"scale": 3.5})").AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(ball);
    renderer.SetSharedMaterial(toon.SourceMaterial());

    for (const Case& feature : cases) {
        material.EnableKeyword(feature.needs);
        // The baseline is taken with the parent feature already on, so a difference is due to the
        // switch alone: for "probes" both pictures have QV_USE_REFLECTIONS.
        const Bitmap plain = Rendering::Screenshot();
        (toon.*feature.toggle)().Set(true);
        EXPECT_TRUE((toon.*feature.toggle)().Get()) << feature.name;
        EXPECT_GT(CountDifferences(plain, Rendering::Screenshot()), 10) << feature.name;
        (toon.*feature.toggle)().Set(false);
        // Switching off must undo all that switching on did, or the cases would build on each
        // other.
        EXPECT_EQ(CountDifferences(plain, Rendering::Screenshot()), 0) << feature.name;
        material.DisableKeyword(feature.needs);
    }
}

TEST_F(Toon, AFullFadeIsTheFadeColourAndAFullDissolveIsNothing) {
    MeshRenderer& renderer =
        *Spawn(R"({"components": {"MeshRenderer": {"mesh": "primitives#cube"}}})").GetComponent<MeshRenderer>();
    renderer.SetSharedMaterial(toon.SourceMaterial());
    const Bitmap plain = Rendering::Screenshot();
    toon.EnableDissolve().Set(true);
    EXPECT_EQ(CountDifferences(plain, Rendering::Screenshot()), 0);

    toon.EnableColorFade().Set(true);
    // The colour carries alpha 0 and the strength is set after it, so solid blue shows that
    // FadeAlpha decides how far the fade goes.
    toon.FadeColor().Set(Color::Blue.WithAlpha(0));
    toon.FadeAlpha().Set(1);
    EXPECT_TRUE(Shows(At({}), Color::Blue));
    toon.DissolveAmount().Set(1);
    // A fresh bitmap stands for the screen with nothing drawn on it.
    EXPECT_EQ(CountDifferences(Bitmap(ScreenSide, ScreenSide), Rendering::Screenshot()), 0);
}

TEST_F(Toon, AFadeOnOrOffIsDrawnByOneProgram) {
    Spawn(R"({"components": {"MeshRenderer": {"mesh": "primitives#cube"}}})")
        .GetComponent<MeshRenderer>()
        ->SetSharedMaterial(toon.SourceMaterial());
    const Bitmap plain = Rendering::Screenshot();

    const QvToonMaterial faded = Fresh();
    faded.EnableColorFade().Set(true);
    Spawn(R"({"position": [0, 0, 5], "components": {"MeshRenderer": {"mesh": "primitives#cube"}}})")
        .GetComponent<MeshRenderer>()
        ->SetSharedMaterial(faded.SourceMaterial());
    EXPECT_EQ(CountDifferences(plain, Rendering::Screenshot()), 0) << "a clear fade colour behind the first cube";
    // Two materials are now in the scene, one with the fade on and one without; a count of 0 after
    // the first picture means that the switch asked for no further program.
    EXPECT_EQ(Rendering::Stats().programs, 0);

    toon.EnableColorFade().Set(true);
    toon.FadeColor().Set(Color::Blue);
    EXPECT_TRUE(Shows(At({}), Color::Blue));
    EXPECT_EQ(Rendering::Stats().programs, 0);
}

TEST_F(Toon, ABodyWithOrWithoutItsPaintIsDrawnByOneProgram) {
    const auto paint = [](Color color) {
        Bitmap pixels(2, 2);
        pixels.Fill(color);
        return std::make_shared<Texture>(TextureKind::Flat, std::vector{pixels});
    };
    // The keyword is on before the first picture, so the steps after it change the texture and
    // nothing else.
    material.EnableKeyword("QV_USE_BODY_PAINT");
    Spawn(R"({"components": {"MeshRenderer": {"mesh": "primitives#cube"}}})")
        .GetComponent<MeshRenderer>()
        ->SetSharedMaterial(toon.SourceMaterial());
    const Bitmap plain = Rendering::Screenshot();

    // A body's paint starts white.
    material.SetTexture("_Mask1", paint(Color::White));
    EXPECT_EQ(CountDifferences(plain, Rendering::Screenshot(), 0), 0);
    EXPECT_EQ(Rendering::Stats().programs, 0);
    material.SetTexture("_Mask1", paint({1, 1, 0, 1}));
    EXPECT_GT(CountDifferences(plain, Rendering::Screenshot()), 10) << "a bruise all over";
    EXPECT_EQ(Rendering::Stats().programs, 0);
}

TEST_F(Toon, ModesSetTheQueueDepthAndBlendFactors) {
    using enum BlendMode;
    const auto factors = [&] {
        const RenderState& state = material.State();
        return std::array{state.source, state.destination, state.alphaSource, state.alphaDestination};
    };
    toon.SetRenderingMode(QvRenderingMode::Transparent);
    EXPECT_EQ(factors(), (std::array{SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha}));
    EXPECT_EQ(toon.RenderOrder().Get(), 3000);
    EXPECT_FALSE(toon.ZWrite().Get());
    EXPECT_EQ(toon.TransparencyMode().Get(), TransparencyMode::Alpha);

    toon.SetTransparencyMode(TransparencyMode::Multiply);
    // Multiply works out as source * destination + destination * 0, so 0.5 over 0.8 gives 0.4.
    EXPECT_EQ(factors(), (std::array{DstColor, Zero, One, Zero}));
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    // A value that matches no mode leaves the last mode's factors in place but still clears the
    // premultiply keyword.
    toon.SetTransparencyMode(static_cast<TransparencyMode>(7));
    EXPECT_EQ(factors(), (std::array{DstColor, Zero, One, Zero}));
    EXPECT_FALSE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));

    // The static form takes a span, here of one material. Opaque overrides the Additive passed
    // with it, and the whole render state is back at its defaults.
    QvToonMaterial::SetRenderingMode(QvRenderingMode::Opaque, TransparencyMode::Additive, {&toon.SourceMaterial(), 1});
    EXPECT_EQ(material.State(), RenderState());
    EXPECT_EQ(toon.RenderOrder().Get(), 2000);
}

TEST_F(Toon, PropertiesWithRulesOfTheirOwn) {
    material.SetVector("_HighGradientSettings", {1, 2, 3, 4});
    toon.HighGradientOpacity().Set(0.25f);
    // The opacity lives in the third component, and setting it must keep the other three.
    EXPECT_EQ(material.GetVector("_HighGradientSettings"), Vec4(1, 2, 0.25f, 4));

    // One float serves two switches: 1.5 reads as local fog on and plain fog off.
    material.SetFloat("_UseCameraDistanceGradient", 1.5f);
    EXPECT_TRUE(toon.EnableLocalFog().Get());
    EXPECT_FALSE(toon.EnableFog().Get());

    toon.StencilReference().Set(3);
    // Switching the stencil off puts 0 into the render state, but the 3 must be remembered, as it
    // comes back with the switch.
    toon.UseStencil().Set(false);
    EXPECT_EQ(material.State().stencilReference, 0);
    toon.UseStencil().Set(true);
    EXPECT_EQ(material.State().stencilReference, 3);

    // 2.5 picks overlay and 0.5 lerp. The second round starts with the first one's keyword still
    // on, so Set(true) has to drop it: the list must hold exactly two.
    for (const auto& [mode, keyword] : {std::pair{2.5f, "_MIXMODE_OVERLAY"}, {0.5f, "_MIXMODE_LERP"}}) {
        material.SetFloat("_MixMode", mode);
        toon.EnableOverlay().Set(true);
        EXPECT_TRUE(std::ranges::equal(material.Keywords(), std::array<std::string, 2>{"QV_USE_OVERLAY", keyword}));
    }

    material.SetVector("_ColorMapPoints", {0, 0.1f, 0.2f, 0.3f});
    EXPECT_EQ(toon.LightRamp().Get().pointValue3, 0.2f);
    toon.ReflectionsCustomCubeMap().Set(Checks());
    // The setter accepts a flat texture; the mismatch comes to light on reading.
    EXPECT_THROW(toon.ReflectionsCustomCubeMap().Get(), std::invalid_argument);

    const auto factors = Enums::GetOrderedEnumValues<BlendFactor>();
    EXPECT_EQ(factors->front().displayName, "One");
    EXPECT_EQ(factors->back().displayName, "1 - Destination Alpha");
}

TEST_F(Toon, GuardedPropertiesLeaveAForeignMaterialAlone) {
    const Asset<Material> foreign = Material::Create("shaders/beam");
    EXPECT_TRUE(QvToonMaterial::IsQvToonMaterial(material));
    EXPECT_FALSE(QvToonMaterial::IsQvToonMaterial(*foreign));

    const QvToonMaterialCompatibility later(foreign);
    // The foreign material has none of these properties, so the setters must write nothing, and
    // the getter answers with its fallback of 1 rather than the 3.
    later.BaseMap().Set(Checks());
    later.EmissionMapIntensity().Set(3);
    later.BaseMapAlphaMode().Set(BaseMapAlphaMode::AO);
    EXPECT_TRUE(foreign->IsEmpty());
    EXPECT_TRUE(foreign->Keywords().empty());
    EXPECT_EQ(later.EmissionMapIntensity().Get(), 1);
    EXPECT_EQ(QvToonMaterial(foreign).ShadowColor().Get(), Color::White);

    // Once the properties exist the same setters work: 7 is held to the upper limit of 5, and the
    // second alpha mode replaces the keyword of the first. The detail normal, whose property was
    // not added, leaves no keyword.
    foreign->ReadProperties(Data::Parse(R"({"_EmissionMapIntensity": 1, "_BaseMapAlphaMode": 0})"));
    later.EmissionMapIntensity().Set(7);
    later.BaseMapAlphaMode().Set(BaseMapAlphaMode::EmissionMask);
    later.BaseMapAlphaMode().Set(BaseMapAlphaMode::AO);
    later.EnableDetailNormal().Set(true);
    EXPECT_EQ(later.EmissionMapIntensity().Get(), 5);
    EXPECT_TRUE(std::ranges::equal(foreign->Keywords(), std::array<std::string, 1>{"QV_ALPHA_AO"}));
}

TEST_F(Toon, TweensFollowOrCaptureTheirTargetAndNeverOvershoot) {
    const QvToonMaterial target = toon.Clone();
    target.Color().Set(Color::Red);
    target.FresnelOpacity().Set(1);
    QvToonMaterialTweens::DOBlendFresnel(toon, target, 1).SetEase(Ease::OutBack);
    QvToonMaterialTweens::DOBlendColor(toon, target, 1);
    RunSeconds(0.7f);
    // At 0.7 of its course OutBack stands at about 1.08, past its end value, so an exact 1 shows
    // that the opacity is clamped.
    EXPECT_EQ(toon.FresnelOpacity().Get(), 1);

    // The target changes while both tweens run. The colour tween has captured red and ends on it;
    // the fresnel tween reads its target as it goes and ends on green.
    target.Color().Set(Color::Green);
    target.FresnelColor().Set(Color::Green);
    RunSeconds(0.5f);
    EXPECT_EQ(toon.Color().Get(), Color::Red);
    EXPECT_EQ(toon.FresnelColor().Get(), Color::Green);
}

TEST_F(Toon, WarmupShowsEachTemplateForOneFrameOncePerVersion) {
    SceneObject& eye =
        Spawn(R"({"components": {"Camera": {}, "ShadersWarmupLoader": {"shadersVersion": 2, "renderCamera": ".",
        "database": {"warmedTemplates": [{"name": "First"}, {"name": "Second"}]}}}})");
    ShadersWarmupLoader& loader = *eye.GetComponent<ShadersWarmupLoader>();
    const RoutineHandle warmup = loader.StartRoutine(loader.WarmupProgressively());
    for (const std::string_view name : {"First", "Second"}) {
        RunFrames();
        ASSERT_EQ(eye.Children().size(), 1u);
        EXPECT_EQ(eye.Children()[0]->Name(), name);
        EXPECT_EQ(eye.Children()[0]->Position(), Vec3(0, 0, 10));
        // The version is stored after the last template, so a warmup cut short does not count as
        // done.
        EXPECT_FALSE(Preferences::Has("ShadersWarmVersion"));
    }
    RunFrames();
    EXPECT_FALSE(warmup.IsRunning());
    EXPECT_EQ(Preferences::GetInt("ShadersWarmVersion"), 2);
    // The stored 2 equals shadersVersion, so a second run ends at once, without a frame's wait.
    EXPECT_FALSE(loader.StartRoutine(loader.WarmupProgressively()).IsRunning());
}

TEST_F(Toon, MaterialsAreToldApartByStateAndOnRequestByShader) {
    using namespace MaterialRenderStateUniquer;
    const Materials materials{Material::Create("shaders/unlit"), nullptr, Material::Create("shaders/blob_shadow"),
                              Assets::Load<Material>("materials/additive")};
    // The null is skipped. Unlit and blob_shadow share a render state, so the first stands for
    // both; counting the shader as well splits them, which makes three.
    EXPECT_EQ(UniqueByRenderState(materials), (Materials{materials[0], materials[3]}));
    EXPECT_EQ(UniqueByRenderState(materials, {.IncludeShader = true}).size(), 3u);
    EXPECT_EQ(GroupByRenderState(materials).at(BuildKey(*materials[0])), (Materials{materials[0], materials[2]}));
}

TEST_F(Toon, LightmapDataFallsBackOnNeutralGradingAndNoticesGaps) {
    LightmapPostProcessorSceneData data;
    data.Validate();
    EXPECT_EQ(data.currentPreset->name, "Internal Preset");
    Data::Parse(R"({"currentPreset": {"gain": 2, "useGain": false, "lift": 3}})").ReadInto(data);
    // With useGain off the 2 gives way to the neutral (1, 1, 1, 0), while the lift of 3 fills all
    // four components.
    EXPECT_EQ(data.GainValue(), Vec4(1, 1, 1, 0));
    EXPECT_EQ(data.LiftValue(), Vec4(3));

    // Data without pairs is invalid, a pair with a lightmap and no geometry is valid, and a null
    // in the geometry's list makes it invalid again.
    EXPECT_FALSE(data.IsValid());
    data.lightmapGeometryPairs.push_back({.lightmap = Checks()});
    EXPECT_TRUE(data.IsValid());
    data.lightmapGeometryPairs[0].associatedGeometry.push_back({std::make_shared<Mesh>(), {nullptr}});
    EXPECT_FALSE(data.IsValid());
}

}  // namespace
}  // namespace fernwick
