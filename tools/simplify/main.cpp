/*
 * Command-line tool that loads a glTF file, simplifies its primitives one by one and writes the
 * resulting model to a second file. The options fill one settings object, which is handed to the
 * run unchanged. A primitive that cannot be simplified doesn't stop the run, but shows in the exit
 * code, while a failure to read or write ends it through an exception that `main` reports.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <tiny_gltf.h>

#include "simplify/GltfMeshes.h"
#include "simplify/MeshSimplifierUtility.h"

namespace {

// The defaults here hold for each option that the command line leaves out, since the parser writes
// only to those that were given.
struct Settings {
    std::string in, out;
    float ratio = 0.5f;   ///< Share of the triangles to keep.
    float error = 0.01f;  ///< Largest deviation, of the mesh's extent unless absolute.
    float normalWeight = 1, uvWeight = 1, tangentWeight = 0.5f, colorWeight = 0.5f;
    bool lockBorder = false, sparse = false, absolute = false, update = false, recalculateNormals = false;
    bool sloppy = false;
};

tinygltf::Model Load(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    // The ending of the name alone picks the parser; the content is not looked at first.
    const bool binary = path.ends_with(".glb");
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                               : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!loaded) throw std::runtime_error(fmt::format("cannot read {}: {}", path, error));
    return model;
}

int Run(const Settings& settings) {
    tinygltf::Model model = Load(settings.in);
    int failures = 0;
    // The list is fetched once, before the first replacement, and each result goes back into the
    // same model that is written at the end.
    for (const simplify::GltfPrimitive& primitive : simplify::ReadPrimitives(model)) {
        using simplify::MeshSimplifierUtility;
        // Starts at zero for each primitive and is handed to the simplifier to be filled in for
        // the report; the limit is `settings.error`.
        float error = 0;
        const auto result =
            settings.sloppy
                ? MeshSimplifierUtility::SimplifyMeshSloppy(&primitive.data, settings.ratio, settings.error,
                                                            settings.recalculateNormals, error)
                : MeshSimplifierUtility::SimplifyMesh(
                      &primitive.data, settings.ratio, settings.error, settings.normalWeight, settings.uvWeight,
                      settings.tangentWeight, settings.colorWeight, settings.lockBorder, settings.sparse,
                      settings.absolute, settings.update, settings.recalculateNormals, error);
        const auto triangles = [](const simplify::SimplifierMesh& mesh) {
            size_t count = 0;
            for (const auto& subMesh : mesh.subMeshes) count += subMesh.size() / 3;
            return count;
        };
        // The primitive stays in the model as it was loaded, and no line is printed for it.
        if (!result) {
            ++failures;
            continue;
        }
        simplify::ReplacePrimitive(model, primitive, *result);
        fmt::print("{}: {} -> {} triangles, {} -> {} vertices, error {:.4f}\n", primitive.data.name,
                   triangles(primitive.data), triangles(*result), primitive.data.VertexCount(), result->VertexCount(),
                   error);
    }
    // Once, after the last replacement, so that it works on the model as it will be written.
    simplify::Compact(model);
    tinygltf::TinyGLTF writer;
    const bool binary = settings.out.ends_with(".glb");
    // Images and buffers are embedded, so the output is a single file; text is indented and binary
    // is not. The output's name decides the format whatever the input was, so a .gltf can become a
    // .glb.
    if (!writer.WriteGltfSceneToFile(&model, settings.out, true, true, !binary, binary)) {
        throw std::runtime_error(fmt::format("cannot write {}", settings.out));
    }
    // With one failure among ten primitives the file is still written, holding nine simplified
    // ones, but the exit code tells a calling script of it.
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

// The try covers the whole body, so what `Load` and `Run` throw ends as a message on stderr and a
// failing exit code.
int main(int argc, char** argv) try {
    Settings settings;
    CLI::App app("Writes a glTF file again with fewer triangles in each of its meshes, for a far detail level.");
    app.add_option("in", settings.in, "The glTF or GLB file to read")->required()->check(CLI::ExistingFile);
    app.add_option("out", settings.out, "The file to write; .glb writes a binary one")->required();
    app.add_option("--ratio", settings.ratio, "Share of the triangles to keep, 0 to 1");
    app.add_option("--error", settings.error, "Largest deviation allowed, as a share of the mesh's size");
    app.add_flag("--absolute", settings.absolute, "The error is in the file's units instead");
    app.add_option("--normal-weight", settings.normalWeight, "How much normals count");
    app.add_option("--uv-weight", settings.uvWeight, "How much the first texture coordinates count");
    app.add_option("--tangent-weight", settings.tangentWeight, "How much tangents count");
    app.add_option("--color-weight", settings.colorWeight, "How much colours count");
    app.add_flag("--lock-border", settings.lockBorder, "Keep the edges of open surfaces in place");
    app.add_flag("--sparse", settings.sparse, "The mesh is a small part of a bigger one");
    app.add_flag("--update", settings.update, "Let the vertices that stay move, and renormalise them");
    app.add_flag("--recalculate-normals", settings.recalculateNormals, "Work out normals and tangents anew");
    app.add_flag("--sloppy", settings.sloppy, "Positions only; reaches any target, tearing the mesh if it must");
    // Returns from `main` by itself on a parse error or --help, so `Run` starts only with both
    // paths given and the input file present.
    CLI11_PARSE(app, argc, argv);
    return Run(settings);
} catch (const std::exception& failure) {
    fmt::print(stderr, "error: {}\n", failure.what());
    return EXIT_FAILURE;
}
