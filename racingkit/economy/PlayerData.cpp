/*
 * Holds the shared balance and the kit's default rules for changing it. Changes to the balance are
 * made in memory first and then written through SaveCurrency, so both copies agree after each
 * operation. Refused deductions leave both untouched.
 */
#include "racingkit/economy/PlayerData.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"

namespace racingkit {

using engine::Settings;

// Must stay above `kReset`, which takes it as an argument: statics in one file are initialised in
// order of definition.
PlayerData::State PlayerData::state;
namespace {
const engine::ClassStateReset kReset{"PlayerData", PlayerData::state};
}  // namespace

CurrencyRules& PlayerData::Rules() {
    static KitCurrencyRules kitRules;
    return state.rules ? *state.rules : kitRules;
}

void KitCurrencyRules::AddCurrency(int amount) {
    // Saturate instead of wrapping: a reward must never turn a large balance negative.
    long long sum = static_cast<long long>(PlayerData::currency) + amount;
    // Adding 1,000 to 2,147,483,000 gives 2,147,484,000 in the wide type, which is held to
    // 2,147,483,647.
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    PlayerData::currency = static_cast<int>(sum);
    SaveCurrency();
}

void KitCurrencyRules::DeductCurrency(int amount) {
    // Subtracting a negative amount would raise the balance.
    if (amount < 0) {
        engine::Log::Warning(engine::Format("Refused to deduct a negative amount ({0})", amount));
        return;
    }
    if (PlayerData::currency < amount) {
        engine::Log::Warning(engine::Format("Not enough currency: {0} needed, {1} held", amount, PlayerData::currency));
        return;
    }
    PlayerData::currency -= amount;
    SaveCurrency();
}

void KitCurrencyRules::SaveCurrency() { Settings::SetInt(PlayerData::kCurrencyKey, PlayerData::currency); }

void KitCurrencyRules::LoadCurrency() {
    // Testing for the key tells a player who has spent everything (stored 0) from a new one.
    if (Settings::HasKey(PlayerData::kCurrencyKey)) {
        PlayerData::currency = Settings::GetInt(PlayerData::kCurrencyKey, PlayerData::currency);
        return;
    }
    PlayerData::currency = PlayerData::startingCurrency;
    SaveCurrency();
}

void KitCurrencyRules::ClearData() {
    // Empties the whole settings store, not just the balance, so the starting balance has to be
    // written afterwards.
    Settings::DeleteAll();
    PlayerData::currency = PlayerData::startingCurrency;
    SaveCurrency();
    engine::Log::Info("Player data has been reset.");
}

void KitCurrencyRules::Unlock(const std::string& key) { Settings::SetInt(key, 1); }

}  // namespace racingkit
