#pragma once
// The garage: the menu where the player picks a vehicle and a track, buys them, customises
// the vehicle's colour and rims, and starts the race. Its play action stores the choice in
// the settings store (read back by the stage's DataLoader) and loads the scene after the menu
// in the build list, filling the loading bar from the load's progress.
//
// Start-up (when created): the currency store loads the balance, then the garage applies its
// stored settings (the last vehicle, applied customisations), then the unlocks: every item
// unlocked in the scene stores 1 under its name, then each item's `unlocked` is read back
// from its key. A game that redefines buying overrides Buy; the confirmation panel's buttons
// are open for it to point at other actions.
//
// Customisation previews: choosing a colour or rim shows it on the display at once; the
// choice is kept only by a purchase, and RevertPreviews puts every display back to what was
// applied.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "racingkit/menu/ConfirmPanel.h"
#include "racingkit/menu/GarageItems.h"

namespace racingkit {

enum class MenuState { Main = 0, VehicleSelect = 1, TrackSelect = 2, Customize = 3, Loading = 4 };
std::string_view EnumName(MenuState v);

class GarageMenu : public engine::Component {
public:
    // ---- lists ----
    std::vector<GarageVehicle> vehicles;
    std::vector<GarageTrack> tracks;
    int currentVehicleIndex = 0;
    int currentTrackIndex = 0;
    MenuState menuState = MenuState::VehicleSelect;

    // ---- customisation ----
    std::vector<engine::Color> colours{engine::Color::White, engine::Color::Red, engine::Color::Blue,
                                       engine::Color::Yellow, engine::Color::Black};
    int rimCount = 3;                ///< rim sets to choose from
    int customizationPrice = 500;
    int chosenColour = 0;            ///< previewed colour of the current vehicle
    int chosenRim = 0;               ///< previewed rim of the current vehicle

    // ---- screen ----
    engine::Ref<engine::SceneObject> vehicleSelectPanel;
    engine::Ref<engine::SceneObject> trackSelectPanel;
    engine::Ref<engine::SceneObject> customizePanel;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::Image> loadingBar;  ///< filled image
    engine::Ref<engine::Label> currencyText;
    engine::Ref<engine::Label> vehicleNameText;
    engine::Ref<engine::Label> vehiclePriceText;
    engine::Ref<engine::Label> trackNameText;
    engine::Ref<engine::Label> trackInfoText;
    engine::Ref<engine::Label> trackPriceText;
    engine::Ref<engine::Label> customizePriceText;
    engine::Ref<engine::Button> buyButton;   ///< shown while there is something to buy
    engine::Ref<engine::Button> playButton;  ///< interactable when vehicle and track are owned
    ConfirmPanel confirmPanel;
    engine::Ref<engine::AudioSource> buttonSound;

    // ---- actions (bound to the garage's buttons) ----
    void NextVehicle();
    void PreviousVehicle();
    void NextTrack();
    void PreviousTrack();
    /// Previews colour `index` (of `colours`) on the current vehicle.
    void SelectColour(int index);
    /// Previews rim set `index` on the current vehicle.
    void SelectRim(int index);
    void OpenVehicleSelect();
    void OpenTrackSelect();
    void OpenCustomize();
    /// Asks to buy what the state shows: the current vehicle, track, or the customisation.
    virtual void Buy();
    /// The accept action of a purchase: pays, unlocks or applies, then refreshes.
    void Purchase();
    /// Stores the choice and loads the stage (the scene after the menu) asynchronously.
    void Play();

    /// Puts every display back to its applied customisation.
    void RevertPreviews();
    void RevertAndRefresh();
    /// Shows the panels of the state and fills the texts.
    void Refresh();
    void PlayButtonSound();

    /// The stage's asynchronous load once Play started it (nullptr before).
    std::shared_ptr<const engine::AsyncOperation> StageLoad() const { return stageLoad_.value; }

    /// The price of what Buy would buy in the current state (0 in other states).
    int CurrentPrice() const;
    GarageVehicle* CurrentVehicle();
    GarageTrack* CurrentTrack();

    void OnCreate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("NextVehicle", &GarageMenu::NextVehicle);
        t.Add("PreviousVehicle", &GarageMenu::PreviousVehicle);
        t.Add("NextTrack", &GarageMenu::NextTrack);
        t.Add("PreviousTrack", &GarageMenu::PreviousTrack);
        t.Add("SelectColour", &GarageMenu::SelectColour);
        t.Add("SelectRim", &GarageMenu::SelectRim);
        t.Add("OpenVehicleSelect", &GarageMenu::OpenVehicleSelect);
        t.Add("OpenTrackSelect", &GarageMenu::OpenTrackSelect);
        t.Add("OpenCustomize", &GarageMenu::OpenCustomize);
        t.Add("Buy", &GarageMenu::Buy);
        t.Add("Play", &GarageMenu::Play);
    }

protected:
    /// The kit's stored settings: the last vehicle played ("PlayerVehicle") and the applied
    /// customisations.
    virtual void LoadStoredSettings();
    /// Stores 1 for every item unlocked in the scene, then reads every item's key.
    void LoadUnlocks();
    /// Applies the previewed colour and rim to the current vehicle and stores them.
    void ApplyCustomization();

private:
    /// Moves a list's choice `delta` places round the list.
    void StepChoice(int& index, int delta, int count);
    /// Track choice and customisation are for a vehicle one owns.
    void OpenWithOwnedVehicle(MenuState state);
    engine::Routine LoadStage(int buildIndex, MenuState returnState);
    engine::NotCopied<std::shared_ptr<engine::AsyncOperation>> stageLoad_;
    void ShowDisplays();
    bool Customized() const;
};

}  // namespace racingkit
