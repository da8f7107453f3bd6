/*
 * Drives the garage screen: choosing a vehicle and a track, previewing paint, buying, and handing
 * over to the stage. Handlers change the indices, `menuState` or the previewed paint, and Refresh
 * then redraws the screen from that state. A vehicle's `colour` and `rim` are what it owns, while
 * `chosenColour` and `chosenRim` are a preview that RevertPreviews resets to the owned pair.
 * Purchases are confirmed through the question panel and paid through PlayerData. Play writes the
 * race choices to the settings store before it starts loading the next scene.
 */
#include "racingkit/menu/GarageMenu.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Settings.h"
#include "racingkit/economy/PlayerData.h"

namespace racingkit {

using engine::Log;
using engine::Settings;

// There is no default case, so a compiler that checks switches can point out a state added later.
// A value outside the enumeration gives an empty name.
std::string_view EnumName(MenuState v) {
    switch (v) {
        case MenuState::Main:
            return "Main";
        case MenuState::VehicleSelect:
            return "VehicleSelect";
        case MenuState::TrackSelect:
            return "TrackSelect";
        case MenuState::Customize:
            return "Customize";
        case MenuState::Loading:
            return "Loading";
    }
    return {};
}

namespace {

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

/// Steps `index` by `delta` round a list of `count`.
int Cycle(int index, int delta, int count) { return count > 0 ? ((index + delta) % count + count) % count : 0; }

template <class Item>
void StoreAndReadUnlocks(std::vector<Item>& items) {
    // Items the designer unlocked are stored first, because the second pass overwrites every flag
    // from the store.
    for (const Item& item : items)
        if (item.unlocked) PlayerData::Unlock(item.name);
    // An item without a stored value stays locked. Items with the same name share one key and
    // therefore one unlock.
    for (Item& item : items) item.unlocked = Settings::GetInt(item.name, 0) == 1;
}

}  // namespace

// ---- start-up ----

void GarageMenu::OnCreate() {
    // The order matters: Refresh prints the balance and the unlocks, and RevertPreviews paints the
    // stored colours and rims, so all of them are loaded before those two calls.
    PlayerData::LoadCurrency();
    LoadStoredSettings();
    LoadUnlocks();
    RevertPreviews();
    Refresh();
}

void GarageMenu::LoadStoredSettings() {
    const std::string last = Settings::GetString("PlayerVehicle");
    for (size_t i = 0; i < vehicles.size(); ++i) {
        GarageVehicle& v = vehicles[i];
        // Without a match the index set in the scene stays. If several vehicles share the resource
        // name, the last one wins.
        if (!last.empty() && v.resourceName == last) currentVehicleIndex = static_cast<int>(i);
        const std::string colourKey = VehiclePaint::ColourKey(v.resourceName);
        if (Settings::HasKey(colourKey)) {
            const auto stored = VehiclePaint::FromHex(Settings::GetString(colourKey));
            // An unreadable colour, or one no longer offered, counts as not found and leaves the
            // vehicle's preset colour in place.
            const auto it = stored ? std::find(colours.begin(), colours.end(), *stored) : colours.end();
            if (it != colours.end()) v.colour = static_cast<int>(it - colours.begin());
        }
        // A stored rim may exceed the present range: with 4 rim sets, 7 becomes 3. The inner
        // maximum keeps the upper bound at 0 when there are no rim sets.
        v.rim = std::clamp(Settings::GetInt(VehiclePaint::RimKey(v.resourceName), v.rim), 0, std::max(0, rimCount - 1));
    }
    // The size is cast before subtracting, so an empty list gives -1, raised to 0, instead of
    // wrapping round. Index 0 is then still out of range, and CurrentVehicle returns null.
    currentVehicleIndex = std::clamp(currentVehicleIndex, 0, std::max(0, static_cast<int>(vehicles.size()) - 1));
    currentTrackIndex = std::clamp(currentTrackIndex, 0, std::max(0, static_cast<int>(tracks.size()) - 1));
}

void GarageMenu::LoadUnlocks() {
    StoreAndReadUnlocks(vehicles);
    StoreAndReadUnlocks(tracks);
}

// ---- choosing ----

GarageVehicle* GarageMenu::CurrentVehicle() {
    // The pointer leads into the vector, so it must not be kept across a change of the list's
    // size.
    if (currentVehicleIndex < 0 || currentVehicleIndex >= static_cast<int>(vehicles.size())) return nullptr;
    return &vehicles[static_cast<size_t>(currentVehicleIndex)];
}

GarageTrack* GarageMenu::CurrentTrack() {
    if (currentTrackIndex < 0 || currentTrackIndex >= static_cast<int>(tracks.size())) return nullptr;
    return &tracks[static_cast<size_t>(currentTrackIndex)];
}

void GarageMenu::NextVehicle() { StepChoice(currentVehicleIndex, 1, static_cast<int>(vehicles.size())); }
void GarageMenu::PreviousVehicle() { StepChoice(currentVehicleIndex, -1, static_cast<int>(vehicles.size())); }
void GarageMenu::NextTrack() { StepChoice(currentTrackIndex, 1, static_cast<int>(tracks.size())); }
void GarageMenu::PreviousTrack() { StepChoice(currentTrackIndex, -1, static_cast<int>(tracks.size())); }

// `index` refers to one of the two current-choice members, so the step is written straight into
// the menu's state.
void GarageMenu::StepChoice(int& index, int delta, int count) {
    PlayButtonSound();
    // Stepping back from 0 in a list of 3 gives -1, then (-1 + 3) % 3 = 2, the last item. An empty
    // list gives 0.
    index = Cycle(index, delta, count);
    // Another vehicle on show: the previews of the last one go.
    RevertAndRefresh();
}

void GarageMenu::SelectColour(int index) {
    PlayButtonSound();
    if (index < 0 || index >= static_cast<int>(colours.size())) {
        Log::Warning(engine::Format("No colour {0} in the garage", index));
        return;
    }
    // Only the preview changes here; the vehicle's own `colour` stays until ApplyCustomization.
    // The current rim goes along because Apply sets both together.
    chosenColour = index;
    if (GarageVehicle* v = CurrentVehicle(); v && v->paint) v->paint->Apply(colours[static_cast<size_t>(index)], chosenRim);
    Refresh();
}

void GarageMenu::SelectRim(int index) {
    PlayButtonSound();
    if (index < 0 || index >= rimCount) {
        Log::Warning(engine::Format("No rim set {0} in the garage", index));
        return;
    }
    chosenRim = index;
    // With no colours the rim is still remembered but not painted. The colour index is clamped
    // because it may come from scene data that was not range-checked.
    if (GarageVehicle* v = CurrentVehicle(); v && v->paint && !colours.empty())
        v->paint->Apply(colours[static_cast<size_t>(std::clamp(chosenColour, 0, static_cast<int>(colours.size()) - 1))], index);
    Refresh();
}

void GarageMenu::OpenVehicleSelect() {
    PlayButtonSound();
    menuState = MenuState::VehicleSelect;
    RevertAndRefresh();
}

void GarageMenu::OpenTrackSelect() { OpenWithOwnedVehicle(MenuState::TrackSelect); }
void GarageMenu::OpenCustomize() { OpenWithOwnedVehicle(MenuState::Customize); }

void GarageMenu::OpenWithOwnedVehicle(MenuState state) {
    PlayButtonSound();
    const GarageVehicle* v = CurrentVehicle();
    // A refusal leaves `menuState` and the previews as they were.
    if (!v || !v->unlocked) {
        Log::Warning(engine::Format("{0} needs a vehicle one owns", state));
        return;
    }
    menuState = state;
    RevertAndRefresh();
}

// ---- buying ----

bool GarageMenu::Customized() const {
    if (currentVehicleIndex < 0 || currentVehicleIndex >= static_cast<int>(vehicles.size())) return false;
    const GarageVehicle& v = vehicles[static_cast<size_t>(currentVehicleIndex)];
    // With colour 2 owned, previewing 5 makes this true, and going back to 2 makes it false again,
    // provided the rim is unchanged.
    return chosenColour != v.colour || chosenRim != v.rim;
}

// The price depends on `menuState`, so it has to be read before a purchase moves to another state.
// States that sell nothing, and empty lists, give 0.
int GarageMenu::CurrentPrice() const {
    switch (menuState) {
        case MenuState::VehicleSelect:
            return currentVehicleIndex >= 0 && currentVehicleIndex < static_cast<int>(vehicles.size())
                       ? vehicles[static_cast<size_t>(currentVehicleIndex)].price
                       : 0;
        case MenuState::TrackSelect:
            return currentTrackIndex >= 0 && currentTrackIndex < static_cast<int>(tracks.size())
                       ? tracks[static_cast<size_t>(currentTrackIndex)].price
                       : 0;
        case MenuState::Customize:
            return customizationPrice;
        case MenuState::Main:
        case MenuState::Loading:
            break;
    }
    return 0;
}

void GarageMenu::Buy() {
    PlayButtonSound();
    // Only what is for sale: paying again for an owned item would take the money for nothing.
    const bool forSale = (menuState == MenuState::VehicleSelect && CurrentVehicle() && !CurrentVehicle()->unlocked) ||
                         (menuState == MenuState::TrackSelect && CurrentTrack() && !CurrentTrack()->unlocked) ||
                         (menuState == MenuState::Customize && Customized());
    if (!forSale) {
        Log::Warning(engine::Format("Nothing to buy in {0}", menuState));
        return;
    }
    // Having exactly the price is enough. This check picks the message; Purchase repeats the check
    // when the player accepts.
    if (PlayerData::currency < CurrentPrice()) {
        confirmPanel.SetAccept([this] { RevertAndRefresh(); });
        // This question has a single button. The next SetCancel shows the other one again.
        confirmPanel.ShowCancel(false);
        confirmPanel.Show("NOT ENOUGH CURRENCY", "You do not have enough currency to make this purchase!");
        return;
    }
    confirmPanel.SetAccept([this] { Purchase(); });
    confirmPanel.SetCancel([this] { RevertAndRefresh(); });
    confirmPanel.Show("CONFIRM ACTION", "Do you really want to make this purchase?");
}

void GarageMenu::Purchase() {
    const int price = CurrentPrice();
    // The balance may have changed while the question was open. DeductCurrency returns nothing, so
    // its refusal would go unnoticed here and the item would be unlocked unpaid.
    if (PlayerData::currency < price) {
        Log::Warning(engine::Format("Purchase refused: {0} needed, {1} held", price, PlayerData::currency));
        RevertAndRefresh();
        return;
    }
    switch (menuState) {
        case MenuState::VehicleSelect:
            // Ownership is tested again, so accepting cannot charge for an item already owned.
            if (GarageVehicle* v = CurrentVehicle(); v && !v->unlocked) {
                PlayerData::DeductCurrency(price);
                v->unlocked = true;
                PlayerData::Unlock(v->name);
            }
            break;
        case MenuState::TrackSelect:
            if (GarageTrack* t = CurrentTrack(); t && !t->unlocked) {
                PlayerData::DeductCurrency(price);
                t->unlocked = true;
                PlayerData::Unlock(t->name);
            }
            break;
        case MenuState::Customize:
            PlayerData::DeductCurrency(price);
            // The preview must become the owned paint before RevertPreviews runs below, or the old
            // paint would come back.
            ApplyCustomization();
            menuState = MenuState::VehicleSelect;
            break;
        case MenuState::Main:
        case MenuState::Loading:
            break;
    }
    Refresh();
    // After a customisation this repaints with what was just bought; after a vehicle or track
    // purchase it drops any unbought preview. The second Refresh then draws the settled state.
    RevertPreviews();
    Refresh();
}

void GarageMenu::ApplyCustomization() {
    GarageVehicle* v = CurrentVehicle();
    if (!v || colours.empty()) return;
    v->colour = std::clamp(chosenColour, 0, static_cast<int>(colours.size()) - 1);
    // SelectRim has already limited the rim to the offered range, or it was copied from the
    // vehicle.
    v->rim = chosenRim;
    VehiclePaint::Store(v->resourceName, colours[static_cast<size_t>(v->colour)], v->rim);
}

void GarageMenu::RevertPreviews() {
    // Every vehicle is repainted, not just the current one, because the index may already have
    // moved on from the vehicle that was being previewed.
    for (GarageVehicle& v : vehicles) {
        if (v.paint && !colours.empty())
            v.paint->Apply(colours[static_cast<size_t>(std::clamp(v.colour, 0, static_cast<int>(colours.size()) - 1))],
                           v.rim);
    }
    // The preview now equals the owned pair, so Customized returns false until another colour or
    // rim is picked.
    if (const GarageVehicle* v = CurrentVehicle()) {
        chosenColour = v->colour;
        chosenRim = v->rim;
    }
}

void GarageMenu::RevertAndRefresh() {
    RevertPreviews();
    Refresh();
}

// ---- playing ----

void GarageMenu::Play() {
    PlayButtonSound();
    const GarageVehicle* v = CurrentVehicle();
    const GarageTrack* t = CurrentTrack();
    if (!v || !t || !v->unlocked || !t->unlocked) {
        Log::Warning("Choose a vehicle and a track you own before playing");
        return;
    }
    // The stage is the scene right after the menu. With the menu at index 0, a list of two scenes
    // gives stage 1, while a list of one is refused.
    const int stage = engine::SceneManager::ActiveSceneIndex() + 1;
    if (stage >= engine::SceneManager::SceneCountInBuildList()) {
        Log::Error("No stage scene after the menu in the build list", Owner().Name());
        return;
    }
    // Kept so that a failed load can return the player to the panel they came from.
    const MenuState returnState = menuState;
    menuState = MenuState::Loading;
    Refresh();
    // LoadStoredSettings reads this name back to choose the same vehicle the next time the menu is
    // created.
    Settings::SetString("PlayerVehicle", v->resourceName);
    Settings::SetString("RaceType", std::string(EnumName(t->raceType)));
    Settings::SetString("AiDifficulty", std::string(EnumName(t->aiDifficulty)));
    Settings::SetInt("Opponents", t->aiCount);
    Settings::SetInt("Laps", t->laps);
    StartRoutine(LoadStage(stage, returnState));
}

// The parameters are taken by value, so the routine has its own copies after Play has returned.
engine::Routine GarageMenu::LoadStage(int buildIndex, MenuState returnState) {
    auto load = engine::SceneManager::LoadSceneAsync(buildIndex);
    stageLoad_.value = load;
    if (!load) {
        Log::Error(engine::Format("The stage scene {0} could not be loaded", buildIndex), Owner().Name());
        menuState = returnState;
        Refresh();
        co_return;
    }
    // This routine ends with the menu when the stage replaces it.
    while (!load->IsDone()) {
        if (loadingBar) loadingBar->SetFillAmount(load->Progress());
        // Waiting a frame between checks lets the game keep running while the bar fills.
        co_await engine::WaitFrame{};
    }
    if (loadingBar) loadingBar->SetFillAmount(1.0f);
}

// ---- drawing ----

void GarageMenu::PlayButtonSound() {
    // A sound source that is switched off, or sits on an inactive object, is left alone.
    if (buttonSound && buttonSound->IsActiveAndEnabled()) buttonSound->Play();
}

void GarageMenu::ShowDisplays() {
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i].display) vehicles[i].display->SetActive(static_cast<int>(i) == currentVehicleIndex);
}

