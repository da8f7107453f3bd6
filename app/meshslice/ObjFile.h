#pragma once
// Reading and writing the Wavefront OBJ subset the slicing tool needs: positions, texture
// coordinates, normals and polygonal faces (fanned into triangles). Groups, objects, smoothing
// and materials are read past; a piece is written with its surface and its cut faces as two
// groups.

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "destruction/geometry/FragmentData.h"
#include "engine/mesh/MeshData.h"

struct ObjReadResult {
    std::unique_ptr<engine::MeshData> mesh;  ///< null when reading failed
    std::string error;                   ///< "name:line: what", empty on success
    bool computedNormals = false;        ///< the file lacked normals; they were computed
};

struct ObjFile {
    /// Parses OBJ text. `name` labels error messages and the mesh.
    static ObjReadResult Read(std::istream& in, const std::string& name);
    /// Reads a file; a missing or unreadable file is an error naming it.
    static ObjReadResult ReadFile(const std::string& path);
    /// Writes a piece: its vertices (Vertices, then CutVertices), group "surface" with the
    /// source triangles and group "cut" with the cut faces.
    static void Write(std::ostream& out, const FragmentData& piece, const std::string& comment);
    /// Writes a piece to a file; false (with `error` set) when the file cannot be written.
    static bool WriteFile(const std::string& path, const FragmentData& piece, const std::string& comment,
                          std::string& error);
};
