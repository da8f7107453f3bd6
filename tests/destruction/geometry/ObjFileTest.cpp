// The slicing tool's OBJ files: what a person's file may hold, what is refused, and that the
// pieces written out read back as closed meshes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GeometryTestSupport.h"
#include "app/meshslice/ObjFile.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Small OBJ texts are parsed from memory and compared with exact meshes or exact error messages,
// and the halves of a sliced sphere go through real files and back. Parse gives the reader a fixed
// source name, so the expected messages can contain it. A result holds either a mesh or an error
// text, and the tests look at the mesh pointer first.
ObjReadResult Parse(const std::string& text) {
    std::istringstream in(text);
    return ObjFile::Read(in, "test.obj");
}

}  // namespace

TEST(ObjFileTest, ReadsPolygonsIndexFormsAndComputesMissingNormals) {
    // The text mixes accepted variations: a fourth number after a position, a carriage return
    // before the line end, a texture coordinate with one number, and statements that add no
    // geometry. Relative indices count back from the last of the four vertices, so -4 is vertex 1
    // and -1 is vertex 4.
    const ObjReadResult r = Parse(
        "# quad and a triangle\n"
        "mtllib x.mtl\no thing\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0 1.0\nv 0 1 0\r\n"
        "vt 0 0\nvt 1\nvn 0 0 1\n"
        "g a\nusemtl m\ns off\n"
        "f 1/1/1 2/2/1 3//1 4\n"
        "f -4 -3 -1  # relative indices\n");
    ASSERT_TRUE(r.mesh) << r.error;
    EXPECT_TRUE(r.computedNormals);
    EXPECT_EQ(r.mesh->IndexCount(), 9);   // the quad fanned into two triangles
    EXPECT_EQ(r.mesh->VertexCount(), 6);  // one vertex per distinct corner: "-1" is "4" again
    // The first face makes corners 0 to 3. In the second face, vertices 1 and 2 come without
    // texture or normal, so they differ from corners 0 and 1 and become 4 and 5, while -1 equals
    // the bare corner 4 and reuses index 3.
    EXPECT_EQ(r.mesh->GetIndices(0), std::vector<uint32_t>({0, 1, 2, 0, 2, 3, 4, 5, 3}));
    // The file gives only "vt 1", so the missing second coordinate becomes 0.
    EXPECT_EQ(r.mesh->UV()[1], Vector2(1, 0));
    // The given normal is +z, and the faces run counter-clockwise in the xy plane, so the computed
    // normals must agree with it.
    for (const Vector3& n : r.mesh->Normals()) EXPECT_NEAR(n.z, 1.0f, 1e-6f);
}

TEST(ObjFileTest, MalformedFilesAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"v 0 0\n", "test.obj:1: \"v\" needs three finite numbers"},
        {"v 0 0 nan\n", "test.obj:1: \"v\" needs three finite numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 1 2 9\n", "test.obj:5: face corner \"9\" names no defined vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n",
         "test.obj:4: face corner \"1/4\" names no defined texture coordinate"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//2 3//1\n",
         "test.obj:5: face corner \"2//2\" names no defined normal"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1/x 2 3\n",
         "test.obj:5: face corner \"1/1/x\" names no defined normal"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 0 2\n", "test.obj:4: face corner \"0\" names no defined vertex"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "test.obj:3: a face needs at least three corners"},
        {"vt x\n", "test.obj:1: \"vt\" needs one or two finite numbers"},
        {"v 0 0 0\n", "test.obj:1: no faces"},
        {"", "test.obj:0: no faces"},
    };
    for (const Case& c : cases) {
        const ObjReadResult r = Parse(c.text);
        EXPECT_FALSE(r.mesh) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
    const ObjReadResult missing = ObjFile::ReadFile("/nonexistent/none.obj");
    EXPECT_FALSE(missing.mesh);
    EXPECT_EQ(missing.error, "cannot open \"/nonexistent/none.obj\": No such file or directory");
}

TEST(ObjFileTest, SlicedPiecesReadBackClosed) {
    const FragmentData sphere(*MeshPrimitives::UvSphere(1, 16, 8));
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(sphere, Vector3(0.2f, 1, 0), Vector3(0, 0.3f, 0), Vector2(1, 1), Vector2(0, 0), top, bottom);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "meshslice_obj_test";
    // An existing directory is accepted, so one left behind by a run that stopped at an assertion
    // does no harm.
    std::filesystem::create_directories(dir);
    double volume = 0;
    for (const FragmentData* piece : {top.get(), bottom.get()}) {
        const std::string path = (dir / (piece == top.get() ? "top.obj" : "bottom.obj")).string();
        std::string error;
        ASSERT_TRUE(ObjFile::WriteFile(path, *piece, "test", error)) << error;
        const ObjReadResult back = ObjFile::ReadFile(path);
        ASSERT_TRUE(back.mesh) << back.error;
        // The written file carries its own normals, so the reader has none to compute.
        EXPECT_FALSE(back.computedNormals);
        const FragmentData reread(*back.mesh);
        const geometry_test::SurfaceReport report = geometry_test::CheckClosed(reread);
        EXPECT_EQ(report.problem, "");
        volume += report.volume;
    }
    // Adding up both halves shows that writing and reading lose no volume beyond the tolerance
    // used for the slicer itself.
    EXPECT_NEAR(volume, geometry_test::SignedVolume(sphere), 1e-4 * geometry_test::SignedVolume(sphere));
    std::string error;
    // The subdirectory is never created, so opening the file fails; this has to run before the
    // clean-up below.
    EXPECT_FALSE(ObjFile::WriteFile((dir / "missing" / "x.obj").string(), *top, "test", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove_all(dir);
}
