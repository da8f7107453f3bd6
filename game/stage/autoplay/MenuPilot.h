#pragma once
// The autoplay bot's way through the menu, one step a frame, with taps on the menu's own
// controls: the start window's button (first visit), the mode button, the level button
// (which commits the choice and opens the garage), then in the garage the vehicle asked for
// (stepping through the list, buying it when locked and affordable), the track list and the
// play action, which loads the stage. A tap that does not reach its control (hidden,
// covered by a dialog) is tried again next frame; the bot's time budget ends the wait.

#include <string>

#include "engine/core/Ref.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "racingkit/menu/GarageMenu.h"

namespace autoplay {

class MenuPilot {
public:
    enum class Result { Working, StageLoading, Failed };

    explicit MenuPilot(AutoplayOptions options) : options_(std::move(options)) {}

    /// One step; StageLoading once the garage's play action has started loading the stage.
    Result Step();
    /// Why the last step did not go on (the failure once Failed).
    const std::string& Why() const { return why_; }

private:
    enum class Stage { WaitMenu, StartWindow, Mode, Level, Vehicle, ConfirmBuy, Tracks, Play };

    Result ChooseVehicle(racingkit::GarageMenu& garage);
    Result ConfirmPurchase(racingkit::GarageMenu& garage);
    Result Fail(std::string why);

    AutoplayOptions options_;
    Stage stage_ = Stage::WaitMenu;
    int vehicleSteps_ = 0;  ///< taps on "next vehicle" so far
    std::string why_;
};

}  // namespace autoplay
