/*
 * Counts what a plan will draw by walking its camera passes, and empties it for reuse.
 */
#include "engine/render/FramePlan.h"

namespace engine {

// Geometry without vertices is not counted, as GlRenderBackend skips it too; a mesh command counts
// once however many instances it carries.
int FramePlan::DrawCalls() const {
    int calls = cameras.empty() ? 1 : 0;  // the sky fills a screen no camera draws
    for (const CameraPass& p : cameras) {
        if (p.clear == Camera::ClearMode::Sky) ++calls;
        for (const DrawCommand& c : p.commands)
            if (c.kind == DrawCommand::Kind::Mesh || !p.geometry[c.index].vertices.empty()) ++calls;
    }
    return calls + static_cast<int>(ui.calls.size());
}

int FramePlan::MeshInstances() const {
    int n = 0;
    for (const CameraPass& p : cameras)
        for (const MeshBatch& b : p.meshBatches) n += static_cast<int>(b.instances.size());
    return n;
}

// Width, height and lighting keep their old values.
void FramePlan::Clear() {
    cameras.clear();
    ui.vertices.clear();
    ui.calls.clear();
    ui.quads = 0;
}

}  // namespace engine
