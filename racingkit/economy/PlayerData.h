#pragma once
// The currency store: the player's balance and unlocks, as static calls
// (PlayerData::AddCurrency(500)). The balance lives in `currency`; what each operation does
// is up to the installed CurrencyRules (the kit's own by default), so a game can redefine the
// operations while every caller keeps calling PlayerData. Main thread only.

#include <memory>
#include <string>

#include "racingkit/economy/CurrencyRules.h"

namespace racingkit {

class PlayerData {
public:
    PlayerData() = delete;

    /// Key of the stored balance in the settings store.
    static constexpr const char* kCurrencyKey = "Currency";

    struct State {
        int startingCurrency = 10000;  ///< balance of a player who has none stored
        int currency = 0;              ///< in-memory balance
        std::shared_ptr<CurrencyRules> rules;  ///< empty: the kit's rules
    };
    static State state;
    static inline int& startingCurrency = state.startingCurrency;
    static inline int& currency = state.currency;

    static void AddCurrency(int amount) { Rules().AddCurrency(amount); }
    static void DeductCurrency(int amount) { Rules().DeductCurrency(amount); }
    static void SaveCurrency() { Rules().SaveCurrency(); }
    static void LoadCurrency() { Rules().LoadCurrency(); }
    static void ClearData() { Rules().ClearData(); }
    static void Unlock(const std::string& key) { Rules().Unlock(key); }

    /// Installs the rules every operation goes to from now on; nullptr returns to the kit's.
    static void SetRules(std::shared_ptr<CurrencyRules> rules) { state.rules = std::move(rules); }
    /// The installed rules (the kit's when none were installed).
    static CurrencyRules& Rules();
};

/// The kit's own rules: the balance is stored under "Currency"; a player without one starts
/// with `startingCurrency`; deducting more than the balance is refused (logged); an unlock
/// stores 1 under the item's name.
class KitCurrencyRules : public CurrencyRules {
public:
    void AddCurrency(int amount) override;
    void DeductCurrency(int amount) override;
    void SaveCurrency() override;
    void LoadCurrency() override;
    void ClearData() override;
    void Unlock(const std::string& key) override;
};

}  // namespace racingkit
