/*
 * Checks what a model recipe turns into, mostly by measuring the mesh: enclosed volume, open
 * edges, triangle counts, colours, and skin weights at chosen points. Recipes pass through the
 * content folder; Build and BuildAll then stop at the built model in memory, while BakeToJson runs
 * the whole bake and reads the JSON out of the finished file. Many recipes lean on the palette and
 * the seven-bone arm that the fixture writes first, so a change to either shifts expected colours
 * and bone numbers. The last test evaluates expressions alone, without a recipe.
 */
#include <gtest/gtest.h>

#include "BakeFolder.h"
#include "bake/models/ModelBaker.h"
#include "bake/recipe/Expression.h"
#include "support/Near.h"

namespace bake {
namespace {

// Sums the signed volumes of the pyramids from the origin to each face. A unit cube about the
// origin gives 6 * (1 * 0.5) / 3 = 1. Faces turned inwards count negative, so a correct result
// also proves the winding. The sum means something only for a closed mesh, which is why the tests
// check open edges too.
float Volume(const PolyMesh& mesh) {
    float volume = 0;
    for (const Face& face : mesh) volume += Dot(AreaVector(face), face[0].position) / 3;
    return volume;
}

/// Edges that no other face runs along the other way.
int CountOpenEdges(PolyMesh mesh) {
    // Corners are matched by exact position, so those that differ only by rounding must be brought
    // together first. The mesh is taken by value because this changes it.
    SnapPositions(mesh);
    std::map<Vec3, std::map<Vec3, int, PointOrder>, PointOrder> balance;
    for (const Face& face : mesh) {
        for (size_t i = 0; i < face.size(); ++i) {
            const Vec3 start = face[i].position, end = face[(i + 1) % face.size()].position;
            // An edge adds one in its own direction and takes one from the opposite direction, so
            // two neighbours with the same winding cancel to zero. An edge of zero length cancels
            // itself.
            ++balance[start][end], --balance[end][start];
        }
    }
    int open = 0;
    for (const auto& [start, ends] : balance) {
        // An unmatched edge leaves +1 one way and -1 the other; counting only the positive side
        // counts it once.
        for (const auto& [end, count] : ends) open += count > 0;
    }
    return open;
}

// A node's mesh can be spread over several pieces, so they are joined before measuring. Without a
// number, node 0 is taken.
PolyMesh MeshOf(const BuiltModel& model, int node = 0) {
    PolyMesh mesh;
    for (const Piece& piece : model.pieces) {
        if (piece.node == node) Append(mesh, piece.mesh);
    }
    return mesh;
}

class ModelTest : public testing::Test, public test::BakeFolder {
protected:
    ModelTest() {
        Put("textures/palette.json", R"({"red": "#FF0000", "blue": "#0000FF"})");
        // Tests refer to bones by their place in this list: 0 is Hips, 1 RightArm, 2 RightHand, 4
        // LeftArm. Positions are in the space of the whole model, not relative to the parent, so
        // the right elbow is at x = 0.6 and the tip at x = 1.
        Put("models/_arm.json", R"({"bones": [{"name": "Hips", "position": [0, 0, 0]},
            {"name": "RightArm", "parent": "Hips", "position": [0.2, 0, 0]},
            {"name": "RightHand", "parent": "RightArm", "position": [0.6, 0, 0]},
            {"name": "RightTip", "parent": "RightHand", "position": [1, 0, 0]},
            {"name": "LeftArm", "parent": "Hips", "position": [-0.2, 0, 0]},
            {"name": "LeftHand", "parent": "LeftArm", "position": [-0.6, 0, 0]},
            {"name": "LeftTip", "parent": "LeftHand", "position": [-1, 0, 0]}]})");
    }

    // Goes straight to the builder, with no cache and no output file, so an error in the recipe is
    // thrown here instead of being collected in a report.
    std::vector<BakedModel> BuildAll(std::string_view recipe) {
        Put("models/m.json", recipe);
        BakeContext context(settings.content, "models/m.json");
        return BuildModels(ModelRecipe(context));
    }

