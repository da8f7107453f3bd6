#include "framework/economy/PowerPanel.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/Toast.h"

namespace ZEM {

using engine::Log;
using engine::Settings;

PowerPanel::State PowerPanel::state;

namespace {

const engine::ClassStateReset kReset{"PowerPanel", PowerPanel::state};

/// The component at `path` below `panel`; logs a missing one.
template <class T>
T* Part(engine::SceneObject& panel, std::string_view path) {
    engine::SceneObject* o = panel.Find(path);
    T* part = o ? o->GetComponent<T>() : nullptr;
    if (!part) Log::Error("PowerPanel: nothing to use at " + std::string(path), panel.Name());
    return part;
}

void Wire(engine::SceneObject& panel, std::string_view path, engine::Component& owner, std::function<void()> f) {
    if (auto* button = Part<engine::Button>(panel, path)) button->onClick.AddListener(owner, std::move(f));
}

void Native() {
    if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance()) ads->ShowNative(AdFrame::NativeType::Other, false);
}

}  // namespace

int PowerPanel::StoredPower(int ceiling) {
    const int value = Settings::GetInt(Player_Power, 0);
    if (value >= 0 && value <= kPowerLimit) return value;
    const int sound = value < 0 ? 0 : ceiling;
    Log::Warning(engine::Format("PowerPanel: the stored stamina {0} is out of range and reads {1}", value, sound));
    return sound;
}

std::optional<int64_t> PowerPanel::StoredNextPowerUp(int64_t now) {
    if (!Settings::HasKey(kNextPowerUpKey)) return std::nullopt;
    const std::string text = Settings::GetString(kNextPowerUpKey);
    const std::optional<int64_t> due = engine::text::TryParseInt64(text);
    if (due && *due >= 0 && *due <= now + kPowerUpSeconds) return due;
    Log::Warning("PowerPanel: the stored nextPowerUp \"" + text + "\" is not a due time; a new interval starts");
    return std::nullopt;
}

void PowerPanel::StorePower(int value) {
    Settings::SetInt(Player_Power, value);
    Settings::Save();
}

bool PowerPanel::usePower() {
    const int current = StoredPower();
    if (current <= 0) {
        Toast::ShowToast("体力不足", ToastLength::LENGTH_LONG);
        return false;
    }
    StorePower(current - 1);
    return true;
}

void PowerPanel::OnStart() {
    // 1-2: the children and the buttons.
    engine::SceneObject& panel = Owner();
    powerTag = panel.Find("PowerTag");
    powerAdd = panel.Find("PowerAdd");
    power = Part<engine::Label>(panel, "PowerTag/power");
    if (auto* amount = Part<engine::Label>(panel, "PowerAdd/addNum")) amount->SetText("+" + engine::ToText(addNum));
    Wire(panel, "PowerAdd/BtnYes", *this, [this] { Offer(); });
    Wire(panel, "PowerAdd/BtnNo", *this, [this] { Decline(); });
    Wire(panel, "PowerTag/add", *this, [this] { Open(); });

    // 3: a new player, or a stored value put back within its range.
    RepairPower();

    // 4: a point that fell due while the game was away, and the next due time.
    const int64_t now = engine::Clock::UnixSeconds();
    if (std::optional<int64_t> due = StoredNextPowerUp(now)) {
        nextPowerUp = *due;
        if (now >= nextPowerUp) {
            Tick();
            SetNextPowerUp(now);
        }
    } else {
        SetNextPowerUp(now);
    }

    // 5: the read-out, the checks, the pop-up closed.
    ShowPower();
    CallLater("ComputePower", 1.0f);
    if (powerAdd) powerAdd->SetActive(false);
}

void PowerPanel::ComputePower() {
    // The stamina vanishes with the whole store (a new game): it starts over as at start-up.
    RepairPower();
    ShowPower();
    CallLater("ComputePower", 1.0f);  // first, so the chain goes on whatever follows

    // A due time that is missing or unsound starts a new interval and gives nothing.
    const int64_t now = engine::Clock::UnixSeconds();
    std::optional<int64_t> due = StoredNextPowerUp(now);
    if (!due) {
        SetNextPowerUp(now);
        return;
    }
    nextPowerUp = *due;
    if (now < nextPowerUp) return;
    Tick();
    SetNextPowerUp(now);
}

void PowerPanel::RepairPower() {
    if (!Settings::HasKey(Player_Power)) {
        StorePower(DefaultPower);
    } else if (const int sound = StoredPower(powerMax); sound != Settings::GetInt(Player_Power, 0)) {
        StorePower(sound);
    }
}

void PowerPanel::Tick() {
    const int current = StoredPower(powerMax);
    StorePower(current >= powerMax ? powerMax : current + 1);
}

void PowerPanel::SetNextPowerUp(int64_t now) {
    nextPowerUp = now + kPowerUpSeconds;
    Settings::SetString(kNextPowerUpKey, engine::ToText(static_cast<long long>(nextPowerUp)));
    Settings::Save();
}

void PowerPanel::ShowPower() {
    if (power) power->SetText(engine::ToText(StoredPower(powerMax)));
}

void PowerPanel::Open() {
    Native();
    if (powerAdd) powerAdd->SetActive(true);
}

void PowerPanel::Decline() {
    Native();
    if (powerAdd) powerAdd->SetActive(false);
}

void PowerPanel::Offer() {
    // The adapter may pay out later, even after this panel is gone: the reward needs no panel.
    const int add = addNum;
    const int ceiling = powerMax;
    if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance()) ads->ShowReward([add, ceiling] { Rewarded(add, ceiling); });
}

void PowerPanel::Rewarded(int add, int ceiling) {
    const int64_t sum = static_cast<int64_t>(StoredPower(ceiling)) + add;
    StorePower(static_cast<int>(std::clamp<int64_t>(sum, 0, kPowerLimit)));
    Toast::MakeToast(ToastObj("添加" + engine::ToText(add) + "点体力", ToastPos::CENTER, ToastLength::LENGTH_LONG));
    Toast::MakeToast(
        ToastObj(engine::Format("激励成功，添加{0}点体力", add), ToastPos::BOTTOM, ToastLength::LENGTH_SHORT));
}

}  // namespace ZEM
