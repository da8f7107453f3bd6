/*
 * Copies the static score into the label every frame, if there is one.
 */
#include "demo/Score.h"

#include <string>

#include "demo/CarController.h"
#include "engine/ui/Label.h"

void Score::OnUpdate() {
    if (auto* label = GetComponent<engine::Label>()) label->SetText(std::to_string(CarController::score));
}
