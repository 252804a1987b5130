#include <bit>
#include <chrono>
#include <fstream>

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <pthread.h>

#include "RenderFixture.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Memory.h"
#include "engine/render/gl/DeviceMesh.h"
#include "engine/render/gl/DeviceTexture.h"
#include "engine/render/gl/DrawingAhead.h"
#include "engine/render/gl/Program.h"
#include "engine/render/model/Model.h"
#include "engine/render/renderers/InstancedRenderer.h"
#include "engine/render/texture/DataBuffer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/objects/ComponentSearch.h"
#include "support/TemporaryFolder.h"
#include "support/input/VirtualDisplay.h"

namespace engine::test {
namespace {

/// MB of the C library's heap in use, the large blocks that it maps apart included.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// The toon's text under a line that no earlier run wrote, so that the driver's cache on disk cannot hold it and it
/// is compiled here, as in a first launch.
std::string FreshToonText() {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    return fmt::format(R"(// {}
#include "shaders/include/toon.glsl"
#ifdef VERTEX
void main() {{ EmitVertex(ReadVertex()); }}
#else
void main() {{ o_Color = Shade(ReadSurface()); }}
#endif
)",
                       stamp);
}

class Drawing : public PictureTest {
protected:
    Asset<Shader> FreshToon(std::string_view name) const {
        WriteContent(fmt::format("shaders/{}.glsl", name), FreshToonText());
        return Assets::Load<Shader>(fmt::format("shaders/{}", name));
    }

    /// A blue picture of two by two pixels with a red one at the bottom left, in the test's content.
    void WriteRedCorner(std::string_view address) const {
        Bitmap pixels(2, 2);
        pixels.Fill(Color::Blue);
        pixels.SetPixel(0, 0, Color::Red);
        WriteContent(fmt::format("{}.png", address), "");
        pixels.SavePng(AssetAddress::Parse(address).Locate({".png"}));
    }

    /// Draws a quad with two instances, or bent, frame after frame. A driver that took its vertex array for one that
    /// changes all the time would read it in another way after a few frames, and build its vertex code again then.
    void ExpectReadTheSameWayEveryFrame(bool instanced) {
        // The device, and what the compiler sets up once for every program, come first.
        SceneObject& red = PlaceQuad(Unlit(Color::Red)).Owner();
        ASSERT_TRUE(Shows(At({}), Color::Red));
        red.SetActive(false);
        Rendering::Screenshot();
        const int others = Rendering::Stats().triangles;
        // A quad whose attributes lie side by side in one stream, which a driver may read as one or as several, even
        // where a body's bent mesh stands in for its positions and normals with a stream of its own.
        Mesh quad;
        quad.Edit() = Assets::Load<Mesh>("primitives#quad")->Contents();
        quad.Edit().Write(VertexAttribute::Color, std::vector(quad.VertexCount(), Vec4(1)));
        Mesh bent;
        bent.Edit().Write(VertexAttribute::Position, quad.Contents().Positions());
        bent.Edit().Write(VertexAttribute::Normal, quad.Contents().Normals());
        const std::vector<DrawInstance> copies{{Trs({-1, 0, 0}, {}), Color::White}, {Trs({1, 0, 0}, {}), Color::White}};
        // A toon whose text no cache holds, so that building its code again shows in the frame's time.
        const Asset<Material> material = Material::Create(FreshToon(instanced ? "copies" : "bent"));
        const LambdaPass pass(PassPoint::AfterOpaques, [&](CommandBuffer& commands) {
            DrawCall draw{.mesh = &quad, .material = material.get()};
            if (instanced) draw.instances = copies;
            if (!instanced) draw.deformed = &bent;
            commands.Draw(draw);
        });

        // This thread's seconds for each frame: the first builds the code of the way in which the quad is read.
        std::vector<double> frames;
        for (int frame = 0; frame < 10; ++frame) {
            const double began = Device::ThreadSeconds();
            Rendering::Screenshot();
            frames.push_back(Device::ThreadSeconds() - began);
            ASSERT_EQ(Rendering::Stats().triangles - others, instanced ? 4 : 2) << "frame " << frame;
        }
        EXPECT_LT(*std::max_element(frames.begin() + 1, frames.end()), 0.25 * frames[0])
            << "seconds of the slowest later frame, against " << frames[0] << " for the first";
    }
};

TEST_F(Drawing, RightIsRightAndUpIsUp) {
    camera->SetOrthographic(false);
    PlaceQuad(Unlit(Color::Red), {2, 0, 0});
    PlaceQuad(Unlit(Color::Green), {0, 2, 0});

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(picture.Pixel(54, 32), Color::Red));
    EXPECT_TRUE(Shows(picture.Pixel(32, 54), Color::Green));
    EXPECT_TRUE(Shows(picture.Pixel(10, 32), Color::Black));
    EXPECT_TRUE(Shows(At(picture, {2, 0, 0}), Color::Red));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint(camera->WorldToScreenPoint({2, 1, 3})), Vec3(2, 1, 3)));
    EXPECT_TRUE(Near(camera->ViewportPointToRay({0.5f, 1}).direction, Euler(-30, 0, 0) * Vector::Forward));
}

TEST_F(Drawing, TheClockwiseSideIsTheFrontEvenWhenMirrored) {
    MeshRenderer& renderer = PlaceQuad(Unlit(Color::Red));
    const auto mesh = std::make_shared<Mesh>();
    mesh->Edit().Write(VertexAttribute::Position, std::array{Vec3(-1, -1, 0), Vec3(0, 1, 0), Vec3(1, -1, 0)});
    mesh->Edit().SetIndices(std::array<uint16_t, 3>{0, 1, 2});
    mesh->RecalculateBounds();
    renderer.SetSharedMesh(mesh);
    EXPECT_TRUE(Shows(At({}), Color::Red));

    renderer.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Shows(At({}), Color::Red));

    mesh->Edit().SetIndices(std::array<uint16_t, 3>{0, 2, 1});
    EXPECT_TRUE(Shows(At({}), Color::Black));
}

