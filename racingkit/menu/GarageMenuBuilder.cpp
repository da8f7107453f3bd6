#include "racingkit/menu/GarageMenuBuilder.h"

#include "engine/base/TextForm.h"
#include "racingkit/menu/GarageMenu.h"
#include "racingkit/ui/KitWidgets.h"

namespace racingkit {

using engine::SceneObject;
using namespace widgets;

namespace {

/// A panel across the lower half with the item's name and price and a pair of arrows.
SceneObject& ChooserPanel(SceneObject& root, const char* name, GarageMenu& menu, const char* previous,
                          const char* next) {
    SceneObject& panel = Box(root, name, Whole());
    ActionButton(panel, "Previous", At({0, 0.5f}, {80, 0}, {100, 100}), "<", menu, previous, {}, kQuietColour);
    ActionButton(panel, "Next", At({1, 0.5f}, {-80, 0}, {100, 100}), ">", menu, next, {}, kQuietColour);
    return panel;
}

}  // namespace

void GarageMenuBuilder::Build(SceneObject& root, GarageMenu& menu) {
    MakeScreenCanvas(root, 5);
    menu.currencyText = &Text(root, "Currency", At({1, 1}, {-150, -40}, {260, 50}), "", 34);

    SceneObject& vehicles = ChooserPanel(root, "VehicleSelect", menu, "PreviousVehicle", "NextVehicle");
    menu.vehicleSelectPanel = &vehicles;
    menu.vehicleNameText = &Text(vehicles, "Name", At({0.5f, 0}, {0, 210}, {600, 60}), "", 44);
    menu.vehiclePriceText = &Text(vehicles, "Price", At({0.5f, 0}, {0, 160}, {400, 40}), "", 30);
    ActionButton(vehicles, "Customize", At({0.5f, 0}, {-230, 60}, {200, 64}), "PAINT", menu, "OpenCustomize", {},
                 kQuietColour);
    ActionButton(vehicles, "Choose", At({0.5f, 0}, {230, 60}, {200, 64}), "TRACKS", menu, "OpenTrackSelect");

    SceneObject& tracks = ChooserPanel(root, "TrackSelect", menu, "PreviousTrack", "NextTrack");
    menu.trackSelectPanel = &tracks;
    menu.trackNameText = &Text(tracks, "Name", At({0.5f, 0}, {0, 250}, {600, 60}), "", 44);
    menu.trackInfoText = &Text(tracks, "Info", At({0.5f, 0}, {0, 200}, {800, 40}), "", 26);
    menu.trackPriceText = &Text(tracks, "Price", At({0.5f, 0}, {0, 160}, {400, 40}), "", 30);
    ActionButton(tracks, "Back", At({0.5f, 0}, {-230, 60}, {200, 64}), "BACK", menu, "OpenVehicleSelect", {},
                 kQuietColour);
    menu.playButton = &ActionButton(tracks, "Play", At({0.5f, 0}, {230, 60}, {200, 64}), "RACE", menu, "Play");

    SceneObject& paint = Box(root, "Customize", Whole());
    menu.customizePanel = &paint;
    const float colourRow = static_cast<float>(menu.colours.size() - 1) * 0.5f;
    for (size_t i = 0; i < menu.colours.size(); ++i)
        ActionButton(paint, engine::Format("Colour {0}", static_cast<int>(i)),
                     At({0.5f, 0}, {(static_cast<float>(i) - colourRow) * 90.0f, 250}, {70, 70}), "", menu,
                     "SelectColour", static_cast<int>(i), menu.colours[i]);
    const float rimRow = static_cast<float>(menu.rimCount - 1) * 0.5f;
    for (int i = 0; i < menu.rimCount; ++i)
        ActionButton(paint, engine::Format("Rim {0}", i), At({0.5f, 0}, {(i - rimRow) * 130.0f, 160}, {110, 64}),
                     engine::Format("RIM {0}", i + 1), menu, "SelectRim", i, kQuietColour);
    menu.customizePriceText = &Text(paint, "Price", At({0.5f, 0}, {0, 320}, {400, 40}), "", 30);
    ActionButton(paint, "Back", At({0.5f, 0}, {-230, 60}, {200, 64}), "BACK", menu, "OpenVehicleSelect", {},
                 kQuietColour);

    menu.buyButton = &ActionButton(root, "Buy", At({0.5f, 0}, {0, 60}, {200, 64}), "BUY", menu, "Buy");

    engine::Image& loading = Panel(root, "Loading", Whole(), engine::Color(0, 0, 0, 0.9f));
    menu.loadingPanel = &loading.Owner();
    Text(loading.Owner(), "Title", At({0.5f, 0.5f}, {0, 60}, {600, 80}), "LOADING", 56);
    Panel(loading.Owner(), "BarBack", At({0.5f, 0.5f}, {0, -40}, {640, 28}), kQuietColour);
    engine::Image& bar = Panel(loading.Owner(), "Bar", At({0.5f, 0.5f}, {0, -40}, {640, 28}), kButtonColour);
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.0f);
    menu.loadingBar = &bar;

    engine::Image& confirm = Panel(root, "ConfirmPanel", Whole(), engine::Color(0, 0, 0, 0.6f));
    SceneObject& box = Panel(confirm.Owner(), "Box", At({0.5f, 0.5f}, {}, {640, 340}), kPanelColour).Owner();
    menu.confirmPanel.panel = &confirm.Owner();
    menu.confirmPanel.titleText = &Text(box, "Title", At({0.5f, 1}, {0, -45}, {580, 56}), "", 38);
    menu.confirmPanel.messageText = &Text(box, "Message", At({0.5f, 0.5f}, {0, 20}, {580, 120}), "", 28);
    // Their listeners are set per question.
    menu.confirmPanel.acceptButton = &CaptionButton(box, "Accept", At({0.5f, 0}, {-140, 55}, {220, 64}), "OK");
    menu.confirmPanel.cancelButton =
        &CaptionButton(box, "Cancel", At({0.5f, 0}, {140, 55}, {220, 64}), "CANCEL", kQuietColour);
    confirm.Owner().SetActive(false);
}

}  // namespace racingkit
