#pragma once
// The racing kit's garage with the wallet's purchase questions. Buy, by the garage's state:
//   VehicleSelect: too little gold (the in-memory balance, as loaded when the garage was
//     created and refreshed by every credit) → the HUD dialog "金币不足" / "您没有足够的货币来购买此
//     车辆!"; else the HUD dialog "购买车辆" / "确定要购买此车吗？" whose "购买" buys the vehicle and
//     then says "购买成功" / "您已经解锁此车辆!".
//   TrackSelect and Customize: the garage's own panel, "金币不足" with the matching text, or the
//     question; its accept buys.
// In every case the panel's accept and cancel are pointed at the matching actions (buy, or
// revert the previews and refresh), the cancel hidden when there is nothing to buy.

#include "racingkit/menu/GarageMenu.h"

namespace ZEM {

class WalletGarageMenu : public racingkit::GarageMenu {
public:
    void Buy() override;

private:
    /// The purchase, then "购买成功" when the vehicle is now owned.
    void PurchaseVehicleAndTell();
    /// The panel's accept reverts and refreshes; no cancel.
    void RefuseOnPanel();
    /// The panel's accept buys; its cancel reverts and refreshes.
    void OfferOnPanel();
};

}  // namespace ZEM