TEST_F(Drawing, ATexturesFirstRowIsAtTheBottomAndAFilesAtTheTop) {
    WriteRedCorner("textures/corner");

    PlaceQuad(Assets::Load<Material>("materials/unlit#textures/corner#point"), {}, 2);
    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {-0.5f, -0.5f, 0}), Color::Red));
    EXPECT_TRUE(Shows(At(picture, {-0.5f, 0.5f, 0}), Color::Blue));
    EXPECT_TRUE(Shows(Assets::Load<Texture>("textures/corner#layers=2")->Pixels(1).Pixel(0, 0), Color::Red));
}

/// Every level of each layer of the texture that is bound to the target, four channels a texel.
std::vector<std::vector<uint8_t>> LevelsOf(GLenum target, Vec2i size, int layers, int mips) {
    GLint texture = 0;
    glGetIntegerv(target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_2D_ARRAY, &texture);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<std::vector<uint8_t>> levels;
    for (int layer = 0; layer < layers; ++layer) {
        for (int mip = 0; mip < mips; ++mip) {
            if (target == GL_TEXTURE_2D) {
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, mip);
            } else {
                glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, mip, layer);
            }
            const Vec2i level = glm::max(size >> mip, 1);
            std::vector<uint8_t>& texels = levels.emplace_back(static_cast<size_t>(level.x * level.y * 4));
            glReadPixels(0, 0, level.x, level.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return levels;
}

TEST_F(Drawing, ATexturesSmallerCopiesAreThoseThatTheSoftwareRendererMakes) {
    PlaceQuad(Unlit(Color::Red));
    ASSERT_TRUE(Shows(At({}), Color::Red));
    if (!Rendering::FillsInSoftware()) GTEST_SKIP() << "A graphics card makes its own in its own way";
    struct Case {
        Vec2i size;
        int layers;
        int channels;
    };
    // Sides that halve all the way, one long and one short, a grey one, layers; and sides that do not.
    for (const Case& shape : {Case{{64, 64}, 0, 4}, Case{{128, 8}, 0, 4}, Case{{4, 32}, 0, 4}, Case{{32, 32}, 0, 1},
                              Case{{16, 16}, 3, 4}, Case{{48, 20}, 0, 4}}) {
        SCOPED_TRACE(
            fmt::format("{}x{}, {} layers, {} channels", shape.size.x, shape.size.y, shape.layers, shape.channels));
        RandomGenerator random(7);
        std::vector<Bitmap> layers;
        for (int layer = 0; layer < Max(shape.layers, 1); ++layer) {
            Bitmap& noise = layers.emplace_back(shape.size.x, shape.size.y, shape.channels);
            for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>(random.Range(0, 256));
        }
        const GLenum target = shape.layers ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        const GLenum format = shape.channels == 4 ? GL_RGBA8 : GL_R8;
        const int mips = std::bit_width(static_cast<unsigned>(Max(shape.size.x, shape.size.y)));

        // The driver's own, from the same texels.
        GLuint made = 0;
        glGenTextures(1, &made);
        glBindTexture(target, made);
        const GLenum channels = shape.channels == 4 ? GL_RGBA : GL_RED;
        if (shape.layers) {
            glTexStorage3D(target, mips, format, shape.size.x, shape.size.y, shape.layers);
            for (int layer = 0; layer < shape.layers; ++layer) {
                glTexSubImage3D(target, 0, 0, 0, layer, shape.size.x, shape.size.y, 1, channels, GL_UNSIGNED_BYTE,
                                layers[layer].bytes.data());
            }
        } else {
            glTexStorage2D(target, mips, format, shape.size.x, shape.size.y);
            glTexSubImage2D(target, 0, 0, 0, shape.size.x, shape.size.y, channels, GL_UNSIGNED_BYTE,
                            layers[0].bytes.data());
        }
        glGenerateMipmap(target);
        const auto expected = LevelsOf(target, shape.size, Max(shape.layers, 1), mips);
        glDeleteTextures(1, &made);

        const Texture texture(shape.layers ? TextureKind::Array : TextureKind::Flat, layers);
        ASSERT_EQ(texture.MipCount(), mips);
        gl::DeviceTexture::Of(texture).Bind(0);
        const auto levels = LevelsOf(target, shape.size, Max(shape.layers, 1), mips);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        for (size_t level = 0; level < levels.size(); ++level) {
            EXPECT_EQ(levels[level], expected[level]) << "level " << level % mips << " of layer " << level / mips;
        }
    }
}

TEST_F(Drawing, APictureFromAFileIsReadAgainForANewDeviceAndAnEditedOneKeepsItsEdit) {
    WriteRedCorner("textures/pair");
    const Asset<Material> asLoaded = Assets::Load<Material>("materials/unlit#textures/pair#point");
    const Asset<Material> edited = Assets::Load<Material>("materials/unlit#textures/pair#point,clamp");
    const Asset<Texture> picture = edited->GetTexture("_BaseMap");
    const Vec3 corner{-0.5f, -0.5f, 0};

    MeshRenderer& quad = PlaceQuad(asLoaded, {}, 2);
    EXPECT_TRUE(Shows(At(corner), Color::Red));
    quad.SetSharedMaterial(edited);
    EXPECT_TRUE(Shows(At(corner), Color::Red));
    picture->Edit().SetPixel(0, 0, Color::Green);
    EXPECT_TRUE(Shows(At(corner), Color::Green));
    EXPECT_TRUE(Shows(asLoaded->GetTexture("_BaseMap")->Pixels().Pixel(0, 0), Color::Red));

    Restart();
    camera = Spawn(R"({"position": [0, 0, -5], "components": {
        "Camera": {"orthographic": true, "orthographicSize": 2, "background": "#000000"}}})")
                 .GetComponent<Camera>();
    const auto cornerAfterRestart = [&] { return Rendering::Picture(*camera, {64, 64}).Pixel(22, 22); };
    MeshRenderer& again = PlaceQuad(asLoaded, {}, 2);
    EXPECT_TRUE(Shows(cornerAfterRestart(), Color::Red));
    again.SetSharedMaterial(edited);
    EXPECT_TRUE(Shows(cornerAfterRestart(), Color::Green));
    EXPECT_TRUE(Shows(picture->Pixels().Pixel(0, 0), Color::Green));
}

