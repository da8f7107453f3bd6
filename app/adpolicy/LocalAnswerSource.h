#pragma once
// The servers' answers as the operator gave them on the command line, in place of the web:
// the n-th remote-switch request gets the n-th answer, the location lookup gets the location
// answer. A request without an answer fails as an unreachable server would, so the policy
// behaves as the game does when the server cannot be reached. Answers come at once.

#include <optional>
#include <string>
#include <vector>

#include "framework/adlimit/AnswerSource.h"

namespace adpolicy {

class LocalAnswerSource final : public ZEM::AdFrame::AnswerSource {
public:
    LocalAnswerSource(std::vector<std::string> switchAnswers, std::optional<std::string> location);

    engine::Routine Get(std::string url, std::shared_ptr<ZEM::AdFrame::ServerAnswer> answer) override;

    /// Remote-switch requests asked so far.
    int SwitchRequests() const { return switchRequests_; }
    /// Location lookups asked so far.
    int LocationRequests() const { return locationRequests_; }

private:
    std::vector<std::string> switchAnswers_;
    std::optional<std::string> location_;
    int switchRequests_ = 0;
    int locationRequests_ = 0;
};

}  // namespace adpolicy
