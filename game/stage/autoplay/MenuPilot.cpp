/*
 * Drives the menu as a state machine in which `stage_` only moves forward and each step makes at
 * most one tap. The first switch handles the menu stages and returns from them; the garage stages
 * leave it and go on to the second, which needs a `GarageMenu`. Most steps return `Working`,
 * whether they tapped, waited or merely changed stage, so the caller has to keep calling. `why_`
 * is shared by waits, missed taps and failures.
 */
#include "game/stage/autoplay/MenuPilot.h"

#include "engine/core/Objects.h"
#include "framework/ui/HUDWnd.h"
#include "game/stage/MenuControls.h"
#include "game/stage/StartWnd.h"
#include "game/stage/UIMenuManager.h"
#include "game/stage/autoplay/ControlTap.h"

namespace autoplay {

using racingkit::GarageMenu;
using racingkit::MenuState;

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

}  // namespace

MenuPilot::Result MenuPilot::Fail(std::string why) {
    why_ = std::move(why);
    return Result::Failed;
}

MenuPilot::Result MenuPilot::Step() {
    UIMenuManager* menu = UIMenuManager::Instance.Get();
    if (!menu || !menu->IsStarted()) {
        why_ = "waiting for the menu";
        return Result::Working;
    }
    switch (stage_) {
        // Entered once the menu has started; the fall-through lets the same step look at the start
        // window already.
        case Stage::WaitMenu:
            stage_ = Stage::StartWindow;
            [[fallthrough]];
        case Stage::StartWindow:
            // The main menu is tested first, so a visit without a start window needs no tap.
            // Seeing it, not the landed tap, ends this stage; until then the start button is
            // tapped again each step.
            if (Shown(menu->MainMenuWnd)) {
                stage_ = Stage::Mode;
                return Result::Working;
            }
            if (Shown(menu->StartWnd)) {
                const auto* start = menu->StartWnd->GetComponent<::StartWnd>();
                if (!start || !start->StartBtn) return Fail("the start window has no start button");
                TapControl(*start->StartBtn, why_);
            }
            return Result::Working;
        case Stage::Mode:
            if (engine::SceneObject* button = engine::FindByName(menu_controls::ModeButtonName(options_.mode))) {
                // A button that exists but cannot be reached keeps the stage, so the tap is
                // repeated; only a button that is not found fails.
                if (TapObject(*button, why_)) stage_ = Stage::Level;
                return Result::Working;
            }
            return Fail("the menu has no button for mode " + std::to_string(options_.mode));
        case Stage::Level: {
            const std::string name = menu_controls::LevelButtonName(options_.mode, options_.level);
            if (engine::SceneObject* button = engine::FindByName(name)) {
                if (TapObject(*button, why_)) stage_ = Stage::Vehicle;
                return Result::Working;
            }
            return Fail("the menu offers no level " + std::to_string(options_.level) + " of mode " +
                        std::to_string(options_.mode));
        }
        default:
            break;
    }

    GarageMenu* garage = engine::FindObjectOfType<GarageMenu>();
    if (!garage) {
        why_ = "waiting for the garage";
        return Result::Working;
    }
    switch (stage_) {
        case Stage::Vehicle:
            return ChooseVehicle(*garage);
        case Stage::ConfirmBuy:
            return ConfirmPurchase(*garage);
        case Stage::Tracks:
            // The stage follows the garage's own state, so Choose is tapped again until the track
            // list is really open.
            if (garage->menuState == MenuState::TrackSelect) {
                stage_ = Stage::Play;
                return Result::Working;
            }
            TapPath(garage->Owner(), "VehicleSelect/Choose", why_);
            return Result::Working;
        case Stage::Play:
            // Tested before the track and the button, so no further tap goes out once loading has
            // begun.
            if (garage->menuState == MenuState::Loading) return Result::StageLoading;
            if (const racingkit::GarageTrack* track = garage->CurrentTrack(); !track || !track->unlocked)
                return Fail("the garage's track is not owned");
            if (garage->playButton) TapControl(*garage->playButton, why_);
            return Result::Working;
        default:
            return Result::Working;
    }
}

MenuPilot::Result MenuPilot::ChooseVehicle(GarageMenu& garage) {
    const racingkit::GarageVehicle* current = garage.CurrentVehicle();
    if (!current) return Fail("the garage has no vehicles");
    // An empty vehicle option accepts whichever vehicle is current.
    if (!options_.vehicle.empty() && current->resourceName != options_.vehicle) {
        // Only landed taps count. With 3 vehicles, three taps are allowed; if the current one
        // still differs after the third, the search ends as failed instead of cycling on.
        if (vehicleSteps_ >= static_cast<int>(garage.vehicles.size()))
            return Fail("the garage has no vehicle '" + options_.vehicle + "'");
        if (TapPath(garage.Owner(), "VehicleSelect/Next", why_)) ++vehicleSteps_;
        return Result::Working;
    }
    if (current->unlocked) {
        stage_ = Stage::Tracks;
        return Result::Working;
    }
    if (garage.buyButton && TapControl(*garage.buyButton, why_)) stage_ = Stage::ConfirmBuy;
    return Result::Working;
}

MenuPilot::Result MenuPilot::ConfirmPurchase(GarageMenu& garage) {
    const racingkit::GarageVehicle* current = garage.CurrentVehicle();
    // Ownership is what ends this stage, so the confirm button may be tapped on several steps
    // before the purchase shows.
    if (current && current->unlocked) {
        stage_ = Stage::Tracks;
        return Result::Working;
    }
    if (ShownDialog("金币不足")) return Fail("not enough gold to buy '" + options_.vehicle + "'");
    if (ZEM::HUDWnd* question = ShownDialog("购买车辆"); question && question->confirmBtn)
        TapControl(*question->confirmBtn, why_);
    else
        why_ = "waiting for the purchase question";
    return Result::Working;
}

}  // namespace autoplay
