/*
 * Builds the garage's widgets in code and ties them to the menu in both directions. Widgets the
 * menu updates later are stored in its fields, while each action button carries the name of a menu
 * method, spelled as GarageMenu::DescribeMethods registers it, plus an index for colours and rims.
 * Creation order matters, because siblings made later lie over earlier ones: cards come before
 * their texts, and the loading and confirmation panels come last.
 */
#include "racingkit/menu/GarageMenuBuilder.h"

#include <tuple>

#include "engine/base/TextForm.h"
#include "racingkit/menu/GarageMenu.h"
#include "racingkit/ui/KitWidgets.h"

namespace racingkit {

using engine::SceneObject;
using engine::Vector2;
using namespace widgets;

namespace {

// The garage's grid in canvas units: the model stands in the middle of the screen, the
// arrows at its sides, an info card and a row of buttons along the foot (the row 130 units
// up, so the corners below it stay free for the screen's own buttons). Every row fits a
// 720-unit wide portrait screen as well as a 1280-unit wide one.
constexpr float kButtonRow = 130.0f;
// With kButtonSpread, a row of three has centres at -230, 0 and 230, so 30 units stay free between
// buttons and the row is 660 units wide.
constexpr Vector2 kButton{200.0f, 64.0f};
constexpr float kButtonSpread = 230.0f;
constexpr engine::Color kPriceColour{1.0f, 0.80f, 0.22f, 1.0f};
// Distance between swatch centres: 64-unit swatches keep 18 units between them.
constexpr float kColourStep = 82.0f;

/// A panel over the whole screen with a pair of round arrows at the sides.
SceneObject& ChooserPanel(SceneObject& root, const char* name, GarageMenu& menu, const char* previous,
                          const char* next) {
    SceneObject& panel = Box(root, name, Whole());
    // `side` is the horizontal anchor, 0 for the left edge and 1 for the right, and it also picks
    // the sign of the offset, so both arrows move 76 units inwards.
    for (auto [button, side, method] : {std::tuple{"Previous", 0.0f, previous}, std::tuple{"Next", 1.0f, next}}) {
        engine::Button& arrow = ActionButton(panel, button, At({side, 0.5f}, {side == 0.0f ? 76.0f : -76.0f, 20}, {96, 96}),
                                             side == 0.0f ? "<" : ">", menu, method, {}, kPanelColour);
        // Half of the arrow's 96 units, which turns the square into a circle.
        if (auto* face = arrow.GetComponent<engine::Image>()) face->SetCornerRadius(48.0f);
        if (auto* caption = arrow.Owner().Find("Caption"))
            if (auto* label = caption->GetComponent<engine::Label>()) label->SetFontSize(44);
    }
    return panel;
}

/// The card behind a panel's texts, `height` tall with its middle `y` above the foot.
void InfoCard(SceneObject& panel, float y, Vector2 size) { Card(panel, "InfoCard", At({0.5f, 0}, {0, y}, size), kPanelColour, 18.0f); }

}  // namespace

// Reads `colours` and `rimCount` once to create their buttons, so both must hold their final
// values before this call; later changes add or remove no button.
void GarageMenuBuilder::Build(SceneObject& root, GarageMenu& menu) {
    MakeScreenCanvas(root, 5);
    // Texts the menu fills start empty; GarageMenu::Refresh writes them.
    menu.currencyText = &Text(root, "Currency", At({0.5f, 1}, {0, -56}, {260, 44}), "", 30);
    menu.currencyText->SetColor(kPriceColour);
    menu.currencyText->SetBold(true);

    SceneObject& vehicles = ChooserPanel(root, "VehicleSelect", menu, "PreviousVehicle", "NextVehicle");
    menu.vehicleSelectPanel = &vehicles;
    // Spans 184 to 296 above the foot, which clears the tops of the buttons at 162.
    InfoCard(vehicles, 240, {560, 112});
    menu.vehicleNameText = &Text(vehicles, "Name", At({0.5f, 0}, {0, 262}, {540, 56}), "", 42);
    menu.vehicleNameText->SetBold(true);
    menu.vehiclePriceText = &Text(vehicles, "Price", At({0.5f, 0}, {0, 214}, {400, 36}), "", 28);
    menu.vehiclePriceText->SetColor(kPriceColour);
    // This row leaves its middle place empty for the shared buy button.
    ActionButton(vehicles, "Customize", At({0.5f, 0}, {-kButtonSpread, kButtonRow}, kButton), "PAINT", menu,
                 "OpenCustomize", {}, kQuietColour);
    ActionButton(vehicles, "Choose", At({0.5f, 0}, {kButtonSpread, kButtonRow}, kButton), "TRACKS", menu,
                 "OpenTrackSelect");

    SceneObject& tracks = ChooserPanel(root, "TrackSelect", menu, "PreviousTrack", "NextTrack");
    menu.trackSelectPanel = &tracks;
    InfoCard(tracks, 252, {640, 150});
    menu.trackNameText = &Text(tracks, "Name", At({0.5f, 0}, {0, 294}, {600, 52}), "", 40);
    menu.trackNameText->SetBold(true);
    menu.trackInfoText = &Text(tracks, "Info", At({0.5f, 0}, {0, 252}, {600, 34}), "", 24);
    menu.trackPriceText = &Text(tracks, "Price", At({0.5f, 0}, {0, 212}, {400, 34}), "", 28);
    menu.trackPriceText->SetColor(kPriceColour);
    ActionButton(tracks, "Back", At({0.5f, 0}, {-kButtonSpread, kButtonRow}, kButton), "BACK", menu,
                 "OpenVehicleSelect", {}, kQuietColour);
    // Kept in the menu, unlike the other buttons of this row, because its interactable state
    // depends on what the player owns.
    menu.playButton = &ActionButton(tracks, "Play", At({0.5f, 0}, {kButtonSpread, kButtonRow}, kButton), "RACE", menu,
                                    "Play", {}, engine::Color{0.22f, 0.72f, 0.34f, 1.0f});

    SceneObject& paint = Box(root, "Customize", Whole());
    menu.customizePanel = &paint;
    InfoCard(paint, 300, {680, 230});
    // Index of the row's middle, which centres the swatches: five colours give 2, so the offsets
    // run -164, -82, 0, 82, 164. Four would give 1.5 and offsets from -123 to 123. With no colours
    // the loop does not run and the value goes unused.
    const float colourRow = static_cast<float>(menu.colours.size() - 1) * 0.5f;
    for (size_t i = 0; i < menu.colours.size(); ++i) {
        engine::Button& swatch = ActionButton(paint, engine::Format("Colour {0}", static_cast<int>(i)),
                                              At({0.5f, 0}, {(static_cast<float>(i) - colourRow) * kColourStep, 300}, {64, 64}),
                                              "", menu, "SelectColour", static_cast<int>(i), menu.colours[i]);
        if (auto* face = swatch.GetComponent<engine::Image>()) face->SetCornerRadius(32.0f);
    }
    // Same centring for the rims: three sets stand at -130, 0 and 130. The method receives the
    // index from 0, while the caption counts from 1.
    const float rimRow = static_cast<float>(menu.rimCount - 1) * 0.5f;
    for (int i = 0; i < menu.rimCount; ++i)
        ActionButton(paint, engine::Format("Rim {0}", i), At({0.5f, 0}, {(i - rimRow) * 130.0f, 220}, {116, 56}),
                     engine::Format("RIM {0}", i + 1), menu, "SelectRim", i, kQuietColour);
    menu.customizePriceText = &Text(paint, "Price", At({0.5f, 0}, {0, 374}, {400, 36}), "", 28);
    menu.customizePriceText->SetColor(kPriceColour);
    ActionButton(paint, "Back", At({0.5f, 0}, {-kButtonSpread, kButtonRow}, kButton), "BACK", menu, "OpenVehicleSelect",
                 {}, kQuietColour);

    // A child of `root` and not of a panel, so hiding one panel for another does not hide it. Its
    // x of 0 is the gap between the outer buttons.
    menu.buyButton = &ActionButton(root, "Buy", At({0.5f, 0}, {0, kButtonRow}, kButton), "BUY", menu, "Buy");

    // The stage's load: a dark screen with the bar the load's progress fills.
    engine::Image& loading = Panel(root, "Loading", Whole(), engine::Color(0.03f, 0.04f, 0.08f, 0.96f));
    loading.SetBottomShade(0.4f);
    menu.loadingPanel = &loading.Owner();
    Text(loading.Owner(), "Title", At({0.5f, 0.5f}, {0, 60}, {600, 80}), "LOADING", 56).SetBold(true);
    Card(loading.Owner(), "BarBack", At({0.5f, 0.5f}, {0, -30}, {600, 26}), engine::Color(0.16f, 0.19f, 0.26f, 1.0f), 13.0f);
    // Has the same rectangle as BarBack and is made after it, so the unfilled part shows the dark
    // track beneath.
    engine::Image& bar = Card(loading.Owner(), "Bar", At({0.5f, 0.5f}, {0, -30}, {600, 26}), kButtonColour, 13.0f);
    bar.SetBottomShade(kButtonShade);
    // The fill amount has an effect only on a filled image: at 0.5 the bar covers 300 of its 600
    // units.
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.0f);
    menu.loadingBar = &bar;

