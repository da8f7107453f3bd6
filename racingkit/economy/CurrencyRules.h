#pragma once
// What the currency store does, as one replaceable object. PlayerData forwards every
// operation to the installed rules; the kit installs KitCurrencyRules, and a game with its own
// wallet installs its rules in their place (PlayerData::SetRules) without touching the callers.

#include <string>

namespace racingkit {

class CurrencyRules {
public:
    virtual ~CurrencyRules() = default;

    /// Adds `amount` (a negative amount subtracts).
    virtual void AddCurrency(int amount) = 0;
    /// Takes `amount` when the balance allows it.
    virtual void DeductCurrency(int amount) = 0;
    /// Makes the in-memory balance last (settings store).
    virtual void SaveCurrency() = 0;
    /// Reads the stored balance into memory, starting one when there is none.
    virtual void LoadCurrency() = 0;
    /// Forgets the player's progress and starts again with the starting balance.
    virtual void ClearData() = 0;
    /// Records that the item named `key` (a vehicle, a track) is bought.
    virtual void Unlock(const std::string& key) = 0;
};

}  // namespace racingkit
