#pragma once
// The template-message subscription button of the TT and WeChat mini-game builds. Its click
// asks the runtime to let the player subscribe to the configured message templates
// (SubscribeString of the parameter set: ids separated by commas); once the player accepts
// at least one, the button marks the subscription in the settings ("SubscribeString" = 1),
// hides for good, and sends the first template's message through the template-message
// server, if one is configured (ServerAddresses "templateMessage").
//
// The message body is written by the JSON library:
//   {"template_id":"<id>","page":"<page>","data":{"<key>":{"value":"<text>"},...}}
// with "page" only when there is a page and "data" only when there is data, in the data's
// order, without spaces; texts with quotes, backslashes or control characters are escaped.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/minigame/HostValue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZEM {

class SubscribeBtn : public engine::Component {
public:
    /// The data of a template message: (key, text) in the order they are written.
    using TemplateData = std::vector<std::pair<std::string, std::string>>;

    std::vector<std::string> subscribeIds;               ///< parsed from SubscribeString at start
    std::string SubscribeStringKey = "SubscribeString";  ///< settings key of the subscription
    bool isSubscribing = false;                          ///< a request is with the runtime
    engine::Ref<engine::RectTransform> rectTransform;    ///< own rectangle (fetched at start, not used)
    engine::Ref<engine::Canvas> canvas;                  ///< enclosing canvas (fetched at start, not used)

    /// Visibility (see the header comment), the ids and the click.
    void OnStart() override;

    /// The ids of `text`: split at every comma, each piece trimmed, empty pieces dropped.
    static std::vector<std::string> ParseSubscribeIds(std::string_view text);
    /// After one frame: accepted marks, saves, hides and sends the first template's message;
    /// refused ends the pending request with a warning.
    void HandleSubscribeResult(bool hasAccepted);
    /// POSTs the template message for `templateId` to `serverUrl` (a warning and nothing sent
    /// when the address is empty); the request outlives the button.
    void SendSubscribeTemplateMessage(const std::string& templateId, const std::string& serverUrl,
                                      const std::string& page, const TemplateData& data);
    /// The message body described in the header comment.
    static std::string TemplateMessageBody(const std::string& templateId, const std::string& page,
                                           const TemplateData& data);

    /// The property `name` of a host result: nothing for an absent object or property. JSON
    /// has one kind of named member, so property, field and dictionary entry are one lookup.
    static std::optional<engine::minigame::HostValue> GetDynamicPropertyValue(
        const std::optional<engine::minigame::HostValue>& obj, std::string_view name);
    /// Whether the runtime's answer to a subscription request accepts one of `ids` (its
    /// property named after the id is "accept").
    static bool AcceptsAny(const engine::minigame::HostValue& answer, const std::vector<std::string>& ids);

    // ---- hooks into the mini-game runtime (nothing happens without one) ----
    /// The click: the platform's way of asking (SubscribeMessageTT on TT, the touch-end form
    /// on WeChat); ignored while a request is pending.
    void SubscribeMessage();
    /// "requestSubscribeMessage" with {"tmplIds":[...]}; its answer goes to HandleSubscribeResult.
    void SubscribeMessageTT();
    /// The same request, which WeChat accepts only from a touch's end (the click).
    void SubscribeMessageInTouchEnd();
    /// Left to a platform integration; no runtime call is defined for it.
    void CheckScene() {}

private:
    void RequestSubscription();
    engine::Routine ApplyResultNextFrame(bool hasAccepted);
    static engine::Routine Post(std::string serverUrl, std::string body);
};

}  // namespace ZEM
