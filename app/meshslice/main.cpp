// meshslice: cuts the mesh of an OBJ file by a plane and writes the upper and the lower piece,
// each closed by its cap, as two OBJ files that any mesh viewer opens.
//
//   meshslice <input.obj> <nx> <ny> <nz> [<px> <py> <pz>] [-o <prefix>]
//
// The plane has normal (nx, ny, nz) and passes through (px, py, pz), by default the centre of
// the mesh's box. The pieces go to <prefix>_top.obj (the side the normal points to) and
// <prefix>_bottom.obj; the prefix defaults to the input path without ".obj".

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MeshSliceCommandLine.h"
#include "ObjFile.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

namespace {

int Triangles(const FragmentData& piece, SlicedMeshSubmesh list) {
    return static_cast<int>(piece.Triangles[static_cast<size_t>(list)].size() / 3);
}

}  // namespace

int main(int argc, char** argv) {
    const MeshSliceCommandLine command = MeshSliceCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action == MeshSliceCommandLine::Action::Help) {
        std::fputs(MeshSliceCommandLine::Usage(), stdout);
        return 0;
    }
    if (command.action == MeshSliceCommandLine::Action::Error) {
        std::fprintf(stderr, "meshslice: %s\n%s", command.error.c_str(), MeshSliceCommandLine::Usage());
        return 2;
    }

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    const ObjReadResult read = ObjFile::ReadFile(command.input);
    if (!read.mesh) {
        std::fprintf(stderr, "meshslice: %s\n", read.error.c_str());
        return 1;
    }
    if (read.computedNormals) {
        std::fprintf(stderr, "meshslice: %s has no normals; computed them\n", command.input.c_str());
    }

    const FragmentData piece(*read.mesh);
    const engine::Vector3 normal = command.normal;
    const engine::Vector3 origin = command.point.value_or(piece.Bounds.center);
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(piece, normal, origin, engine::Vector2(1, 1), engine::Vector2(0, 0), top, bottom);

    const std::string prefix = command.OutputPrefix();
    const std::string plane = engine::Format("plane normal {0} through {1}", normal, origin);
    struct Output {
        const char* suffix;
        const FragmentData* piece;
    };
    for (const Output& o : {Output{"_top.obj", top.get()}, Output{"_bottom.obj", bottom.get()}}) {
        const std::string path = prefix + o.suffix;
        std::string error;
        if (!ObjFile::WriteFile(path, *o.piece, "meshslice " + command.input + ", " + plane, error)) {
            std::fprintf(stderr, "meshslice: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %d surface and %d cap triangle(s)\n", path.c_str(),
                    Triangles(*o.piece, SlicedMeshSubmesh::Default), Triangles(*o.piece, SlicedMeshSubmesh::CutFace));
    }
    if (top->Triangles[1].empty() && !top->Constraints.empty()) {
        std::fprintf(stderr, "meshslice: the cut could not be capped; the pieces are open\n");
    }
    return 0;
}