    // Takes the first level of the last model. A recipe with variants or shards yields several
    // models, and tests that need the others call BuildAll.
    BuiltModel Build(std::string_view recipe) { return BuildAll(recipe).back().levels[0]; }

    Data BakeToJson(std::string_view recipe) {
        Put("models/m.json", recipe);
        EXPECT_EQ(RunBake(settings, RegisteredBakers()).errors, std::vector<std::string>());
        const std::string glb = Baked("models/m.glb").value();
        // A binary glTF file starts with a 12-byte header. The JSON chunk follows: its length at
        // offset 12, its type at 16 and its text from 20. The length is little-endian and is
        // copied as it stands, so the machine must be little-endian as well.
        uint32_t length = 0;
        std::memcpy(&length, glb.data() + 12, 4);
        return Data::Parse(glb.substr(20, length));
    }
};

TEST_F(ModelTest, SolidsAreClosedFaceOutwardsAndHaveTheirVolume) {
    // Expected volumes come from the exact solids. A bevel of half the cube's side leaves a ball
    // of radius 0.5, so Pi / 6. A taper to half gives (1 + 0.5 + 0.25) / 3 = 7 / 12, and a twist
    // leaves the area of each slice alone. The capsule's length includes its caps: 2 * Pi + 4 / 3
    // * Pi. The four-sided tube has a square section of area 2 over a length of sqrt(2). The
    // negative scale would turn the box inside out if its faces were not flipped back.
    const std::pair<const char*, float> cases[] = {
        {R"({"box": [1, 2, 3]})", 6},
        {R"({"box": [1, 1, 1], "bevel": 0.5, "steps": 12})", Pi / 6},
        {R"({"box": 1, "at": [2, 0, 0], "mirror": "x", "scale": [1, -1, 1]})", 2},
        {R"({"box": 1, "taper": 0.5, "twist": 20, "divide": [4, 12, 4]})", 7 / 12.0f},
        {R"({"cylinder": 1, "from": [0, 0, 0], "to": [0, 3, 4], "sides": 64})", 5 * Pi},
        {R"({"cylinder": [1, 1], "arc": 90, "sides": 16})", Pi / 4},
        {R"({"cone": [1, 3], "sides": 64})", Pi},
        {R"({"sphere": [1, 2, 3], "sides": 48})", 8 * Pi},
        {R"({"capsule": [1, 4], "sides": 48, "rings": 12})", Pi * 10 / 3},
        {R"({"torus": [2, 0.5], "sides": 48, "rings": 32})", Pi * Pi},
        {R"({"lathe": [[0, 1], [1, 1], [1, 0], [0, 0]], "sides": 64})", Pi},
        {R"({"extrude": [[0, 0], [0, 2], [2, 2], [2, 0]], "holes": [{"rect": 1, "at": [1, 1]}], "depth": 2})", 6},
        {R"({"tube": [[0, 0, 0], [1, 1, 0]], "radius": 1, "sides": 4})", 2 * std::sqrt(2.0f)},
        {R"({"blend": [{"box": 1}, {"cylinder": [0.3, 2], "cut": true}], "triangles": 300})", 1 - 0.09f * Pi},
        {R"({"blend": [{"sphere": 1}, {"box": 4, "stand": true, "keep": true}]})", Pi * 2 / 3},
        {R"({"sphere": 1, "sides": 48, "paint": [{"box": [3, 0.3, 0.5], "color": "red"}]})", Pi * 4 / 3},
    };
    for (const auto& [shape, volume] : cases) {
        SCOPED_TRACE(shape);
        // Doubled braces are literal ones to the formatter; the single pair takes the shape.
        const PolyMesh mesh = MeshOf(Build(fmt::format(R"({{"occlusion": false, "shapes": [{}]}})", shape)));
        EXPECT_EQ(CountOpenEdges(mesh), 0);
        // Flat facets cut corners off round shapes, so the tolerance is 2.5 percent of the volume.
        // With 64 sides a circle loses only about 0.16 percent.
        EXPECT_NEAR(Volume(mesh), volume, volume * 0.025f);
    }
}

TEST_F(ModelTest, PaintedStripeCrossesFacesWiderThanItself) {
    // A hexagonal prism's sides are 2 m tall and 1 m wide, and a stripe 0.2 m high passes through them between their
    // corners, through their middles or not.
    for (const float y : {0.0f, 0.5f, -0.7f}) {
        SCOPED_TRACE(y);
        const PolyMesh mesh = MeshOf(Build(fmt::format(R"({{"occlusion": false, "cylinder": [1, 2], "sides": 6,
            "paint": [{{"box": [3, 0.2, 3], "at": [0, {}, 0], "color": "red"}}]}})",
                                                       y)));
        float painted = 0;
        for (const Face& face : mesh) {
            // Blue is tested as well as red, so a face in a light neutral colour is not taken for
            // a painted one.
            if (face[0].finish.color.x > 0.5f && face[0].finish.color.z < 0.5f) painted += Length(AreaVector(face));
        }
        // The painting box is wider than the prism, so the stripe goes all the way round: six
        // sides, each 1 m wide and 0.2 m high, make 1.2 square metres.
        EXPECT_NEAR(painted, 6 * 0.2f, 0.01f);
        EXPECT_EQ(CountOpenEdges(mesh), 0);
    }
}