// As an atlas is: built up on the processor, pieces pasted in as it goes, and drawn again from what it holds.
TEST_F(Drawing, APictureThatCanBeDrawnAgainIsNotHeldOnceDrawnAndTakesInJustItsNewPieces) {
    Bitmap whole(2, 2);
    whole.Fill(Color::Blue);
    int redraws = 0;
    const auto picture = std::make_shared<Texture>(whole, Sampling{.filter = TextureFilter::Point, .mipmaps = false});
    picture->SetRedraw([&] {
        ++redraws;
        return whole;
    });
    const Asset<Material> material = Material::Create("shaders/unlit");
    material->SetTexture("_BaseMap", picture);
    const Vec3 corner{-0.5f, -0.5f, 0}, across{0.5f, 0.5f, 0};
    PlaceQuad(material, {}, 2);
    EXPECT_TRUE(Shows(At(corner), Color::Blue));
    EXPECT_FALSE(picture->HoldsPixels());

    Bitmap red(1, 1);
    red.Fill(Color::Red);
    whole.Paste(red, 0, 0);
    picture->Paste(red, 0, 0);
    const Bitmap shown = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(shown, corner), Color::Red));
    EXPECT_TRUE(Shows(At(shown, across), Color::Blue));
    EXPECT_EQ(redraws, 0) << "the device took in the piece alone";
    EXPECT_THROW(picture->Paste(red, 2, 0), std::invalid_argument);

    // Asked for on the processor, the pixels are drawn again with the piece; what is pasted while they are held goes
    // into them, and the device takes the whole picture again.
    EXPECT_TRUE(Shows(picture->Pixels().Pixel(0, 0), Color::Red));
    EXPECT_EQ(redraws, 1);
    Bitmap green(1, 1);
    green.Fill(Color::Green);
    whole.Paste(green, 1, 1);
    picture->Paste(green, 1, 1);
    EXPECT_TRUE(Shows(At(across), Color::Green));
    EXPECT_TRUE(Shows(At(corner), Color::Red));
    EXPECT_FALSE(picture->HoldsPixels());
    EXPECT_EQ(redraws, 1);

    picture->Edit().SetPixel(1, 1, Color::Yellow);
    EXPECT_TRUE(Shows(At(across), Color::Yellow));
    EXPECT_TRUE(picture->HoldsPixels()) << "an edit that cannot be drawn again stays";
}

TEST_F(Drawing, SharedMaterialOwnCopyBlockAndGlobalAreFourThings) {
    WriteContent("shaders/probe.glsl", R"(#include "shaders/include/common.glsl"
        uniform vec4 _Tone;
        #ifdef VERTEX
        void main() { gl_Position = ClipPosition(WorldPosition(a_Position)); }
        #else
        void main() { o_Color = _Tone; }
        #endif)");
    const Asset<Material> shared = Material::Create("shaders/probe");
    PlaceQuad(shared, {-1.5f, 0, 0});
    PlaceQuad(shared, {-0.5f, 0, 0}).Properties().SetColor("_Tone", Color::Green);
    MeshRenderer& owner = PlaceQuad(shared, {0.5f, 0, 0});
    PlaceQuad(shared->Clone(), {1.5f, 0, 0});
    owner.OwnMaterial()->SetColor("_Tone", Color::Blue);
    EXPECT_EQ(owner.OwnMaterial(), owner.SharedMaterial());
    shared->SetColor("_Tone", Color::Red);
    Rendering::Globals().SetColor("_Tone", Color::Yellow);

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {-1.5f, 0, 0}), Color::Red));
    EXPECT_TRUE(Shows(At(picture, {-0.5f, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At(picture, {0.5f, 0, 0}), Color::Blue));
    EXPECT_TRUE(Shows(At(picture, {1.5f, 0, 0}), Color::Yellow));

    shared->SetShader(Assets::Load<Shader>("shaders/unlit"));
    EXPECT_EQ(shared->GetColor("_Tone"), Color::Red);
    EXPECT_TRUE(Shows(At({-1.5f, 0, 0}), Color::White));
}

TEST_F(Drawing, BlendedSurfacesGoFromFarToNearUnlessOrdered) {
    PlaceQuad(Unlit(Color::Red.WithAlpha(0.5f), Blending::Alpha), {0, 0, -1});
    MeshRenderer& far = PlaceQuad(Unlit(Color::Blue.WithAlpha(0.5f), Blending::Alpha), {0, 0, 1});
    EXPECT_TRUE(Shows(At({}), {0.5f, 0, 0.25f}));

    far.SetSortingOrder(1);
    EXPECT_TRUE(Shows(At({}), {0.25f, 0, 0.5f}));

    PlaceQuad(Unlit(Color::Green));
    EXPECT_TRUE(Shows(At({}), {0.5f, 0.5f, 0}));
}

TEST_F(Drawing, StencilMasksALaterDraw) {
    const Asset<Material> mask = Unlit(Color::Red);
    mask->SetInt("_ColorMask", 0);
    mask->SetInt("_ZWrite", 0);
    mask->SetStencil(3, CompareFunction::Always, StencilOp::Replace);
    const Asset<Material> fill = Unlit(Color::Green, Blending::Alpha);
    fill->SetStencil(2, CompareFunction::Less);
    PlaceQuad(mask, {1, 0, 0});
    PlaceQuad(fill, {}, 4);

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {1, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At(picture, {-1, 0, 0}), Color::Black));
}

TEST_F(Drawing, InstancesAreCopiedWhenRecordedAndAZeroMatrixIsHarmless) {
    const Asset<Mesh> quad = Assets::Load<Mesh>("primitives#quad");
    const Asset<Material> material = Unlit(Color::White);
    const LambdaPass pass(PassPoint::AfterOpaques, [&](CommandBuffer& commands) {
        std::vector<DrawInstance> copies{
            {Trs({-1, 0, 0}, {}), Color::Red}, {Mat4(0)}, {Trs({1, 0, 0}, {}), Color::Blue}};
        commands.Draw({.mesh = quad.get(), .material = material.get(), .instances = copies});
        copies.assign(3, {});
    });

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {-1, 0, 0}), Color::Red));
    EXPECT_TRUE(Shows(At(picture, {0, 0, 0}), Color::Black));
    EXPECT_TRUE(Shows(At(picture, {1, 0, 0}), Color::Blue));
}

