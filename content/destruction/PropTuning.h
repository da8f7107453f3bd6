#pragma once
// The designer's numbers for the breakable props, read from content/data/destruction/
// BreakableProps.json: shapes, masses, colours and how each prop breaks. Vectors and colours
// are arrays of three numbers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

/// How a mesh prop breaks (the fracture components' settings a designer touches).
struct FractureTuning {
    float mass = 20.0f;                     ///< kilograms of the intact prop
    int32_t fragmentCount = 8;
    float minimumCollisionForce = 1500.0f;  ///< newtons a hit must exceed
    bool detectFloatingFragments = false;
    bool asynchronous = false;
    bool enableRefracturing = false;
    int32_t maxRefractureCount = 1;
    bool unfreezeAll = true;  ///< prefractured props: one hit releases every fragment
    std::vector<float> surfaceColor{0.6f, 0.45f, 0.25f};
    std::vector<float> insideColor{0.85f, 0.7f, 0.45f};

    template <class V>
    void Fields(V& v) {
        v("mass", mass);
        v("fragmentCount", fragmentCount);
        v("minimumCollisionForce", minimumCollisionForce);
        v("detectFloatingFragments", detectFloatingFragments);
        v("asynchronous", asynchronous);
        v("enableRefracturing", enableRefracturing);
        v("maxRefractureCount", maxRefractureCount);
        v("unfreezeAll", unfreezeAll);
        v("surfaceColor", surfaceColor);
        v("insideColor", insideColor);
    }
};

struct CrateTuning {
    std::vector<float> size{1.0f, 1.0f, 1.0f};  ///< metres
    FractureTuning fracture;
    template <class V>
    void Fields(V& v) {
        v("size", size);
        v("fracture", fracture);
    }
};

struct BarrelTuning {
    float radius = 0.35f;  ///< metres
    float height = 1.0f;
    int32_t sides = 14;
    FractureTuning fracture;
    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("height", height);
        v("sides", sides);
        v("fracture", fracture);
    }
};

/// Posts along x joined by rails, one mesh of separate boxes.
struct FenceTuning {
    float length = 3.0f;
    float height = 1.1f;
    int32_t posts = 4;
    float postWidth = 0.12f;
    int32_t rails = 2;
    float railHeight = 0.1f;
    float railDepth = 0.05f;
    FractureTuning fracture;
    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("height", height);
        v("posts", posts);
        v("postWidth", postWidth);
        v("rails", rails);
        v("railHeight", railHeight);
        v("railDepth", railDepth);
        v("fracture", fracture);
    }
};

/// A wall of pre-cut chunks held by breakable joints.
struct ChunkWallTuning {
    int32_t columns = 10;
    int32_t rows = 10;
    std::vector<float> chunkSize{0.4f, 0.3f, 0.25f};  ///< metres
    float mass = 200.0f;
    float jointBreakForce = 4000.0f;
    std::vector<float> color{0.7f, 0.68f, 0.62f};
    template <class V>
    void Fields(V& v) {
        v("columns", columns);
        v("rows", rows);
        v("chunkSize", chunkSize);
        v("mass", mass);
        v("jointBreakForce", jointBreakForce);
        v("color", color);
    }
};

/// A block the plane slicer cuts, and the slicer's sheet.
struct SliceTuning {
    std::vector<float> blockSize{0.6f, 0.6f, 0.6f};
    float blockMass = 10.0f;
    bool enableReslicing = true;
    int32_t maxResliceCount = 2;
    std::vector<float> sheetSize{2.0f, 0.02f, 2.0f};  ///< the slicer's plane: width, thickness, reach
    float rotationSensitivity = 1.0f;
    template <class V>
    void Fields(V& v) {
        v("blockSize", blockSize);
        v("blockMass", blockMass);
        v("enableReslicing", enableReslicing);
        v("maxResliceCount", maxResliceCount);
        v("sheetSize", sheetSize);
        v("rotationSensitivity", rotationSensitivity);
    }
};

struct BreakablePropsTuning {
    CrateTuning crate;
    BarrelTuning barrel;
    FenceTuning fence;
    CrateTuning prefracturedCrate;
    ChunkWallTuning chunkWall;
    SliceTuning slice;
    template <class V>
    void Fields(V& v) {
        v("crate", crate);
        v("barrel", barrel);
        v("fence", fence);
        v("prefracturedCrate", prefracturedCrate);
        v("chunkWall", chunkWall);
        v("slice", slice);
    }
};

/// The tuning of content/data/destruction/BreakableProps.json; the built-in values (and an
/// error line) when the file is missing or malformed.
BreakablePropsTuning PropTuning();

/// Three numbers as a vector; `fallback` (and a warning naming `what`) for another count.
engine::Vector3 ToVector3(const std::vector<float>& v, engine::Vector3 fallback, const char* what);
/// Three numbers as an opaque colour; grey (and a warning naming `what`) for another count.
engine::Color ToColor(const std::vector<float>& v, const char* what);

}  // namespace content
