#pragma once
// The command line of adpolicy, read into one record. Bad input is reported as a message,
// never by guessing: the tool runs the game's policies and must say exactly what it ran.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace adpolicy {

enum class ReportFormat { Text, Csv, Json };

struct AdPolicyOptions {
    std::filesystem::path asset;             ///< the ad parameter asset; empty: the shipped one
    std::optional<int> index;                ///< the parameter set; empty: the asset's currentParamIndex
    engine::DateTime start;                  ///< 00:00 of the first day
    std::vector<std::string> switchAnswers;  ///< remote-switch answer texts, by request order
    std::optional<std::string> location;     ///< the IP-location answer text
    bool bought = false;                     ///< the user came through bought traffic
    std::optional<std::string> policy;       ///< a policy class set in place of the rule's
    ReportFormat format = ReportFormat::Text;
    bool log = false;  ///< the policies' log lines go to stderr
    bool help = false;
};

struct ParsedOptions {
    std::optional<AdPolicyOptions> options;  ///< empty when the command line is bad
    std::string error;                       ///< what is wrong with it
};

/// Reads the arguments after the program name.
ParsedOptions ParseAdPolicyOptions(const std::vector<std::string>& args);

/// The usage text, every flag included.
extern const char* const kAdPolicyUsage;

}  // namespace adpolicy
