/*
 * Lets a player subscribe to message templates with one click and then posts a message for the
 * first template. OnStart decides whether the button stays visible and parses the ids; a click
 * sends them to the runtime, and the answer passes through AcceptsAny to a routine that applies it
 * one frame later. isSubscribing spans that whole path and blocks further clicks until a failure
 * or refusal clears it. The settings value written on acceptance is what OnStart checks first the
 * next time, so an accepted subscription keeps the button hidden.
 */
#include "framework/platform/SubscribeBtn.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/net/ServerAddresses.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/platform/MiniGamePlatform.h"
#include "framework/platform/RuntimeHook.h"

namespace ZEM {

using AdFrame::Platform;
using engine::Log;
using engine::minigame::HostValue;
using engine::minigame::RuntimeResult;

void SubscribeBtn::OnStart() {
    rectTransform = GetComponent<engine::RectTransform>();
    canvas = Owner().GetComponentInParent<engine::Canvas>();

    // Each check that fails from here on hides the object and returns before the click is bound,
    // so a hidden button has no listener and its id list is not filled.
    if (engine::Settings::GetInt(SubscribeStringKey, 0) > 0) {
        Log::Info("订阅消息已显示，隐藏按钮");
        Owner().SetActive(false);
        return;
    }
    if (!PlatformIsOneOf({Platform::TT, Platform::Wx})) {
        Log::Info("非对应平台");
        Owner().SetActive(false);
        return;
    }
    AdFrame::AdParam* param = ParamsFor(*this);
    if (!param) {
        Owner().SetActive(false);
        return;
    }
    if (param->SubscribeString.empty()) {
        Log::Warning("SubscribeString为空，无法获取订阅ID");
        Owner().SetActive(false);
        return;
    }
    subscribeIds = ParseSubscribeIds(param->SubscribeString);
    Log::Info(engine::Format("从SubscribeString解析到 {0} 个订阅ID: {1}", static_cast<int>(subscribeIds.size()),
                             engine::text::Join(subscribeIds, ", ")));
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(*this, [this] { SubscribeMessage(); });
}

std::vector<std::string> SubscribeBtn::ParseSubscribeIds(std::string_view text) {
    std::vector<std::string> ids;
    // For example, "a1, b2,," splits into "a1", " b2" and two empty pieces, which gives the ids
    // "a1" and "b2". Order is kept and duplicates stay; the order matters because the first id is
    // the one a message is sent for later.
    for (const std::string& piece : engine::text::Split(text, ',')) {
        std::string id = engine::text::Trim(piece);
        if (!id.empty()) ids.push_back(std::move(id));
    }
    return ids;
}

// ---- asking the runtime ----

void SubscribeBtn::SubscribeMessage() {
    // After an acceptance the flag is never cleared, since the button is hidden by then; only a
    // failed call or a refusal makes it clickable again.
    if (isSubscribing) {
        Log::Info("SubscribeBtn: a subscription request is already pending");
        return;
    }
    if (PlatformIsOneOf({Platform::Wx}))
        SubscribeMessageInTouchEnd();
    else
        SubscribeMessageTT();
}

void SubscribeBtn::SubscribeMessageTT() { RequestSubscription(); }
void SubscribeBtn::SubscribeMessageInTouchEnd() { RequestSubscription(); }

void SubscribeBtn::RequestSubscription() {
    // A failed call clears the pending flag at once and changes nothing else. A successful call
    // may still carry a refusal, so its answer is judged by AcceptsAny, and the flag stays set
    // until ApplyResultNextFrame has run.
    bool sent = CallRuntime(*this, "requestSubscribeMessage",
                            HostValue::Object().Set("tmplIds", HostValue::StringArray(subscribeIds)),
                            [this](const RuntimeResult& result) {
                                if (!result.ok) {
                                    isSubscribing = false;
                                    return;
                                }
                                HandleSubscribeResult(AcceptsAny(result.value, subscribeIds));
                            });
    // When nothing was sent no answer will come to clear the flag, so it must not be set, or later
    // clicks would be ignored.
    if (sent) isSubscribing = true;
}

std::optional<HostValue> SubscribeBtn::GetDynamicPropertyValue(const std::optional<HostValue>& obj,
                                                               std::string_view name) {
    if (!obj) return std::nullopt;
    return obj->Property(name);
}

// One accepted id is enough: with ids "a" and "b", the answer {"a":"reject","b":"accept"} gives
// true. An id the answer does not mention is skipped, and an empty id list gives false.
bool SubscribeBtn::AcceptsAny(const HostValue& answer, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        auto verdict = GetDynamicPropertyValue(answer, id);
        if (verdict && verdict->AsString() == "accept") return true;
    }
    return false;
}

