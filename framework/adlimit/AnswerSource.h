#pragma once
// Where the ad-limit policies get their servers' answers (the IP-location lookup, the remote
// switches). The game asks the web; a tool that explains a policy offline installs a source
// of its own (AdLimit::answerSource), so the same policy code runs on answers it was given.

#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace ZEM::AdFrame {

/// What a server said to one GET.
struct ServerAnswer {
    bool ok = false;    ///< an answer with an HTTP status below 400
    std::string text;   ///< the body (read only when ok)
    std::string error;  ///< why there is no usable answer, for the log
};

class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    /// A routine (run inside the caller's with co_await) that GETs `url` and fills `answer`.
    /// It may finish at once or over frames; main thread only.
    virtual engine::Routine Get(std::string url, std::shared_ptr<ServerAnswer> answer) = 0;
};

/// The web, through the engine's web requests: the answer comes between frames.
class WebAnswerSource final : public AnswerSource {
public:
    engine::Routine Get(std::string url, std::shared_ptr<ServerAnswer> answer) override;
};

}  // namespace ZEM::AdFrame
