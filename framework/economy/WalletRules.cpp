/*
 * Keeps the gold balance in two copies, the static PlayerData::currency and the value stored under
 * kCurrencyKey. Credits, debits and the reset all end in SaveCurrency, which writes the memory
 * copy to the settings and then to the display. Loading goes the other way and falls back to the
 * reset when the key is absent.
 */
#include "framework/economy/WalletRules.h"

#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/GameBehaviorMgr.h"
#include "framework/economy/KeptSettings.h"
#include "framework/economy/ResourceWnd.h"
#include "racingkit/economy/PlayerData.h"

namespace ZEM {

using engine::Settings;
using racingkit::PlayerData;

namespace {

// Callers do the sum in long long, so 2147483647 + 1 arrives here intact as 2147483648 and is
// returned as 2147483647.
int Saturated(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void WalletRules::Install() { PlayerData::SetRules(std::make_shared<WalletRules>()); }

void WalletRules::AddCurrency(int amount) {
    const int stored = Settings::HasKey(PlayerData::kCurrencyKey)
                           ? Settings::GetInt(PlayerData::kCurrencyKey, PlayerData::currency)
                           : PlayerData::currency;
    PlayerData::currency = Saturated(static_cast<long long>(stored) + amount);
    SaveCurrency();
}

void WalletRules::DeductCurrency(int amount) {
    // A balance of 5 refuses an amount of 8, but the save below still runs, so settings and
    // display follow the memory balance either way.
    if (PlayerData::currency >= amount && PlayerData::currency >= 1)
        PlayerData::currency = Saturated(static_cast<long long>(PlayerData::currency) - amount);
    SaveCurrency();
}

void WalletRules::SaveCurrency() {
    Settings::SetInt(PlayerData::kCurrencyKey, PlayerData::currency);
    Settings::Save();
    if (ResourceWnd* display = ResourceWnd::instance.Get()) display->SetGoldNum(PlayerData::currency);
}

void WalletRules::LoadCurrency() {
    if (Settings::HasKey(PlayerData::kCurrencyKey)) {
        PlayerData::currency = Settings::GetInt(PlayerData::kCurrencyKey, PlayerData::currency);
        return;
    }
    ClearData();
}

void WalletRules::ClearData() {
    // The telemetry keys outlive the reset: a new user id would report the same player as a
    // new active user, and the play time counted so far would be lost.
    const KeptSettings telemetry = KeptSettings::Take(GameBehaviorMgr::kSettingsKeys);
    // This also erases the flags written by Unlock. The kept keys must be taken before it and
    // restored after it.
    Settings::DeleteAll();
    telemetry.Restore();
    PlayerData::currency = PlayerData::startingCurrency;
    SaveCurrency();
    engine::Log::Info("Player data has been reset.");
}

void WalletRules::Unlock(const std::string& key) {
    Settings::SetInt(key, 1);
    Settings::Save();
}

}  // namespace ZEM