TEST_F(Drawing, OverlaysAreInScreenPixelsWhateverTheRenderScale) {
    Rendering::Settings().renderScale = 0.5f;
    PlaceQuad(Unlit(Color::Blue), {}, 4);
    const Asset<Mesh> quad = Assets::Load<Mesh>("primitives#quad");
    const Asset<Material> material = Unlit(Color::Red);
    LambdaPass pass(PassPoint::Overlay, [&](CommandBuffer& commands) {
        commands.Draw({.mesh = quad.get(),
                       .material = material.get(),
                       .transform = Trs({}, {}, Vec3(200)),
                       .scissor = Rect{3, 5, 1, 1}});
    });

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(picture.Pixel(3, 5), Color::Red));
    EXPECT_TRUE(Shows(picture.Pixel(4, 5), Color::Blue));

    camera->SetEnabled(false);
    EXPECT_TRUE(Shows(Rendering::Screenshot().Pixel(3, 5), Color::Red));
    Rendering::FindPass("Lambda")->SetActive(false);
    EXPECT_TRUE(Shows(Rendering::Screenshot().Pixel(3, 5), Color::Black));
}

TEST_F(Drawing, ADataBufferGrowsAndKeepsItsIntegers) {
    WriteContent("shaders/records.glsl", R"(#include "shaders/include/cover.glsl"
        #include "shaders/include/data_buffer.glsl"
        #ifdef FRAGMENT
        uniform usampler2D _MainTex;
        void main() { o_Color = vec4(ReadInts(_MainTex, 700)); }
        #endif)");
    std::vector<glm::ivec4> records(701);
    records[700] = {0, 1, 0, 1};
    DataBuffer buffer;
    buffer.SetData<glm::ivec4>(records);
    RenderTexture target({.width = 2, .height = 2});
    const Asset<Material> material = Material::Create("shaders/records");

    CommandBuffer commands;
    commands.SetRenderTarget(&target);
    commands.Blit(buffer, material.get());
    Rendering::Execute(commands);
    EXPECT_TRUE(Shows(target.Read().Pixel(1, 1), Color::Green));
}

TEST_F(Drawing, APassPaintsOneLayerInUvSpaceWithoutTheCameraBeingDrawn) {
    WriteContent("shaders/brush.glsl", R"(#include "shaders/include/common.glsl"
        VARYING vec3 v_World;
        #ifdef VERTEX
        void main() { v_World = WorldPosition(a_Position); gl_Position = ClipPositionOfUV(a_UV0.xy); }
        #else
        uniform vec3 _Brush;
        void main() { if (distance(v_World, _Brush) > 0.2) discard; o_Color = vec4(1, 0, 0, 1); }
        #endif)");
    const Asset<Material> brush = Material::Create("shaders/brush");
    MeshRenderer& wall = PlaceQuad(Unlit(Color::White), {10, 0, 0});
    RenderTexture layers({.width = 8, .height = 8, .layers = 3});
    const LambdaPass pass(PassPoint::Offscreen, [&](CommandBuffer& commands) {
        commands.SetRenderTarget(&layers, 1);
        commands.SetGlobalVector("_Brush", {10.3f, -0.3f, 0, 0});
        commands.DrawRenderer(wall, *brush);
    });
    RunFrames();

    std::optional<Bitmap> painted;
    layers.ReadAsync(1, [&](Bitmap pixels) { painted = std::move(pixels); });
    layers.Clear(Color::Green, 1);
    RunFrames();
    EXPECT_FALSE(painted);
    RunFrames();
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->Pixel(6, 1), Color::Red);
    EXPECT_EQ(painted->Pixel(6, 6), Color::Clear);
    EXPECT_EQ(painted->Pixel(1, 1), Color::Clear);
    EXPECT_EQ(layers.Read(0).bytes, Bitmap(8, 8).bytes);
    EXPECT_EQ(layers.Read(2).bytes, Bitmap(8, 8).bytes);

    layers.CopyFrom(Texture(*painted), 2);
    EXPECT_EQ(layers.Read(2).bytes, painted->bytes);
}

TEST_F(Drawing, ASecondCameraFeedsAScreenInTheWorld) {
    WriteContent("targets/monitor.json", R"({"width": 16, "height": 16})");
    Spawn(R"({"position": [50, 0, -1], "components": {"Camera": {"target": "targets/monitor"}}})");
    PlaceQuad(Unlit(Color::Yellow), {50, 1, 0}, 2);
    PlaceQuad(Assets::Load<Material>("materials/unlit#targets/monitor"), {}, 2);

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {0, 0.5f, 0}), Color::Yellow));
    EXPECT_FALSE(Shows(At(picture, {0, -0.5f, 0}), Color::Yellow));
}

TEST_F(Drawing, OnlyWhatGlowsHasAHaloAndEdgesAreSmoothed) {
    Rendering::Settings().glowStrength = 1;
    MeshRenderer& sign = PlaceQuad(Unlit(Color::Magenta));
    const Vec3 beside(0.6f, 0, 0);
    EXPECT_TRUE(Shows(At(beside), Color::Black));
    sign.Properties().SetFloat("_Glow", 1);
    EXPECT_GT(At(beside).r, 0.15f);

    Rendering::Settings() = {.samples = 4, .glowStrength = 0, .filterEdgesInSoftware = false};
    sign.Owner().SetPosition({2.0f / ScreenSide, 0, 0});
    EXPECT_TRUE(Shows(At({0.51f, 0, 0}), {0.5f, 0, 0.5f}));

    // The software renderer's filter leaves flat colour and edges along the columns as they are: a band as tall as
    // the screen has no corners to round.
    const auto jaggedAndFiltered = [] {
        Rendering::Settings() = {.samples = 1, .glowStrength = 0};
        Bitmap jagged = Rendering::Screenshot();
        Rendering::Settings() = {.samples = 4, .glowStrength = 0};
        return std::pair(std::move(jagged), Rendering::Screenshot());
    };
    sign.Owner().SetLocalScale({1, 10, 1});
    const auto [straight, straightFiltered] = jaggedAndFiltered();
    EXPECT_EQ(CountDifferences(straight, straightFiltered, 0.01f), 0);
    sign.Owner().SetLocalScale({1, 1, 1});
    sign.Owner().SetRotation(Euler(0, 0, 20));
    const auto [tilted, tiltedFiltered] = jaggedAndFiltered();
    EXPECT_GT(CountDifferences(tilted, tiltedFiltered, 0.1f), 20);
    EXPECT_TRUE(Shows(At({}), Color::Magenta));
}

