/*
 * Carries out the button actions through the engine.
 */
#include "demo/Exit.h"

#include "demo/BrushPaint.h"
#include "demo/CarController.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"

void Exit::ExitGame() { engine::Application::Quit(); }

void Exit::RetryGame() { engine::Engine::Current().LoadScene(kRoadRunScene); }

void Exit::Garage() {
    // Handed over in a static before the load, which the new scene can then read.
    BrushPaint::paintedTexture = CarController::bloodTexture;
    engine::Engine::Current().LoadScene(kGarageScene);
}