TEST_F(ModelTest, BlendKeepsItsBudgetAndGivesEachFaceOneColour) {
    const PolyMesh mesh = MeshOf(Build(R"({"triangles": 300, "smooth": 0.3, "blend": [
        {"sphere": 0.5, "at": [-0.4, 0, 0], "color": "red"}, {"sphere": 0.5, "at": [0.4, 0, 0], "color": "blue"}]})"));
    // The count must also not fall far below the budget, or detail that was paid for would be
    // lost.
    EXPECT_NEAR(CountTriangles(mesh), 300, 15);
    EXPECT_EQ(CountOpenEdges(mesh), 0);
    for (const Face& face : mesh) {
        const bool isRed = face[0].finish.color.r > 0.5f;
        // The balls are mirror images, so their colours meet in the plane x = 0, red on the
        // negative side. A face that spans the seam has a corner on the wrong side and fails here.
        for (const Vertex& vertex : face) EXPECT_LT(vertex.position.x * (isRed ? 1 : -1), 1e-3f);
    }
}

TEST_F(ModelTest, SmallTunnelsDoNotEatABlendsBudget) {
    // A closed triangle mesh with V corners and g tunnels has 2V - 4 + 4g triangles. Thirty
    // tunnels would therefore take more than 116, and the budget of 100 can be met only by closing
    // tunnels. The cell is small enough to resolve the holes in the rings, which are 0.036 across.
    const PolyMesh mesh = MeshOf(Build(R"({"triangles": 100, "cell": 0.01, "blend": [{"sphere": 0.5},
        {"torus": [0.03, 0.012], "ring": 30, "out": 0.52}]})"));
    EXPECT_LE(CountTriangles(mesh), 100);
    EXPECT_EQ(CountOpenEdges(mesh), 0);
    // All the rings together hold less than 0.003, so the ball's own volume, about 0.524, is the
    // measure.
    EXPECT_NEAR(Volume(mesh), Pi / 6, 0.05f);
}

