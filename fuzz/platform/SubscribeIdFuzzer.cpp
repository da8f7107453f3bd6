// Feeds the template-message button what its configuration and the runtime may hold: the
// input's first line is the SubscribeString of a parameter set, the rest a runtime's answer
// to the subscription request. Beyond what the sanitizers catch, it checks that parsing the
// ids loses nothing but commas and the blanks around each id, that every message body is
// JSON carrying its texts and equals the hand-built body whenever the texts need no escaping,
// and that a runtime answer reads back as it was written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/minigame/HostValue.h"
#include "framework/platform/SubscribeBtn.h"
#include "tests/framework/platform/HandBuiltTemplateBody.h"

namespace {

using engine::minigame::HostValue;
using ZEM::SubscribeBtn;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string WithoutCommasAndBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ',' && !IsBlank(c)) out += c;
    return out;
}

/// The text as the JSON library carries it (invalid UTF-8 replaced).
std::string AsCarried(const std::string& text) { return *HostValue::Parse(HostValue::String(text).Text())->AsString(); }

/// Needs no escaping: no quote, backslash or control character, and valid UTF-8.
bool Plain(const std::string& text) {
    for (unsigned char c : text)
        if (c == '"' || c == '\\' || c < 0x20) return false;
    return AsCarried(text) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view config = input.substr(0, newline);
    const std::string_view answer = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const std::vector<std::string> ids = SubscribeBtn::ParseSubscribeIds(config);
    std::string joined;
    for (const std::string& id : ids) {
        if (id.empty() || id.find(',') != std::string::npos || IsBlank(id.front()) || IsBlank(id.back()))
            __builtin_trap();  // an id that is empty, holds a comma or keeps its blanks
        joined += id;
    }
    if (WithoutCommasAndBlanks(joined) != WithoutCommasAndBlanks(config)) __builtin_trap();  // lost or made up text

    // A body from the ids: the first is the template, the second the page, the rest the data.
    const std::string id = ids.empty() ? "" : ids[0];
    const std::string page = ids.size() > 1 ? ids[1] : "";
    SubscribeBtn::TemplateData fields;
    for (size_t i = 2; i + 1 < ids.size() && fields.size() < 8; i += 2) fields.emplace_back(ids[i], ids[i + 1]);
    const std::string body = SubscribeBtn::TemplateMessageBody(id, page, fields);
    auto parsed = HostValue::Parse(body);
    if (!parsed || parsed->Property("template_id")->AsString() != AsCarried(id)) __builtin_trap();
    if (!page.empty() && parsed->Property("page")->AsString() != AsCarried(page)) __builtin_trap();
    bool plain = Plain(id) && Plain(page);
    for (const auto& [key, text] : fields) plain = plain && Plain(key) && Plain(text);
    // Repeated keys are one member in JSON; the hand-built body would repeat them.
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = 0; j < i; ++j) plain = plain && fields[i].first != fields[j].first;
    if (plain && body != platform_test::HandBuiltTemplateBody(id, page, fields))
        __builtin_trap();  // not byte for byte the old body

    // The runtime's answer.
    if (auto result = HostValue::Parse(answer)) {
        auto back = HostValue::Parse(result->Text());
        if (!back || !(*back == *result)) __builtin_trap();
        SubscribeBtn::AcceptsAny(*result, ids);
    }
    return 0;
}
