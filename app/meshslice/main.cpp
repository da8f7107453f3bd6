// meshslice: cuts the mesh of an OBJ file by a plane and writes the upper and the lower piece,
// each closed by its cap, as two OBJ files that any mesh viewer opens.
//
//   meshslice <input.obj> <nx> <ny> <nz> [<px> <py> <pz>] [-o <prefix>]
//
// The plane has normal (nx, ny, nz) and passes through (px, py, pz), by default the centre of
// the mesh's box. The pieces go to <prefix>_top.obj (the side the normal points to) and
// <prefix>_bottom.obj; the prefix defaults to the input path without ".obj".

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ObjFile.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

namespace {

constexpr const char* kUsage =
    "usage: meshslice <input.obj> <nx> <ny> <nz> [<px> <py> <pz>] [-o <prefix>]\n"
    "  cuts the mesh by the plane with normal (nx, ny, nz) through (px, py, pz) (default: the\n"
    "  centre of the mesh's box) and writes <prefix>_top.obj and <prefix>_bottom.obj\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "meshslice: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseNumber(const std::string& text, float& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string DefaultPrefix(const std::string& input) {
    const size_t dot = input.rfind('.');
    const size_t slash = input.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return input.substr(0, dot);
    return input;
}

int Triangles(const FragmentData& piece, SlicedMeshSubmesh list) {
    return static_cast<int>(piece.Triangles[static_cast<size_t>(list)].size() / 3);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string prefix;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return Fail("-o needs a prefix");
            prefix = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            --i;
        }
    }
    if (args.size() != 4 && args.size() != 7) {
        return Fail(engine::Format("expected an input file and 3 or 6 numbers, got {0} argument(s)",
                                   static_cast<int64_t>(args.size())));
    }
    float numbers[6] = {};
    for (size_t i = 1; i < args.size(); ++i) {
        if (!ParseNumber(args[i], numbers[i - 1])) return Fail("\"" + args[i] + "\" is not a finite number");
    }
    const engine::Vector3 normal(numbers[0], numbers[1], numbers[2]);
    if (normal.SqrMagnitude() < 1e-10f) return Fail("the plane normal must not be zero");

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    const ObjReadResult read = ObjFile::ReadFile(args[0]);
    if (!read.mesh) {
        std::fprintf(stderr, "meshslice: %s\n", read.error.c_str());
        return 1;
    }
    if (read.computedNormals) std::fprintf(stderr, "meshslice: %s has no normals; computed them\n", args[0].c_str());

    const FragmentData piece(*read.mesh);
    const engine::Vector3 origin =
        args.size() == 7 ? engine::Vector3(numbers[3], numbers[4], numbers[5]) : piece.Bounds.center;
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(piece, normal, origin, engine::Vector2(1, 1), engine::Vector2(0, 0), top, bottom);

    if (prefix.empty()) prefix = DefaultPrefix(args[0]);
    const std::string plane = engine::Format("plane normal {0} through {1}", normal, origin);
    struct Output {
        const char* suffix;
        const FragmentData* piece;
    };
    for (const Output& o : {Output{"_top.obj", top.get()}, Output{"_bottom.obj", bottom.get()}}) {
        const std::string path = prefix + o.suffix;
        std::string error;
        if (!ObjFile::WriteFile(path, *o.piece, "meshslice " + args[0] + ", " + plane, error)) {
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