TEST_F(ModelTest, ShardsOfAHollowThingAreClosedAndAddUpToIt) {
    // The profile is that of a cup with a floor 0.02 thick and an open top, so the shards have to
    // follow an inner wall as well as an outer one.
    const auto models =
        BuildAll(R"({"shards": 9, "lathe": [[0, 0], [0.05, 0], [0.06, 0.2], [0.05, 0.2], [0.04, 0.02], [0, 0.02]]})");
    ASSERT_EQ(models[0].address, "models/m_shards");
    const BuiltModel& broken = models[0].levels[0];
    // Node 0 and one node for each of the nine shards.
    ASSERT_EQ(broken.nodes.size(), 10u);
    float total = 0;
    for (int node = 1; node < 10; ++node) {
        const PolyMesh shard = MeshOf(broken, node);
        EXPECT_EQ(CountOpenEdges(shard), 0);
        EXPECT_GT(Volume(shard), 0);
        total += Volume(shard);
    }
    // The cup's volume is far below the tolerance, so the sums are compared as a ratio; a
    // difference would pass whatever the shards held.
    EXPECT_NEAR(total / Volume(MeshOf(models[1].levels[0])), 1, 1e-3f);
}

TEST_F(ModelTest, PartsVariantsAndColourOverrides) {
    Put("models/_lib.json",
        R"({"parts": {"cube": {"let": {"side": 1, "twice": "side*2"}, "box": "twice", "color": "red"}}})");
    // The part's own variables are worked out after the values passed to it: side is i + 1 for
    // copy i, so twice is 2, 4 and 6, and the cubes hold 8, 64 and 216. The variant with a count
    // of one makes just the first.
    const auto models =
        BuildAll(R"({"include": "models/_lib", "let": {"count": 1}, "variants": {"one": {}, "three": {"count": 3}},
        "use": "cube", "with": {"side": "i+1", "red": "blue"}, "repeat": "count", "step": [10, 0, 0]})");
    ASSERT_EQ(models[1].address, "models/three");
    EXPECT_NEAR(Volume(MeshOf(models[0].levels[0])), 8, 0.01f);
    EXPECT_NEAR(Volume(MeshOf(models[1].levels[0])), 8 + 64 + 216, 0.01f);
    // The name red is overridden for the use of the part, so the part's own "red" comes out blue
    // in the third copy too.
    EXPECT_EQ(models[1].levels[0].pieces[2].mesh[0][0].finish.color, Vec3(0, 0, 1));
}

TEST_F(ModelTest, ColoursDrawnFromATintKeepTheirShadeOfIt) {
    // Slot 1 through a variable that names another; slot 2 directly; a palette colour and a variable that names one
    // take none.
    const auto model = BuildAll(R"({"let": {"skin": "#808080", "hair": "blue", "lid": "skin*0.5", "shirt": "red",
        "tints": [["_SkinColor", "skin"], ["_HairColor", "hair"]]},
        "shapes": [{"box": 1, "color": "lid"}, {"box": 1, "color": "hair"}, {"box": 1, "color": "shirt"},
                   {"box": 1, "color": "blue"}]})")[0]
                           .levels[0];
    const auto finishOf = [&](int piece) { return model.pieces[piece].mesh[0][0].finish; };
    // Slots count from 1 because 0 means no tint, so slot 1 belongs to tints[0].
    EXPECT_EQ(finishOf(0).tint, 1);
    const Color skin = *Color::FromHex("#808080");
    // What is stored is the colour divided by the tint, in linear light, so multiplying by the
    // tint's default gives the recipe's colour again.
    EXPECT_NEAR(finishOf(0).color.x, skin.Scaled(0.5f).ToLinear().x / skin.ToLinear().x, 1e-5f);
    EXPECT_LT(finishOf(0).color.x, 0.9f);
    EXPECT_EQ(finishOf(1).tint, 2);
    // A colour that is the tint itself has the ratio 1 in all channels, even where the tint's
    // channel is zero, as red and green are in blue.
    EXPECT_EQ(finishOf(1).color, Vec3(1));
    EXPECT_EQ(finishOf(2).tint, 0);
    EXPECT_EQ(finishOf(3).tint, 0);
    ASSERT_EQ(model.tints.size(), 2u);
    EXPECT_EQ(model.tints[0].property, "_SkinColor");
    EXPECT_EQ(model.tints[1].color.ToHex(), "#0000FF");

    const Data file = BakeToJson(R"({"let": {"skin": "#C08060", "tints": [["_SkinColor", "skin"]]},
        "shapes": [{"box": 1, "color": "skin"}]})");
    // The default tint has to survive into the file under its property name, as the hex text that
    // the recipe gave.
    EXPECT_EQ(file["materials"][0]["extras"]["colors"]["_SkinColor"].String(), "#C08060");
    EXPECT_TRUE(file["meshes"][0]["primitives"][0]["attributes"].Has("TEXCOORD_2"));
}