TEST_F(Drawing, ResourcesOutliveTheirEngine) {
    const Asset<Material> material = Unlit(Color::Red);
    PlaceQuad(material);
    EXPECT_TRUE(Shows(At({}), Color::Red));

    Restart();
    camera = Spawn(R"({"position": [0, 0, -1], "components": {"Camera": {}}})").GetComponent<Camera>();
    PlaceQuad(material);
    EXPECT_TRUE(Shows(Rendering::Picture(*camera, {8, 8}).Pixel(4, 4), Color::Red));
}

TEST_F(Drawing, TheDeviceCountsTheProgramsAndMeshesThatItHolds) {
    const auto bytesOf = [](const Mesh& mesh) {
        int64_t bytes = std::ssize(mesh.Contents().indices);
        for (const std::vector<std::byte>& stream : mesh.Contents().streams) bytes += std::ssize(stream);
        return bytes;
    };
    PlaceQuad(Unlit(Color::Red));
    ASSERT_TRUE(Shows(At({}), Color::Red));
    const gl::MeshesOnDevice before = gl::MeshesAlive();
    const int programs = gl::ProgramsAlive();
    {
        Mesh quad;
        quad.Edit() = Assets::Load<Mesh>("primitives#quad")->Contents();
        const Asset<Material> material = Material::Create(FreshToon("counted"));
        const LambdaPass pass(PassPoint::AfterOpaques, [&](CommandBuffer& commands) {
            commands.Draw({.mesh = &quad, .material = material.get()});
        });
        Rendering::Screenshot();
        EXPECT_EQ(gl::ProgramsAlive(), programs + 1);
        EXPECT_EQ(gl::MeshesAlive().meshes, before.meshes + 1);
        EXPECT_EQ(gl::MeshesAlive().bytes, before.bytes + bytesOf(quad));

        // Uploaded again with a stream more, the mesh is counted once, at its new size.
        quad.Edit().Write(VertexAttribute::Color, std::vector(quad.VertexCount(), Vec4(1)));
        Rendering::Screenshot();
        EXPECT_EQ(gl::ProgramsAlive(), programs + 1);
        EXPECT_EQ(gl::MeshesAlive().meshes, before.meshes + 1);
        EXPECT_EQ(gl::MeshesAlive().bytes, before.bytes + bytesOf(quad));
    }
    EXPECT_EQ(gl::MeshesAlive().meshes, before.meshes);
    EXPECT_EQ(gl::MeshesAlive().bytes, before.bytes);
}

TEST_F(Drawing, ASceneHasWhatItWillDrawBuiltAtItsLoadSoThatItsPicturesBuildNothingOfIt) {
    // Shaders that nothing else has linked: a wall that a lamp lights pixel by pixel, a small quad with a texture of
    // its own on an object that waits switched off, as in a pool, copies that a renderer draws in one draw, and two
    // small quads in one material that the queue draws as copies in one draw.
    const std::array<Asset<Shader>, 4> shaders{FreshToon("ahead_wall"), FreshToon("ahead_pooled"),
                                               FreshToon("ahead_copies"), FreshToon("ahead_twins")};
    WriteContent("materials/ahead_twins.json", R"({"shader": "shaders/ahead_twins"})");
    WriteContent("scenes/ahead.json", R"({"children": {
        "Eye": {"tag": "MainCamera", "position": [0, 0, -5], "components": {
            "Camera": {"orthographic": true, "orthographicSize": 2, "background": "#000000"}}},
        "Lamp": {"position": [0, 0, -1], "components": {"Light": {"color": "#ffffff", "intensity": 2, "range": 4}}},
        "Wall": {"position": [0, 0, 1], "scale": [4, 4, 1], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": {"shader": "shaders/ahead_wall"}}}},
        "Pooled": {"active": false, "position": [-1, 0, 0], "scale": [0.3, 0.3, 1], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": {"shader": "shaders/ahead_pooled"},
            "properties": {"_BaseMap": "targets/blank"}}}},
        "Copies": {"components": {"InstancedRenderer": {
            "mesh": "primitives#quad", "material": {"shader": "shaders/ahead_copies"}}}},
        "Twin": {"position": [0, -1, 0], "scale": [0.3, 0.3, 1], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": "materials/ahead_twins"}}},
        "Twin2": {"position": [0.5, -1, 0], "scale": [0.3, 0.3, 1], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": "materials/ahead_twins"}}}}})");
    // A model that the scene loads for later, as the people whom it dresses as the evening goes on.
    const Asset<Model> later = Assets::Load<Model>("models/props/apple");
    const auto built = [&] {
        std::array<size_t, 4> counts{};
        for (size_t i = 0; i < shaders.size(); ++i) counts[i] = gl::DeviceShader::Of(*shaders[i]).VariantCount();
        return counts;
    };

    Rendering::PrepareEachScene(true);
    Scenes::LoadNow("ahead");
    RunFrames();
    const std::array<size_t, 4> ahead = built();
    EXPECT_EQ(ahead, (std::array<size_t, 4>{1, 1, 1, 2})) << "the twins' alone and as copies";
    // Meshes are copied at their first draw, not ahead: the device holds none that is never drawn, and a model's
    // keeps its vertices, for whoever reads them, until then.
    const Mesh& apple = *later->FindMesh("");
    EXPECT_TRUE(apple.HoldsContents());

    Scenes::Find("Pooled")->SetActive(true);
    FindComponent<InstancedRenderer>()->EditInstances() = {{Trs({1, 0, 0}, {}, Vector::One * 0.3f)}};
    Rendering::CountDrawsByKind(true);
    Rendering::Screenshot();
    EXPECT_EQ(built(), ahead) << "variants linked only once they were drawn";
    EXPECT_EQ(Rendering::Stats().byKind.at("MeshRenderer").draws, 3) << "the twins in one";
    EXPECT_EQ(Rendering::Stats().byKind.at("InstancedRenderer").draws, 1);

    // Drawn, it has them on the device, and they can be read again from the file.
    const Asset<Material> red = Unlit(Color::Red);
    const LambdaPass pass(PassPoint::AfterOpaques,
                          [&](CommandBuffer& commands) { commands.Draw({.mesh = &apple, .material = red.get()}); });
    const int64_t bytes = gl::MeshesAlive().bytes;
    Rendering::Screenshot();
    EXPECT_GT(gl::MeshesAlive().bytes, bytes) << "the apple's copy, made at its first draw";
    EXPECT_FALSE(apple.HoldsContents());
}

TEST_F(Drawing, ASpotBuildsAheadTheProgramsOfWhatItsConeReachesAndNotOfWhatItsRangeMeetsBesideIt) {
    // A spot that shines ahead onto one wall, and another wall within its range but beside it, out of its cone.
    const std::array<Asset<Shader>, 2> shaders{FreshToon("spot_lit"), FreshToon("spot_aside")};
    WriteContent("scenes/spot.json", R"({"children": {
        "Eye": {"tag": "MainCamera", "position": [0, 0, -5], "components": {
            "Camera": {"orthographic": true, "orthographicSize": 3, "background": "#000000"}}},
        "Spot": {"position": [0, 0, -1], "components": {
            "Light": {"type": "Spot", "spotAngle": 30, "color": "#ffffff", "intensity": 2, "range": 4}}},
        "Lit": {"position": [0, 0, 1], "scale": [2, 2, 1], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": {"shader": "shaders/spot_lit"}}}},
        "Aside": {"position": [2.5, 0, -1.5], "components": {"MeshRenderer": {
            "mesh": "primitives#quad", "material": {"shader": "shaders/spot_aside"}}}}}})");
    const auto built = [&] {
        return std::array<size_t, 2>{gl::DeviceShader::Of(*shaders[0]).VariantCount(),
                                     gl::DeviceShader::Of(*shaders[1]).VariantCount()};
    };

    Rendering::PrepareEachScene(true);
    Scenes::LoadNow("spot");
    RunFrames();
    const std::array<size_t, 2> ahead = built();
    EXPECT_EQ(ahead, (std::array<size_t, 2>{1, 1}));
    Rendering::Screenshot();
    EXPECT_EQ(built(), ahead) << "each drawn in the variant built for it: the lit wall's cone, the other's unlit";
}

