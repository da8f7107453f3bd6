/*
 * Runs the asset registration ahead of the template registration, and pairs each scene name with
 * its builder function for the build list.
 */
#include "content/demo/DemoContent.h"

#include "content/demo/DemoAssets.h"
#include "content/demo/DemoTemplates.h"
#include "demo/Exit.h"

namespace content {

void RegisterDemoContent() {
    RegisterDemoAssets();
    RegisterDemoTemplates();
}

std::vector<engine::SceneEntry> DemoScenes() {
    return {{Exit::kRoadRunScene, BuildRoadRunScene}, {Exit::kGarageScene, BuildGarageScene}};
}

}  // namespace content