TEST_F(ModelTest, WallCollidersLeaveTheDoorFree) {
    // The wall runs along z at x = 1. The opening is centred on z = 2, is 1 wide and 2 high, and
    // so spans z from 1.5 to 2.5 and y from 0 to 2.
    const Data colliders =
        Build(R"({"wall": [[1, 0], [1, 6]], "collider": true, "openings": [{"at": [1, 2], "size": [1, 2]}]})")
            .nodes[0]
            .extras["components"];
    const auto isBlocked = [&](Vec3 point) {
        return std::ranges::any_of(colliders.Members(), [&](const Data::Member& box) {
            return Bounds::FromCenterSize(Value(box.value["center"]).Triple(), Value(box.value["size"]).Triple())
                .Contains(point);
        });
    };
    EXPECT_FALSE(isBlocked({1, 1, 2}));
    // In turn: above the door, beside it, and close to the far end of the wall.
    EXPECT_TRUE(isBlocked({1, 2.5f, 2}) && isBlocked({1, 1, 1}) && isBlocked({1, 1, 5.9f}));
}

TEST_F(ModelTest, OcclusionDarkensTheFloorOnlyBesideAWall) {
    // Pieces keep the order of the shapes, so pieces[0] is the floor. Its edge at x = -2 lies
    // along the wall.
    const BuiltModel model = Build(R"({"shapes": [{"tiles": 4, "tile": 0.5}, {"wall": [[-2, -2], [-2, 2]]}]})");
    for (const Face& face : model.pieces[0].mesh) {
        for (const Vertex& vertex : face) {
            // More than 2 m from the wall the floor must be fully open, with no trace of
            // darkening. Points between, and those near the wall's ends, are left unchecked
            // because their value depends on the falloff.
            if (vertex.position.x > 0) {
                EXPECT_EQ(vertex.openness, 1);
            } else if (vertex.position.x == -2 && Abs(vertex.position.z) < 1.6f) {
                EXPECT_NEAR(vertex.openness, 0.6f, 0.2f);
            }
        }
    }
}

TEST_F(ModelTest, UnwrappedTrianglesDoNotOverlap) {
    const PolyMesh mesh = MeshOf(Build(R"({"unwrap": true, "shapes": [{"box": 1}, {"torus": [1, 0.3]},
        {"tube": [[0, 0, 0], [1, 0.2, 0], [1, 0.4, 1], [0, 0.6, 1], [0, 0.8, 0], [1, 1, 0]], "radius": 0.1}]})"));
    int covered = 0;
    for (int i = 0; i < 100 * 100; ++i) {
        // The odd offset keeps samples off the lines on which triangle edges are likely to lie,
        // where a point could count for both neighbours or for neither.
        const Vec2 uv = (Vec2(i % 100, i / 100) + 0.437f) / 100.0f;
        const auto layers = std::ranges::count_if(mesh, [&](const Face& face) {
            const auto side = [&](int edge) {
                return Cross(face[(edge + 1) % 3].uv - face[edge].uv, uv - face[edge].uv) > 0;
            };
            // A point is inside when it lies on the same side of all three edges, whichever way
            // the triangle winds. A triangle whose three corners coincide gives three equal
            // answers and counts as covering every sample, so collapsed coordinates show up as
            // overlap.
            return side(0) == side(1) && side(1) == side(2);
        });
        ASSERT_LE(layers, 1);
        covered += int(layers);
    }
    // At least a fifth of the 10000 samples must hit something; otherwise triangles shrunk to
    // almost nothing would pass for not overlapping.
    EXPECT_GT(covered, 2000);
}