TEST_F(Drawing, WhatTheDriverStillHeldForAnEngineGoesWithIt) {
    if (!Rendering::FillsInSoftware()) GTEST_SKIP() << "A graphics card keeps textures in memory of its own";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    const auto drawAgain = [&] {
        Restart();
        camera = Spawn(R"({"position": [0, 0, -1], "components": {"Camera": {}}})").GetComponent<Camera>();
        PlaceQuad(Unlit(Color::Red));
        EXPECT_TRUE(Shows(Rendering::Picture(*camera, {8, 8}).Pixel(4, 4), Color::Red));
    };
    drawAgain();
    const double settled = HeapInUse();
    // 16 MB of storage that the engine's objects no longer name, as the driver held some of an ended club's textures.
    GLuint left = 0;
    glGenTextures(1, &left);
    glBindTexture(GL_TEXTURE_2D, left);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 2048, 2048);
    ASSERT_GT(HeapInUse() - settled, 15.0) << "MB that the driver took for the texture";

    drawAgain();
    EXPECT_LT(HeapInUse() - settled, 4.0) << "MB more in use in the next engine";
    // The storage lies free now, and the tests after this one measure what the heap holds in memory.
    Memory::GiveBackFreed();
}

TEST_F(Drawing, AShaderThatDoesNotCompileNamesItsLineOnceAndDrawsMagenta) {
    WriteContent("shaders/broken.glsl", "#include \"shaders/include/common.glsl\"\n\nvoid main() { nonsense(); }");
    PlaceQuad(Material::Create("shaders/broken"));
    {
        const ExpectedError expected("shaders/broken.glsl:3");
        EXPECT_TRUE(Shows(At({}), Color::Magenta));
    }
    EXPECT_TRUE(Shows(At({}), Color::Magenta));
}

TEST_F(Drawing, AShaderOnceLinkedLeavesTheDriverNoCompilerToKeep) {
    // A text of its own, so that it is compiled here and now, whatever was drawn before.
    WriteContent("shaders/fresh.glsl", R"(#include "shaders/include/common.glsl"
#ifdef VERTEX
void main() { gl_Position = ClipPosition(WorldPosition(a_Position)); }
#else
void main() { o_Color = vec4(0.0, 1.0, 0.0, 1.0); }
#endif
)");
    PlaceQuad(Material::Create("shaders/fresh"));
    ASSERT_TRUE(Shows(At({}), Color::Green));

    const size_t held = mallinfo2().uordblks;
    glReleaseShaderCompiler();
    EXPECT_LT(double(held - mallinfo2().uordblks) / (1 << 20), 1.0) << "MB that the compiler kept after the link";
}

