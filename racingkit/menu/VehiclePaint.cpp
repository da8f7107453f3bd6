/*
 * Shows a vehicle's colour and rims and converts them to and from their stored form. Store writes
 * the colour as hex text and the rim as an integer under two keys made from the resource name;
 * ApplyStored reads them back and passes them to Apply, with the present look standing in for
 * whatever is missing.
 */
#include "racingkit/menu/VehiclePaint.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/prefs/Settings.h"
#include "engine/render/Material.h"

namespace racingkit {

using engine::Color;
using engine::Settings;

namespace {

int Byte(float channel) {
    // Clamped first, so that a channel outside 0 to 1 still fits two hex digits.
    const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<int>(std::lround(c * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void VehiclePaint::Apply(Color colour, int rim) {
    if (engine::Renderer* r = body.Get())
        if (engine::Material* m = r->GetMaterial()) m->SetColor(engine::Material::kColor, colour);
    rim_ = rim;
    for (size_t i = 0; i < rims.size(); ++i) {
        // With three styles and twelve entries, rim 1 shows entries 1, 4, 7 and 10, one for each
        // wheel.
        const int set = rimStyles > 0 ? static_cast<int>(i) % rimStyles : static_cast<int>(i);
        if (rims[i]) rims[i]->SetActive(set == rim);
    }
}

bool VehiclePaint::ApplyStored(std::string_view resourceName) {
    const std::string colourKey = ColourKey(resourceName);
    // One key is enough to go on; the part without a key keeps its current value.
    if (!Settings::HasKey(colourKey) && !Settings::HasKey(RimKey(resourceName))) return false;
    Color colour = CurrentColour();
    if (Settings::HasKey(colourKey)) {
        const std::string text = Settings::GetString(colourKey);
        if (auto c = FromHex(text))
            colour = *c;
        else
            engine::Log::Warning("Stored colour \"" + text + "\" under " + colourKey + " is not #RRGGBBAA");
    }
    // Reached even when the colour text was malformed: the rim still applies and the result is
    // true.
    Apply(colour, Settings::GetInt(RimKey(resourceName), rim_));
    return true;
}

Color VehiclePaint::CurrentColour() const {
    if (engine::Renderer* r = body.Get())
        if (engine::Material* m = r->SharedMaterial(); m && m->HasProperty(engine::Material::kColor))
            return m->GetColor(engine::Material::kColor);
    return Color::White;
}

std::string VehiclePaint::ColourKey(std::string_view resourceName) { return std::string(resourceName) + "_Colour"; }
std::string VehiclePaint::RimKey(std::string_view resourceName) { return std::string(resourceName) + "_Rim"; }

void VehiclePaint::Store(std::string_view resourceName, Color colour, int rim) {
    Settings::SetString(ColourKey(resourceName), ToHex(colour));
    Settings::SetInt(RimKey(resourceName), rim);
}

std::string VehiclePaint::ToHex(Color c) {
    // One '#', eight digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    return text;
}

std::optional<Color> VehiclePaint::FromHex(std::string_view text) {
    if (text.size() != 9 || text[0] != '#') return std::nullopt;
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        // Byte i has its digits at 1 + 2i and 2 + 2i, so "#FF8000FF" gives 255, 128, 0, 255.
        const int hi = HexDigit(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = HexDigit(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                            static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
}

}  // namespace racingkit
