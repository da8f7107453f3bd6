#pragma once
// The slicing tool's command line: an input file, a plane normal, an optional point on the
// plane and an optional output prefix. Parsing is separate from main so that every message a
// person can get is tested.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

struct MeshSliceCommandLine {
    /// What the command line asks for.
    enum class Action {
        Slice,  ///< cut `input` and write the pieces
        Help,   ///< print the usage text and stop
        Error,  ///< `error` says what is wrong
    };

    Action action = Action::Error;
    std::string input;                     ///< the OBJ file to cut
    engine::Vector3 normal;                ///< plane normal, never zero
    std::optional<engine::Vector3> point;  ///< a point on the plane; absent: the centre of the mesh's box
    std::string prefix;                    ///< output prefix; empty: the input path without ".obj"
    std::string error;                     ///< for Action::Error, one line naming the problem

    /// Usage text, every flag included.
    static const char* Usage();

    /// Reads the arguments after the program name.
    static MeshSliceCommandLine Parse(const std::vector<std::string>& args);

    /// The prefix the pieces are written under: `prefix`, or `input` without its extension.
    std::string OutputPrefix() const;
};
