/*
 * Passes the quit request on to the engine's application object.
 */
#include "framework/ui/QuitGame.h"

#include "engine/core/Device.h"

namespace ZEM {

void QuitGame::Quit() { engine::Application::Quit(); }

}  // namespace ZEM
