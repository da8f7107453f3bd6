/*
 * Puts a price check and a question between the garage's buy button and the purchase. For a
 * vehicle, a track or a customization, Buy compares the balance with the price, sets the panel's
 * actions, then shows a refusal or a question. Buy itself spends nothing: Purchase runs later,
 * from the accept action of the dialog or panel. Only the vehicle path reports success afterwards.
 */
#include "framework/economy/WalletGarageMenu.h"

#include "engine/base/Log.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDMgr.h"
#include "racingkit/economy/PlayerData.h"

namespace ZEM {

using racingkit::MenuState;
using racingkit::PlayerData;

// Accept must be pointed away from Purchase here, because the same panel also serves offers, whose
// accept buys.
void WalletGarageMenu::RefuseOnPanel() {
    confirmPanel.SetAccept([this] { RevertAndRefresh(); });
    confirmPanel.ShowCancel(false);
}

void WalletGarageMenu::OfferOnPanel() {
    confirmPanel.SetAccept([this] { Purchase(); });
    confirmPanel.SetCancel([this] { RevertAndRefresh(); });
}

void WalletGarageMenu::Buy() {
    PlayButtonSound();
    switch (menuState) {
        case MenuState::VehicleSelect: {
            const racingkit::GarageVehicle* vehicle = CurrentVehicle();
            if (!vehicle) {
                engine::Log::Warning("No vehicle to buy in the garage", Owner().Name());
                return;
            }
            // Only a balance below the price is refused: with a price of 500, 499 is turned away
            // and 500 gets the question, leaving 0 gold if bought.
            if (PlayerData::currency < vehicle->price) {
                RefuseOnPanel();
                HUDMgr::ShowHUD(HUDMessage("金币不足", "您没有足够的货币来购买此车辆!"));
                return;
            }
            OfferOnPanel();
            HUDMessage question("购买车辆", "确定要购买此车吗？");
            question.BtnShow = true;
            question.ConfirmText = "购买";
            // The dialog may be confirmed after this garage is gone, so the action holds a Ref and
            // tests it instead of capturing a bare this.
            question.ConfirmAction = [self = engine::Ref<WalletGarageMenu>(this)] {
                if (self) self->PurchaseVehicleAndTell();
            };
            HUDMgr::ShowHUD(question);
            return;
        }
        case MenuState::TrackSelect: {
            const racingkit::GarageTrack* track = CurrentTrack();
            if (!track) {
                engine::Log::Warning("No track to buy in the garage", Owner().Name());
                return;
            }
            if (PlayerData::currency < track->price) {
                RefuseOnPanel();
                confirmPanel.Show("金币不足", "您没有足够的货币来购买此赛道！");
                return;
            }
            OfferOnPanel();
            confirmPanel.Show("购买赛道", "确定要购买此赛道吗？");
            return;
        }
        // No lookup that could fail comes first, unlike the other two purchases: the price is the
        // garage's own customizationPrice.
        case MenuState::Customize:
            if (PlayerData::currency < customizationPrice) {
                RefuseOnPanel();
                confirmPanel.Show("金币不足", "您没有足够的货币进行此购买！");
                return;
            }
            OfferOnPanel();
            confirmPanel.Show("CONFIRM ACTION", "Do you really want to make this purchase?");
            return;
        case MenuState::Main:
        case MenuState::Loading:
            engine::Log::Warning("Nothing to buy here", Owner().Name());
            return;
    }
}

// Success is judged by the vehicle's unlocked flag, looked up again once Purchase has run.
void WalletGarageMenu::PurchaseVehicleAndTell() {
    Purchase();
    const racingkit::GarageVehicle* vehicle = CurrentVehicle();
    // The purchase refuses what the balance does not cover; that is no success to report.
    if (!vehicle || !vehicle->unlocked) return;
    HUDMgr::ShowHUD(HUDMessage("购买成功", "您已经解锁此车辆!"));
}

}  // namespace ZEM
