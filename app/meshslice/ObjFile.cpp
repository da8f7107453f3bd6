/*
 * Reads Wavefront OBJ text into an indexed triangle mesh and writes cut pieces back as OBJ. Read
 * collects positions, texture coordinates and normals in separate lists; each face corner then
 * picks from them, and equal combinations share one vertex. The mesh is built after the last line,
 * so a failure returns an error with its line number and no mesh. Write gives every vertex all
 * three attributes, which lets one number serve for all of them in a face.
 */
#include "ObjFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/base/TextForm.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Splits on spaces and tabs.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line and last only as long as its text; in Read that is one
    // turn of the loop.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseFloat(std::string_view text, float& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(std::string_view text, long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// OBJ indices are 1-based; negative ones count back from the newest entry. -1: absent.
bool ResolveIndex(std::string_view text, size_t count, long& index) {
    // count is the number of entries read so far, so an index cannot point ahead in the file. With
    // 8 entries, 1 gives 0, -1 gives 7 and -8 gives 0, while 0, 9 and -9 are refused.
    if (text.empty()) {
        index = -1;
        return true;
    }
    long raw = 0;
    if (!ParseInt(text, raw) || raw == 0) return false;
    index = raw > 0 ? raw - 1 : static_cast<long>(count) + raw;
    return index >= 0 && static_cast<size_t>(index) < count;
}

}  // namespace

ObjReadResult ObjFile::Read(std::istream& in, const std::string& name) {
    ObjReadResult result;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<engine::VertexPNU> vertices;
    std::vector<uint32_t> indices;
    std::map<std::tuple<long, long, long>, uint32_t> corners;  // (v, vt, vn) -> vertex
    bool missingNormal = false;

    // Moves result out of Read, so each call has to be returned at once. The message has the form
    // "car.obj:12: no faces".
    auto fail = [&](size_t line, const std::string& what) {
        result.error = engine::Format("{0}:{1}: {2}", name, static_cast<int64_t>(line), what);
        result.mesh.reset();
        return std::move(result);
    };

    std::string text;
    size_t lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // getline leaves the carriage return of a Windows line ending, which would stick to the
        // last word and make its parsing fail.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t hash = text.find('#');
        const std::vector<std::string_view> w = Words(std::string_view(text).substr(0, hash));
        if (w.empty()) continue;
        const std::string_view kind = w[0];
        if (kind == "v" || kind == "vn") {
            Vector3 p;
            // A fourth (weight) component of "v" is allowed and ignored.
            if (w.size() < 4 || !ParseFloat(w[1], p.x) || !ParseFloat(w[2], p.y) || !ParseFloat(w[3], p.z)) {
                return fail(lineNumber, engine::Format("\"{0}\" needs three finite numbers", kind));
            }
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "vt") {
            Vector2 uv;
            // A single number is enough; uv.y then keeps its default.
            if (w.size() < 2 || !ParseFloat(w[1], uv.x) || (w.size() > 2 && !ParseFloat(w[2], uv.y))) {
                return fail(lineNumber, "\"vt\" needs one or two finite numbers");
            }
            uvs.push_back(uv);
        } else if (kind == "f") {
            if (w.size() < 4) return fail(lineNumber, "a face needs at least three corners");
            std::vector<uint32_t> face;
            for (size_t i = 1; i < w.size(); ++i) {
                const std::string_view corner = w[i];
                const size_t s1 = corner.find('/');
                // Corners come as "7", "7/2", "7//3" or "7/2/3". In "7//3" the text between the
                // slashes is empty and counts as absent. A fourth part stays in nText and is
                // refused there.
                const size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : corner.find('/', s1 + 1);
                const std::string_view vText = corner.substr(0, s1);
                const std::string_view tText =
                    s1 == std::string_view::npos
                        ? std::string_view()
                        : corner.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                const std::string_view nText =
                    s2 == std::string_view::npos ? std::string_view() : corner.substr(s2 + 1);
                long v = -1, t = -1, n = -1;
                const char* undefined = nullptr;  // the kind of index that names nothing
                if (vText.empty() || !ResolveIndex(vText, positions.size(), v)) {
                    undefined = "vertex";
                } else if (!ResolveIndex(tText, uvs.size(), t)) {
                    undefined = "texture coordinate";
                } else if (!ResolveIndex(nText, normals.size(), n)) {
                    undefined = "normal";
                }
                if (undefined != nullptr) {
                    return fail(lineNumber,
                                engine::Format("face corner \"{0}\" names no defined {1}", corner, undefined));
                }
                // One corner without a normal is enough to have RecalculateNormals run on the mesh
                // at the end.
                missingNormal |= n < 0;
                // vertices.size() is the index a new vertex will get. For a known combination
                // try_emplace keeps the stored index, and no vertex is added.
                auto [it, added] = corners.try_emplace({v, t, n}, static_cast<uint32_t>(vertices.size()));
                if (added) {
                    vertices.push_back({positions[static_cast<size_t>(v)],
                                        n >= 0 ? normals[static_cast<size_t>(n)] : Vector3(),
                                        t >= 0 ? uvs[static_cast<size_t>(t)] : Vector2()});
                }
                face.push_back(it->second);
            }
            // Fans the face out from its first corner, keeping the winding: corners 0 1 2 3 become
            // 0 1 2 and 0 2 3, so n corners give n - 2 triangles.
            for (size_t i = 1; i + 1 < face.size(); ++i) indices.insert(indices.end(), {face[0], face[i], face[i + 1]});
        }
        // Other statements (o, g, s, usemtl, mtllib, l, ...) do not change the geometry.
    }
    // getline also stops on a read failure; without this test a partly read file could pass as a
    // smaller mesh.
    if (in.bad()) return fail(lineNumber, "read error");
    if (indices.empty()) return fail(lineNumber, "no faces");

    result.mesh = std::make_unique<engine::MeshData>();
    result.mesh->SetInterleavedVertices(vertices);
    // Taken before indices is moved away, because the submesh below still needs it.
    const int count = static_cast<int>(indices.size());
    result.mesh->SetIndexBuffer(std::move(indices));
    result.mesh->SetSubMeshCount(1);
    result.mesh->SetSubMesh(0, engine::SubMeshDescriptor{0, count});
    if (missingNormal) {
        result.mesh->RecalculateNormals();
        result.computedNormals = true;
    }
    result.mesh->RecalculateBounds();
    return result;
}