// ---- the answer ----

void SubscribeBtn::HandleSubscribeResult(bool hasAccepted) { StartRoutine(ApplyResultNextFrame(hasAccepted)); }

engine::Routine SubscribeBtn::ApplyResultNextFrame(bool hasAccepted) {
    co_await engine::WaitFrame{};
    if (!hasAccepted) {
        isSubscribing = false;
        Log::Warning("接口调用成功，但用户拒绝了所有模板消息订阅");
        co_return;
    }
    Log::Info("至少有一个模板消息订阅成功，标记为已订阅");
    // The mark is stored and saved before the message is sent, so the subscription counts even if
    // the post fails later.
    engine::Settings::SetInt(SubscribeStringKey, 1);
    engine::Settings::Save();
    // Read before hiding: hiding the object ends this routine at its next wait.
    const std::vector<std::string> ids = subscribeIds;
    // No wait follows this line, so the routine still gets to start the message below after hiding
    // its own object.
    Owner().SetActive(false);
    if (!ids.empty())
        SendSubscribeTemplateMessage(ids.front(), engine::net::ServerAddresses::Current().templateMessage, "", {});
}

// ---- the template message ----

std::string SubscribeBtn::TemplateMessageBody(const std::string& templateId, const std::string& page,
                                              const TemplateData& data) {
    // With template "t1", no page and the pair ("k", "v"), the result is
    // {"template_id":"t1","data":{"k":{"value":"v"}}}. The call made after an acceptance passes
    // neither page nor data, so its body is just {"template_id":"t1"}.
    engine::json::Writer w;
    w.BeginObject(nullptr);
    w.String("template_id", templateId);
    if (!page.empty()) w.String("page", page);
    if (!data.empty()) {
        w.BeginObject("data");
        for (const auto& [key, text] : data) {
            w.BeginObject(key.c_str());
            w.String("value", text);
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();
    return w.Text();
}

void SubscribeBtn::SendSubscribeTemplateMessage(const std::string& templateId, const std::string& serverUrl,
                                                const std::string& page, const TemplateData& data) {
    if (serverUrl.empty()) {
        Log::Warning("服务器URL为空，无法发送模板消息。请配置服务器API地址。");
        return;
    }
    std::string body = TemplateMessageBody(templateId, page, data);
    Log::Info("发送模板消息请求: " + serverUrl);
    Log::Info("请求数据: " + body);
    // The button hides itself once subscribed: the request runs on the ad manager, which
    // outlives every scene.
    AdFrame::AdMgr::Instance()->StartRoutine(Post(serverUrl, std::move(body)));
}

// Both strings are taken by value so that the routine owns them: the caller's body is gone once it
// returns, while this routine is still waiting. Being static, it also holds no pointer to the
// button. A failure is only logged; there is no second attempt.
engine::Routine SubscribeBtn::Post(std::string serverUrl, std::string body) {
    engine::net::WebRequest request = engine::net::WebRequest::Post(std::move(serverUrl), std::move(body));
    request.SetHeader("Content-Type", "application/json");
    co_await request;
    if (request.Result() != engine::net::WebResult::Success) {
        Log::Error("发送模板消息失败: " + request.Error());
        Log::Error("响应: " + request.Text());
    } else {
        Log::Info("模板消息发送成功: " + request.Text());
    }
}

}  // namespace ZEM