    // Made last so that it covers every other panel; its partly transparent colour dims the garage
    // behind the question.
    engine::Image& confirm = Panel(root, "ConfirmPanel", Whole(), engine::Color(0.02f, 0.03f, 0.06f, 0.62f));
    SceneObject& box = Card(confirm.Owner(), "Box", At({0.5f, 0.5f}, {}, {620, 340}), kPanelColour, 20.0f).Owner();
    menu.confirmPanel.panel = &confirm.Owner();
    menu.confirmPanel.titleText = &Text(box, "Title", At({0.5f, 1}, {0, -48}, {560, 56}), "", 36);
    menu.confirmPanel.titleText->SetBold(true);
    menu.confirmPanel.messageText = &Text(box, "Message", At({0.5f, 0.5f}, {0, 16}, {560, 120}), "", 28);
    // Their listeners are set per question.
    menu.confirmPanel.acceptButton = &CaptionButton(box, "Accept", At({0.5f, 0}, {-140, 56}, {220, 64}), "OK");
    menu.confirmPanel.cancelButton =
        &CaptionButton(box, "Cancel", At({0.5f, 0}, {140, 56}, {220, 64}), "CANCEL", kQuietColour);
    // Hidden until there is a question to ask. The other panels need no such call, as Refresh
    // shows those of the current state.
    confirm.Owner().SetActive(false);
}

}  // namespace racingkit