ObjReadResult ObjFile::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ObjReadResult result;
        result.error = engine::Format("cannot open \"{0}\": {1}", path, std::strerror(errno));
        return result;
    }
    return Read(in, path);
}

void ObjFile::Write(std::ostream& out, const FragmentData& piece, const std::string& comment) {
    out << "# " << comment << "\n";
    char line[160];
    // Cut vertices follow the surface ones, so the triangle indices must count through both lists
    // in this order.
    for (const auto* list : {&piece.Vertices, &piece.CutVertices}) {
        for (const MeshVertex& v : *list) {
            // Nine significant digits bring a float back exactly. Each number takes at most 15
            // characters, so eight of them plus 16 of fixed text fit in line.
            std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\nvt %.9g %.9g\nvn %.9g %.9g %.9g\n", v.position.x,
                          v.position.y, v.position.z, v.uv.x, v.uv.y, v.normal.x, v.normal.y, v.normal.z);
            out << line;
        }
    }
    const char* groups[] = {"surface", "cut"};
    for (size_t g = 0; g < piece.Triangles.size(); ++g) {
        const std::vector<int32_t>& list = piece.Triangles[g];
        if (list.empty()) continue;
        out << "g " << groups[g] << "\n";
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            out << "f";
            for (size_t k = 0; k < 3; ++k) {
                // OBJ counts from 1, so the triangle 0 1 2 is written as "f 1/1/1 2/2/2 3/3/3".
                const int32_t v = list[i + k] + 1;
                out << ' ' << v << '/' << v << '/' << v;
            }
            out << "\n";
        }
    }
}

bool ObjFile::WriteFile(const std::string& path, const FragmentData& piece, const std::string& comment,
                        std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = engine::Format("cannot write \"{0}\": {1}", path, std::strerror(errno));
        return false;
    }
    Write(out, piece, comment);
    // Output is buffered, so a full disk may show up only at this flush; left to the stream's
    // destructor, the failure would go unreported. A failed write can leave a partial file behind.
    out.flush();
    if (!out) {
        error = engine::Format("writing \"{0}\" failed", path);
        return false;
    }
    return true;
}
