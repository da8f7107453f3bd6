#pragma once
// The template-message body as it used to be written by hand (valid JSON only for texts that
// need no escaping): what the JSON library's body must equal byte for byte for such texts.

#include <string>
#include <utility>
#include <vector>

namespace platform_test {

inline std::string HandBuiltTemplateBody(const std::string& id, const std::string& page,
                                         const std::vector<std::pair<std::string, std::string>>& data) {
    std::string body = "{\"template_id\":\"" + id + "\"";
    if (!page.empty()) body += ",\"page\":\"" + page + "\"";
    if (!data.empty()) {
        body += ",\"data\":{";
        for (size_t i = 0; i < data.size(); ++i)
            body += (i ? "," : "") + ("\"" + data[i].first + "\":{\"value\":\"" + data[i].second + "\"}");
        body += "}";
    }
    return body + "}";
}

}  // namespace platform_test