TEST_F(Drawing, AWayOfDrawingBuiltAheadInAContextOfItsOwnIsFoundByTheFirstDrawInIt) {
    // The device, and what the compiler sets up once for every program, come first.
    SceneObject& red = PlaceQuad(Unlit(Color::Red)).Owner();
    ASSERT_TRUE(Shows(At({}), Color::Red));
    red.SetActive(false);
    // This thread's seconds for the first picture of a quad drawn with a shader, which the picture leaves out after.
    const auto firstPicture = [](const Asset<Shader>& shader) {
        MeshRenderer& quad = PlaceQuad(Material::Create(shader));
        const double began = Device::ThreadSeconds();
        const Bitmap picture = Rendering::Screenshot();
        const double took = Device::ThreadSeconds() - began;
        quad.Owner().SetActive(false);
        return took;
    };

    // The way of a toon's quad, as the list in content holds it.
    const Asset<Shader> first = FreshToon("ahead_first");
    Rendering::RecordWays(true);
    const double builtHere = firstPicture(first);
    const auto recorded = std::ranges::find(Rendering::RecordedWays(), first->Address(), &gl::WayOfDrawing::shader);
    ASSERT_NE(recorded, Rendering::RecordedWays().end());
    gl::WayOfDrawing way = *recorded;
    Rendering::RecordWays(false);
    WriteContent("config/ahead.json", gl::ToText({{way}}));
    EXPECT_EQ(Assets::Load<gl::FirstFrameWays>("config/ahead")->ways, std::vector{way});

    // The same way with another toon whose text no cache holds, built ahead on a thread with a context of its own,
    // against a third drawn without.
    const Asset<Shader> ahead = FreshToon("ahead_second");
    way.shader = ahead->Address();
    KeywordMask keywords = 0;
    for (const std::string& keyword : way.keywords) keywords |= ahead->Keyword(keyword);
    gl::DrawingAhead::Start({{way, ahead->Defines(keywords) + ahead->Text()}}, 1);
    for (int wait = 0; wait < 600 && gl::DrawingAhead::IsBuilding(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(gl::DrawingAhead::IsBuilding());
    gl::DrawingAhead::Stop();
    const double foundAhead = firstPicture(ahead);
    const double builtAgain = firstPicture(FreshToon("ahead_third"));
    EXPECT_LT(foundAhead, 0.4 * std::min(builtHere, builtAgain))
        << "seconds of the drawing thread, against " << builtHere << " and " << builtAgain << " without";
}

TEST_F(Drawing, ADrawWaitsForAWayThatALoweredThreadIsBuildingOnlyAboutAsLongAsBuildingItHereTakes) {
    // The device, and what the compiler sets up once for every program, come first.
    SceneObject& red = PlaceQuad(Unlit(Color::Red)).Owner();
    ASSERT_TRUE(Shows(At({}), Color::Red));
    red.SetActive(false);
    // The way of a toon's quad, then another toon to be built in that way by a thread that gets little of its core.
    const Asset<Shader> first = FreshToon("slow_first");
    MeshRenderer& firstQuad = PlaceQuad(Material::Create(first));
    Rendering::RecordWays(true);
    Rendering::Screenshot();
    const auto recorded = std::ranges::find(Rendering::RecordedWays(), first->Address(), &gl::WayOfDrawing::shader);
    ASSERT_NE(recorded, Rendering::RecordedWays().end());
    gl::WayOfDrawing way = *recorded;
    Rendering::RecordWays(false);
    firstQuad.Owner().SetActive(false);
    const Asset<Shader> ahead = FreshToon("slow_second");
    way.shader = ahead->Address();

    // The thread that builds it shares one core with a busy one of the game's own niceness, as on a machine with more
    // work than cores: both are started from this thread while it keeps to that core.
    cpu_set_t all;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof(all), &all), 0);
    int core = 0;
    while (!CPU_ISSET(core, &all)) ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(one), &one), 0);
    std::atomic<bool> spinning = true;
    std::thread busy([&spinning] {
        while (spinning) {
        }
    });
    KeywordMask keywords = 0;
    for (const std::string& keyword : way.keywords) keywords |= ahead->Keyword(keyword);
    gl::DrawingAhead::Start({{way, ahead->Defines(keywords) + ahead->Text()}}, 1);
    pthread_setaffinity_np(pthread_self(), sizeof(all), &all);
    // Long enough for the thread to begin the way, and far from long enough for it to build it on what it gets.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(gl::DrawingAhead::IsBuilding());

    PlaceQuad(Material::Create(ahead));
    Rendering::Screenshot();
    EXPECT_TRUE(gl::DrawingAhead::IsBuilding()) << "the draw waited until the thread had built its way";
    spinning = false;
    busy.join();
    gl::DrawingAhead::Stop();
}

TEST_F(Drawing, AMeshDrawnWithInstancesIsReadTheSameWayEveryFrame) { ExpectReadTheSameWayEveryFrame(true); }

TEST_F(Drawing, AMeshDrawnBentIsReadTheSameWayEveryFrame) { ExpectReadTheSameWayEveryFrame(false); }

TEST_F(Drawing, AProgramLinkedFromItsTextKeepsNoMoreThanTheSameProgramReadFromItsBinary) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    // The device, and what the compiler sets up once for every program, come first.
    PlaceQuad(Unlit(Color::Red));
    ASSERT_TRUE(Shows(At({}), Color::Red));
    const gl::Program first(*FreshToon("fresh_first"), 0);
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) GTEST_SKIP() << "the driver gives no program's binary";

    // The heap is the whole process's, the driver's own threads' included, so one weighing can be out by half a MB
    // on a busy machine: the least of a few fresh programs tells.
    double moreKept = 1e9;
    for (int attempt = 0; attempt < 3 && moreKept >= 0.15; ++attempt) {
        const Asset<Shader> shader = FreshToon(fmt::format("fresh_second_{}", attempt));
        const double beforeLink = HeapInUse();
        const gl::Program linked(*shader, 0);
        const double keptByTheLinked = HeapInUse() - beforeLink;

        linked.Use();
        GLint name = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &name);
        GLint length = 0;
        glGetProgramiv(name, GL_PROGRAM_BINARY_LENGTH, &length);
        std::vector<std::byte> binary(length);
        GLenum format = 0;
        glGetProgramBinary(name, length, &length, &format, binary.data());
        const double beforeRead = HeapInUse();
        const GLuint read = glCreateProgram();
        glProgramBinary(read, format, binary.data(), length);
        GLint readLinked = 0;
        glGetProgramiv(read, GL_LINK_STATUS, &readLinked);
        const double keptByTheRead = HeapInUse() - beforeRead;
        glDeleteProgram(read);
        ASSERT_TRUE(readLinked);
        ASSERT_GT(keptByTheRead, 0.1) << "MB that a toon's program keeps";
        moreKept = std::min(moreKept, keptByTheLinked - keptByTheRead);
    }
    EXPECT_LT(moreKept, 0.15) << "MB more kept by the program linked from its text";
}

/// Megabytes in use in the first thread's heap, by the allocator's own report.
double InUseInTheFirstHeap() {
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string report(text, size);
    std::free(text);
    const std::string first = report.substr(0, report.find("</heap>"));
    const auto sizeAfter = [&](std::string_view mark) {
        const size_t at = first.find("size=\"", first.find(mark));
        return std::stod(first.substr(at + 6));
    };
    const double free = sizeAfter("<total type=\"fast\"") + sizeAfter("<total type=\"rest\"");
    return (sizeAfter("<system type=\"current\"") - free) / (1 << 20);
}

