/*
 * Answers the policies' web requests from texts held in memory, telling the two known kinds apart
 * by how the URL's path ends. Both kinds are counted whether or not an answer is there, and
 * ExplainWeek reads the counts afterwards to report answers that were unused or lacking.
 */
#include "LocalAnswerSource.h"

#include "engine/base/TextForm.h"
#include "framework/adlimit/RemoteSwitchEndpoint.h"

namespace adpolicy {

LocalAnswerSource::LocalAnswerSource(std::vector<std::string> switchAnswers, std::optional<std::string> location)
    : switchAnswers_(std::move(switchAnswers)), location_(std::move(location)) {}

// Both parameters are taken by value, so the coroutine keeps its own copies for as long as it
// lives.
engine::Routine LocalAnswerSource::Get(std::string url, std::shared_ptr<ZEM::AdFrame::ServerAnswer> answer) {
    // The path tells the servers apart; the host is whatever the server-address asset says.
    const std::string path = url.substr(0, url.find('?'));
    if (path.ends_with(ZEM::AdFrame::RemoteSwitchEndpoint::kPath)) {
        // The count before the increment is the index: the first request reads answer 0, and if
        // there is none the message calls it request 1.
        const size_t n = static_cast<size_t>(switchRequests_++);
        if (n < switchAnswers_.size()) {
            answer->ok = true;
            answer->text = switchAnswers_[n];
        } else {
            answer->error =
                engine::Format("no remote-switch answer was given for request {0}", static_cast<int64_t>(n + 1));
        }
    } else if (path.ends_with("/getIp")) {
        ++locationRequests_;
        if (location_) {
            answer->ok = true;
            answer->text = *location_;
        } else {
            answer->error = "no location answer was given";
        }
    } else {
        answer->error = "no answer was given for " + url;
    }
    co_return;
}

}  // namespace adpolicy
