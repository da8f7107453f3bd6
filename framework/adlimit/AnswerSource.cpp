/*
 * Performs one GET through the engine's web request and copies its outcome into the record shared
 * with the waiting caller, failure text included.
 */
#include "framework/adlimit/AnswerSource.h"

#include "engine/net/WebRequest.h"

namespace ZEM::AdFrame {

engine::Routine WebAnswerSource::Get(std::string url, std::shared_ptr<ServerAnswer> answer) {
    engine::net::WebRequest request = engine::net::WebRequest::Get(std::move(url));
    co_await request;
    answer->ok = request.Result() == engine::net::WebResult::Success;
    answer->text = request.Text();
    answer->error = request.Error();
}

}  // namespace ZEM::AdFrame
