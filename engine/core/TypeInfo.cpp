/*
 * Backs the component type descriptors with their non-template parts: shortening qualified type
 * names, turning stored arguments into log text, reporting an argument that a named method cannot
 * take, and supplying a placeholder descriptor.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/base/TextForm.h"

namespace engine {

// For "ns::Box<ns::Item>" the cut lands at 4, giving "Box<ns::Item>"; the inner "::" is skipped
// because depth is 1 there. A name without "::" comes back whole.
std::string detail::ShortTypeName(std::string_view full) {
    // The last "::" outside template brackets.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return std::string(full.substr(cut));
}

void detail::ReportBadArgument(const Component& target, std::string_view method, const Value& v) {
    Log::Error("Method " + std::string(target.TypeName()) + "." + std::string(method) +
                   " cannot take the argument " + ValueText(v),
               target.Owner().Name());
}

// Has no clone function, callback flags or methods, so FindMethod on it finds nothing.
const TypeInfo& detail::UnknownComponentType() {
    static const TypeInfo info{"Component", "engine::Component", nullptr, false, false, false, false, {}};
    return info;
}

std::string ValueText(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int i) const { return ToText(i); }
        std::string operator()(float f) const { return ToText(f); }
        std::string operator()(bool b) const { return ToText(b); }
        std::string operator()(const std::string& s) const { return s; }
        // An empty handle is tested first, so Name() is reached only through a set one.
        std::string operator()(const Ref<Object>& r) const { return r ? "<" + r->Name() + ">" : "null"; }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace engine