TEST_F(ModelTest, MirroredLimbIsSkinnedHasAnElbowAndSwells) {
    const BuiltModel model = Build(R"({"skeleton": "models/_arm", "let": {"r": 0.05}, "triangles": 240,
        "morphs": {"Fat": {"with": {"r": 0.08}}, "Wave": {"at": "RightTip", "radius": 0.3, "move": [0, 1, 0]}},
        "blend": [{"capsule": "r", "from": "RightArm", "to": "RightTip", "bone": ["RightArm", "RightHand"], "mirror": "x"}]})");
    const Piece& piece = model.pieces[0];
    EXPECT_EQ(piece.skin({0.9f, 0.05f, 0}).Strongest()[0].bone, 2);
    // The recipe names only right-hand bones. The mirrored half has to swap them for their left
    // counterparts, here LeftArm.
    EXPECT_EQ(piece.skin({-0.3f, 0.05f, 0}).Strongest()[0].bone, 4);
    // On the joint itself the two bones share the weight equally.
    EXPECT_NEAR(piece.skin({0.6f, 0.05f, 0}).Strongest()[0].weight, 0.5f, 0.01f);

    std::set<Vec3, PointOrder> atElbow;
    for (const Face& face : piece.mesh) {
        for (const Vertex& vertex : face) {
            const float x = vertex.position.x;
            // Fat rebuilds the shape with a radius of 0.08 in place of 0.05, so each vertex moves
            // by 0.03 wherever it sits on the capsule.
            EXPECT_NEAR(Length(vertex.morphs[0].position), 0.03f, 0.003f);
            // Wave fades out 0.3 from the tip at x = 1, so nothing below 0.7 moves, including the
            // mirrored arm. Beyond 0.9 a vertex gets more than half of the move. The stretch
            // between is the fade and is not checked.
            if (x < 0.7f || x > 0.9f) {
                EXPECT_EQ(vertex.morphs[1].position.y > 0.5f, x > 0.9f);
            }
            // The set drops the repeats that come from faces sharing a corner. A straight tube
            // needs no vertices here for its shape, so simplifying must keep some on purpose or
            // the elbow could not bend.
            if (Abs(x - 0.6f) < 0.08f) atElbow.insert(vertex.position);
        }
    }
    EXPECT_GE(atElbow.size(), 6u);
}

TEST_F(ModelTest, AHingeHandsWhatIsNearOverToItsBoneAndLeavesTheRest) {
    const BuiltModel model = Build(R"({"skeleton": "models/_arm", "shapes": [{"box": [2, 0.1, 0.1], "bone": "Hips",
        "hinge": {"bone": "RightHand", "at": [0.8, 0, 0], "radius": 0.4, "core": 0.5}}]})");
    const SkinField& skin = model.pieces[0].skin;
    // A bone missing from the strongest shares has no weight at the point, hence the zero.
    const auto share = [&](Vec3 point) {
        for (const SkinWeights::Share& each : skin(point).Strongest()) {
            if (each.bone == 2) return each.weight;
        }
        return 0.0f;
    };
    EXPECT_NEAR(share({0.8f, 0, 0}), 1, 1e-4f);  // within the core
    EXPECT_NEAR(share({0.9f, 0, 0}), 1, 1e-4f);
    // The core is half the radius, 0.2, and the fade runs from 0.2 to 0.4 around x = 0.8. This
    // point is 0.3 away. The field can be asked at any point, even one past the end of the box.
    EXPECT_NEAR(share({1.1f, 0, 0}), 0.5f, 0.01f);  // half way out of the fade
    EXPECT_EQ(share({0.3f, 0, 0}), 0);              // beyond its reach
    EXPECT_EQ(skin({0.3f, 0, 0}).Strongest()[0].bone, 0);
}

