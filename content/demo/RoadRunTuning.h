#pragma once
// The road run's layout as a designer tunes it: tile and road sizes, where the car and the
// camera start, the views of the camera, how long debris lasts, and the marker positions of
// the zombie and obstacle layouts. Read from content/data/demo/RoadRun.json; a missing or
// malformed file logs an error and these defaults stand.

#include <vector>

#include "engine/math/Vector3.h"

namespace content {

struct CameraView {
    std::vector<float> position{0.0f, 0.0f, 0.0f};  ///< on the camera rig
    std::vector<float> euler{0.0f, 90.0f, 0.0f};    ///< degrees
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("euler", euler);
    }
};

struct RoadRunTuning {
    float tileLength = 60.0f;  ///< metres along x from a tile's start to its bornPoint
    float roadWidth = 13.0f;   ///< metres between the walls
    float wallHeight = 1.2f;
    float wallThickness = 2.0f;
    float verge = 40.0f;  ///< metres of ground beyond each wall
    std::vector<float> carStart{5.0f, 0.0f, 0.0f};
    float carMass = 1200.0f;
    float carDrag = 1.0f;  ///< slows the car once nothing drives it
    std::vector<float> cameraOffset{-11.0f, 4.5f, 0.0f};
    CameraView normalView;
    CameraView topView;
    float ragdollLifetime = 5.0f;
    float explosionLifetime = 1.6f;
    float obstacleHitLifetime = 1.2f;
    /// Per layout, the (x, z) of each marker from the tile's start.
    std::vector<std::vector<std::vector<float>>> zombieLayouts;
    std::vector<std::vector<std::vector<float>>> obstacleLayouts;

    template <class V>
    void Fields(V& v) {
        v("tileLength", tileLength);
        v("roadWidth", roadWidth);
        v("wallHeight", wallHeight);
        v("wallThickness", wallThickness);
        v("verge", verge);
        v("carStart", carStart);
        v("carMass", carMass);
        v("carDrag", carDrag);
        v("cameraOffset", cameraOffset);
        v("normalView", normalView);
        v("topView", topView);
        v("ragdollLifetime", ragdollLifetime);
        v("explosionLifetime", explosionLifetime);
        v("obstacleHitLifetime", obstacleHitLifetime);
        v("zombieLayouts", zombieLayouts);
        v("obstacleLayouts", obstacleLayouts);
    }

    /// The tuning of content/data/demo/RoadRun.json, read once per engine run of the content.
    static const RoadRunTuning& Get();
};

/// Three numbers as a vector; `fallback` (and a warning naming `what`) for another count.
engine::Vector3 TuningVector(const std::vector<float>& v, engine::Vector3 fallback, const char* what);

}  // namespace content