// Can be called at any time, since it works everything out from the current state. In the Main
// state all four panels are hidden, and widgets the scene leaves unset are skipped.
void GarageMenu::Refresh() {
    Show(vehicleSelectPanel, menuState == MenuState::VehicleSelect);
    Show(trackSelectPanel, menuState == MenuState::TrackSelect);
    Show(customizePanel, menuState == MenuState::Customize);
    Show(loadingPanel, menuState == MenuState::Loading);
    // Play refreshes before it starts the routine, so the bar begins empty and LoadStage fills it
    // from there.
    if (menuState == MenuState::Loading && loadingBar) loadingBar->SetFillAmount(0.0f);
    ShowDisplays();

    SetText(currencyText, engine::FormatThousands(PlayerData::currency));
    const GarageVehicle* v = CurrentVehicle();
    const GarageTrack* t = CurrentTrack();
    SetText(vehicleNameText, v ? v->name : "");
    SetText(vehiclePriceText, !v ? "" : (v->unlocked ? "OWNED" : engine::FormatThousands(v->price)));
    SetText(trackNameText, t ? t->name : "");
    SetText(trackPriceText, !t ? "" : (t->unlocked ? "OWNED" : engine::FormatThousands(t->price)));
    SetText(trackInfoText, !t ? ""
                              : engine::Format("{0} · {1} · {2} laps · {3} opponents", t->raceType, t->aiDifficulty,
                                               t->laps, t->aiCount));
    SetText(customizePriceText, engine::FormatThousands(customizationPrice));

    // These conditions match the `forSale` test in Buy and must change together with it, or the
    // button would offer something Buy refuses. Main and Loading keep it hidden.
    bool buyShown = false;
    if (menuState == MenuState::VehicleSelect) buyShown = v && !v->unlocked;
    if (menuState == MenuState::TrackSelect) buyShown = t && !t->unlocked;
    if (menuState == MenuState::Customize) buyShown = Customized();
    if (buyButton) buyButton->Owner().SetActive(buyShown);
    // The same ownership test as in Play, so the button is greyed out whenever Play would refuse
    // the choice.
    if (playButton) playButton->SetInteractable(v && t && v->unlocked && t->unlocked);
}

}  // namespace racingkit
