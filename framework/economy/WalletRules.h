#pragma once
// The gold wallet's rules for the currency store (installed into racingkit::PlayerData, so
// every PlayerData call of the kit, the stage and the modes goes here). The stored "Currency"
// is the authoritative balance: AddCurrency adds to the stored value (the in-memory
// `currency` only when none is stored), so a stale in-memory balance is corrected by the next
// credit; DeductCurrency works on the in-memory value and takes nothing unless the balance
// covers the amount and is at least 1; every save pushes the balance to the live gold
// display. LoadCurrency without a stored balance starts the player afresh (ClearData): the
// store is erased, except the behaviour-telemetry keys, which must not forget the user, and
// the balance is the starting 10000.
//
// Sums stop at the ends of the int range instead of wrapping. Balance and unlocks are
// written to the settings file at once, so a purchase is not lost when the game is killed.

#include "racingkit/economy/CurrencyRules.h"

namespace ZEM {

class WalletRules final : public racingkit::CurrencyRules {
public:
    /// Installs the wallet as the currency store's rules (PlayerData::SetRules).
    static void Install();

    void AddCurrency(int amount) override;
    void DeductCurrency(int amount) override;
    void SaveCurrency() override;
    void LoadCurrency() override;
    void ClearData() override;
    void Unlock(const std::string& key) override;
};

}  // namespace ZEM