TEST_F(ModelTest, EachBodyOfTheRigGetsTheFacesThatFollowItMostInItsOwnFrame) {
    Put("prefabs/rig.json", R"({"components": {"DovrelMixer": {"bones": [
            {"animTransform": "../**/Hips", "physTransform": "HipsBody"},
            {"animTransform": "../**/RightHand", "physTransform": "HandBody", "parentID": 0}]}},
        "children": {"HipsBody": {}, "HandBody": {"rotation": [0, 0, 90]}}})");
    const char* recipe = R"({"skeleton": "models/_arm", "outlines": "prefabs/rig", "lods": [1, 0.5], "triangles": 400,
        "morphs": {"Fat": {"with": {"r": 0.08}}}, "let": {"r": 0.05},
        "blend": [{"capsule": "r", "from": "RightArm", "to": "RightTip", "bone": ["RightArm", "RightHand"]}]})";
    const BuiltModel model = Build(recipe);
    const auto node = [&](std::string_view name) {
        // A name that is not found gives the number of nodes, which is why the indices are checked
        // before use.
        return int(std::ranges::find(model.nodes, name, &ModelNode::name) - model.nodes.begin());
    };
    const int hand = node("HandBody"), hips = node("HipsBody");
    ASSERT_LT(hand, std::ssize(model.nodes));
    ASSERT_LT(hips, std::ssize(model.nodes));
    EXPECT_EQ(model.nodes[hand].parent, node("Outlines"));
    // The prefab gives HandBody a rotation but no position: the position comes from the bone, the
    // rotation from the body.
    EXPECT_TRUE(engine::test::Near(model.nodes[hand].pose.position, {0.6f, 0, 0}));
    EXPECT_TRUE(engine::test::Near(model.nodes[hand].pose.rotation, Euler(0, 0, 90)));
    // The upper arm has no body of its own, so it goes with the hips, its nearest ancestor that has one.
    const auto xs = [&](int at) {
        std::vector<float> all;
        for (const Face& face : MeshOf(model, at)) {
            for (const Vertex& vertex : face) all.push_back(vertex.position.x);
        }
        return all;
    };
    // The two bodies divide the faces at the elbow, x = 0.6. Whole faces are handed over, so
    // either side may reach a little past it. These positions are still in the model's space, not
    // in the turned frame of the body.
    EXPECT_GT(std::ranges::min(xs(hand)), 0.5f);
    EXPECT_LT(std::ranges::max(xs(hips)), 0.7f);
    // Every face of the visible mesh goes to exactly one body.
    EXPECT_EQ(MeshOf(model, hand).size() + MeshOf(model, hips).size(), MeshOf(model, 0).size());

    const Data file = BakeToJson(recipe), nodes = file["nodes"];
    const auto written =
        std::ranges::find_if(nodes.Items(), [](const Data& n) { return n["name"].String() == "HandBody"; });
    ASSERT_NE(written, nodes.Items().end());
    EXPECT_FALSE((*written)["extras"]["active"].Bool()) << "hidden: only the outline draws it";
    const Data mesh = file["meshes"][size_t((*written)["mesh"].Integer())];
    EXPECT_FALSE(mesh["primitives"][0].Has("targets")) << "and it has no blend shapes, nor a skin";
    EXPECT_FALSE(written->Has("skin"));
}

