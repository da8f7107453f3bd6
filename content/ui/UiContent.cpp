#include "content/ui/UiContent.h"

#include "framework/ui/templates/UiKitTemplates.h"

namespace content {

void RegisterUiContent() {
    ZEM::RegisterUiKitTemplates();
    // The game shows every window the kit's way: nothing of its own to register after them.
}

}  // namespace content
