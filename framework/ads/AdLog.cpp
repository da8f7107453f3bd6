/*
 * Makes sure a text carries the tag exactly as often as needed, then hands the line to the engine
 * log at the matching level.
 */
#include "framework/ads/AdLog.h"

#include "engine/base/Log.h"

namespace ZEM::AdFrame {

std::string AdLog::Tagged(std::string_view text) {
    if (text.starts_with(kTag)) return std::string(text);
    std::string line;
    // The 1 is for the space.
    line.reserve(kTag.size() + 1 + text.size());
    line.append(kTag).append(1, ' ').append(text);
    return line;
}

void AdLog::Info(std::string_view text) { engine::Log::Info(Tagged(text)); }
void AdLog::Warning(std::string_view text) { engine::Log::Warning(Tagged(text)); }
void AdLog::Error(std::string_view text) { engine::Log::Error(Tagged(text)); }

}  // namespace ZEM::AdFrame