TEST_F(ModelTest, FileIsRightHandedWithLevelsAndRepeatsByteForByte) {
    const char* recipe = R"({"lods": [1, 0.25], "shapes": [{"node": "Lid", "at": [1, 2, 3], "rot": [0, 90, 0],
        "extras": {"tag": "=1+1"}, "blend": [{"sphere": 0.2, "repeat": 3, "jitter": {"at": 0.1}}]}]})";
    const Data file = BakeToJson(recipe), nodes = file["nodes"];
    EXPECT_EQ(nodes[1]["name"].String(), "Lid_LOD1");
    // The file format is right-handed, so x is negated. A turn about y changes sign with it: 90
    // degrees has y = sin(45), which is written as -sqrt(0.5).
    EXPECT_EQ(Value(nodes[2]["translation"]).Triple(), Vec3(-1, 2, 3));
    EXPECT_NEAR(nodes[2]["rotation"][1].Number(), -std::sqrt(0.5), 1e-5);
    EXPECT_EQ(nodes[2]["extras"]["tag"].Integer(), 2);
    const auto corners = [&](size_t mesh) {
        return file["accessors"][size_t(file["meshes"][mesh]["primitives"][0]["indices"].Integer())]["count"].Integer();
    };
    // The second level asks for a quarter of the triangles and must hit that exactly.
    EXPECT_EQ(corners(0), 4 * corners(1));

    const auto first = Baked("models/m.glb");
    // An unchanged recipe would otherwise be served from earlier results, and the comparison would
    // prove nothing. The jitter makes sure that random numbers repeat too.
    settings.force = true;
    BakeToJson(recipe);
    EXPECT_EQ(Baked("models/m.glb"), first);
}

TEST_F(ModelTest, BadRecipesNameFileAndField) {
    // Messages are compared as beginnings, so they may go on after the text given here. Variables
    // are worked out in order and see only earlier ones, so two that name each other fail at the
    // first. A copy count that differs in a morph would change the number of vertices, which blend
    // shapes cannot express.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes": [{"box": 1, "bevle": 1}]})", "shapes[0].bevle: unknown field"},
        {R"({"box": [1, 0, 1]})", "box: must be above zero"},
        {R"({"box": 1, "color": "mauve"})", "color: \"mauve\" is no colour"},
        {R"({"box": [1, "h", 1]})", "box[1]: no variable \"h\""},
        {R"({"let": {"a": "b", "b": "a"}, "box": "b"})", "let.a: no variable \"b\""},
        {R"({"parts": {"p": {"use": "p"}}, "use": "p"})", "parts.p: nested too deeply"},
        {R"({"include": "models/_none"})", "include: there is no models/_none.json"},
        {R"({"variants": {"v": {"hue": 1}}})", "variants.v.hue: neither"},
        {R"({"shapes": [{"node": "A", "repeat": 2}]})", "shapes[0].node: needs a name"},
        {R"({"let": {"k": 1}, "morphs": {"M": {"with": {"k": 2}}}, "box": 1, "repeat": "k"})", "morphs.M.with: adds"},
    };
    for (const auto& [recipe, message] : cases) {
        Put("models/m.json", recipe);
        const auto errors = RunBake(settings, RegisteredBakers()).errors;
        // One mistake must give one error, not a chain of others that follow from it.
        ASSERT_EQ(errors.size(), 1u) << recipe;
        EXPECT_TRUE(errors[0].starts_with(std::string("models/m.json: ") + message)) << errors[0];
    }
}

TEST(ExpressionTest, FollowsTheUsualRules) {
    const Value origin(Data(), Scope().With("v", Data::Array({1, 2, 3})));
    // Some results pin down the rules: subtraction groups from the left, the remainder takes the
    // sign of the divisor (-7 % 3 is 2, not -1), and sin takes degrees, so mix(2, 4, 0.5) is 3.
    // Truth is 1 or 0.
    const std::pair<const char*, float> cases[] = {
        {"1 + 2*3 - 4/2", 5},           {"8 - 2 - 1", 5},          {"-7 % 3", 2},           {"(v*2 + [0, 1, 0]).y", 5},
        {"if(1 < 2 && !0, v.z, 9)", 3}, {"mix(2, 4, sin(30))", 3}, {"2 >= 3 || 1 != 1", 0},
    };
    for (const auto& [text, result] : cases) EXPECT_NEAR(Evaluate(text, origin).value.x, result, 1e-5f) << text;
    for (const char* text : {"1/0", "2 +", "(1", "min(1)", "1 2"})
        EXPECT_THROW(Evaluate(text, origin), ContentError) << text;
}

}  // namespace
}  // namespace bake
