#pragma once
// The Mode 11 roster display: one icon per roster car, by index; the icons of the cars still
// waiting (index above the car in play) are shown. Drawn when it first updates and again each
// time a new player vehicle becomes active (CarSelected); icons whose object is gone are
// skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class M11_CarManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> carList;  ///< the icons, by car index

    void OnStart() override;

private:
    /// Icon i is active exactly when the car in play comes before it.
    void ShowWaitingCars();
};
