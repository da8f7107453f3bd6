#include "framework/economy/KeptSettings.h"

#include <limits>

#include "engine/prefs/Settings.h"

namespace ZEM {

using engine::Settings;

namespace {

/// A default no stored text can equal, so a read that answers it found no text.
constexpr std::string_view kNoText{"\x01\x02 not a text \x03", 16};

}  // namespace

KeptSettings KeptSettings::Take(std::span<const char* const> keys) {
    KeptSettings kept;
    for (const char* key : keys) {
        if (!Settings::HasKey(key)) continue;
        // The store answers a value of another type with the default, so two different
        // defaults tell an int apart; what is neither text nor int is a float.
        if (std::string text = Settings::GetString(key, kNoText); text != kNoText) {
            kept.values_.push_back({key, std::move(text)});
        } else if (const int low = Settings::GetInt(key, std::numeric_limits<int>::min());
                   low == Settings::GetInt(key, std::numeric_limits<int>::max())) {
            kept.values_.push_back({key, low});
        } else {
            kept.values_.push_back({key, Settings::GetFloat(key)});
        }
    }
    return kept;
}

void KeptSettings::Restore() const {
    for (const Entry& e : values_) {
        if (const int* i = std::get_if<int>(&e.value))
            Settings::SetInt(e.key, *i);
        else if (const float* f = std::get_if<float>(&e.value))
            Settings::SetFloat(e.key, *f);
        else
            Settings::SetString(e.key, std::get<std::string>(e.value));
    }
}

}  // namespace ZEM
