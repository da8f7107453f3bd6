/*
 * Fills the function table by expanding the list once more, each entry becoming a lookup by name
 * that ends Load at the first null.
 */
#include "engine/render/GlFunctions.h"

#include "engine/window/GlContext.h"

namespace engine {

bool GlFunctions::Load(const GlContext& context, std::string* missing) {
#define ZEM_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(context.ProcAddress(#symbol));          \
    if (!name) {                                                          \
        if (missing) *missing = #symbol;                                  \
        return false;                                                     \
    }
    // Entries before the missing one stay filled, later ones are left untouched.
    ZEM_GL_FUNCTIONS(ZEM_GL_LOAD)
#undef ZEM_GL_LOAD
    return true;
}

}  // namespace engine