TEST_F(Drawing, AProgramIsLinkedOnAThreadOfItsOwnWhoseHeapTakesWhatTheCompilerMakes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    PlaceQuad(Unlit(Color::Red));
    ASSERT_TRUE(Shows(At({}), Color::Red));
    const Asset<Shader> shader = FreshToon("fresh_apart");

    const double before = InUseInTheFirstHeap();
    const gl::Program linked(*shader, 0);
    EXPECT_LT(InUseInTheFirstHeap() - before, 0.2) << "MB more in use in the drawing thread's heap";
}

TEST(DrawingInAWindow, AProgramIsLinkedOnAThreadOfItsOwnAndTheWindowKeepsWhatWasDrawnIntoIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    constexpr int Side = 64;
    const VirtualDisplay display({Side, Side});
    const TemporaryFolder folder;
    Engine engine({.window = WindowSettings{.size = {Side, Side}}, .manualClock = true, .dataFolder = folder.Path()});
    Assets::AddRoot(folder.Path() / "content");
    create_directories(folder.Path() / "content/shaders");
    std::ofstream(folder.Path() / "content/shaders/fresh_window.glsl") << FreshToonText();
    // The device, and what the compiler sets up once for every program, come first.
    static_cast<void>(Rendering::Screenshot());
    const gl::Program first(*Assets::Load<Shader>("shaders/toon"), 0);
    const Asset<Shader> shader = Assets::Load<Shader>("shaders/fresh_window");

    // Half a frame in the window's own picture, as when a program is first needed in the middle of one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Side, Side);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const EGLSurface window = eglGetCurrentSurface(EGL_DRAW);
    ASSERT_NE(window, EGL_NO_SURFACE);

    const double before = InUseInTheFirstHeap();
    const gl::Program linked(*shader, 0);
    EXPECT_LT(InUseInTheFirstHeap() - before, 0.2) << "MB more in use in the drawing thread's heap";

    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), window) << "the context came back without the window";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(Side / 2, Side / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255) << "what was drawn into the window before the link";
    EXPECT_EQ(pixel[2], 0);
}

/// The pixel in the middle of the display's screen, as the display shows it.
Color OnTheScreen() {
    std::unique_ptr<FILE, int (*)(FILE*)> dump(popen("xwd -root -silent", "r"), pclose);
    if (!dump) throw std::runtime_error("Cannot run xwd");
    std::vector<uint8_t> bytes;
    for (int byte; (byte = fgetc(dump.get())) != EOF;) bytes.push_back(static_cast<uint8_t>(byte));
    // A header of big-endian words, the colour table, then the pixels, four bytes each, blue first.
    const auto word = [&](size_t index) {
        const size_t at = index * 4;
        if (at + 4 > bytes.size()) throw std::runtime_error("xwd wrote too little");
        return size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const size_t pixels = word(0) + word(19) * 12;
    const size_t at = pixels + word(5) / 2 * word(12) + word(4) / 2 * 4;
    if (at + 3 > bytes.size()) throw std::runtime_error("xwd wrote too little");
    return Color(bytes[at + 2] / 255.0f, bytes[at + 1] / 255.0f, bytes[at] / 255.0f);
}

TEST(DrawingInAWindow, AScenesFirstFrameIsOnTheScreenAsSoonAsItIsDrawn) {
    constexpr int Side = 64;
    const VirtualDisplay display({Side, Side});
    const TemporaryFolder folder;
    Engine engine({.window = WindowSettings{.size = {Side, Side}}, .manualClock = true, .dataFolder = folder.Path()});
    Rendering::Settings().samples = 1;
    Rendering::Settings().glowStrength = 0;
    Instantiate(Prefab::FromData(Data::Parse(R"({"tag": "MainCamera", "position": [0, 0, -5], "components": {
        "Camera": {"orthographic": true, "orthographicSize": 2, "background": "#000000"}}})",
                                             "test")));
    PlaceQuad(Unlit(Color::Red), {}, 8);

    // A software renderer shows each later frame only as the next one finishes, which the first would wait for too.
    engine.Step();
    EXPECT_TRUE(Shows(OnTheScreen(), Color::Red)) << "after the first frame";
    engine.Step();
    EXPECT_TRUE(Shows(OnTheScreen(), Color::Red)) << "after the second";
}

/// Megabytes freed in the middle of the heap, each page of them written first, as a frame's scratch would be.
class FreedScratch {
public:
    explicit FreedScratch(int megabytes) {
        for (int block = 0; block < megabytes * 4; ++block) {
            _blocks.push_back(std::make_unique<char[]>(BlockBytes));
            std::memset(_blocks.back().get(), 1, BlockBytes);
        }
        // Something held above them, so that they are not at the heap's top, which the allocator hands back itself.
        _above = std::make_unique<char[]>(64);
        _blocks.clear();
    }

private:
    static constexpr size_t BlockBytes = 256 << 10;
    std::vector<std::unique_ptr<char[]>> _blocks;
    std::unique_ptr<char[]> _above;
};

TEST_F(Drawing, TheSoftwareRendererHandsBackWhatLiesFreeEverySoOftenButNotEveryFrame) {
    PlaceQuad(Unlit(Color::Red));
    ASSERT_TRUE(Shows(At({}), Color::Red));
    if (!Rendering::FillsInSoftware()) GTEST_SKIP() << "The allocator is left as it is for a graphics card";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    const auto megabytes = [] { return double(Memory::ResidentKilobytes()) / 1024; };

    const double before = megabytes();
    const FreedScratch scratch(32);
    RunFrames();
    EXPECT_GT(megabytes(), before + 24) << "kept for the next frames";
    ASSERT_TRUE(RunUntil([&] { return megabytes() < before + 8; }, 6)) << megabytes() - before << " MB still resident";

    // Just handed back: the next frame keeps what this one frees.
    const double handedBack = megabytes();
    const FreedScratch again(32);
    RunFrames();
    EXPECT_GT(megabytes(), handedBack + 24);
}

}  // namespace
}  // namespace engine::test
