#pragma once
// A cutting plane a player steers with keys: Q and E turn it about its forward axis, left
// Shift slices every Slice object in front of it (a box cast as large as its own mesh, along
// its forward direction) with the plane through its position and its up direction. Objects in
// its trigger volume whose material is a "HighlightSlice" one are shown where the plane would
// cut them ("CutPlaneNormal", "CutPlaneOrigin"); leaving the volume, or being sliced, moves the
// highlighted plane out of reach.

#include <string_view>

#include "engine/core/Component.h"

class PlaneSlicer : public engine::Component {
public:
    float RotationSensitivity = 1.0f;  ///< degrees per frame while Q or E is held

    /// Materials whose names start with this show the cut plane.
    static constexpr std::string_view kHighlightPrefix = "HighlightSlice";
    static constexpr std::string_view kCutPlaneNormal = "CutPlaneNormal";
    static constexpr std::string_view kCutPlaneOrigin = "CutPlaneOrigin";

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

private:
    void SliceWhatIsInFront();
};
