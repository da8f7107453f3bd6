#pragma once
// The lookup the platform's one-per-process windows share (the privacy window, the sidebar
// guide, the feed-subscription window): the live window, else the first one in the loaded
// scenes, else a new one from its template; in each case its whole tree is kept across scene
// loads. The lookup runs under the window class's lock.

#include <mutex>

#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ZEM {

namespace detail {
/// A new instance of the template at `path`; nullptr, with the path logged as an error, when
/// there is no such template.
engine::SceneObject* InstantiateWindowTemplate(const char* path);
/// Logs that the template at `path` has no `type` component and destroys the instance.
void RejectWindowTemplate(const char* path, std::string_view type, engine::SceneObject& made);
}  // namespace detail

/// The window of type `Wnd` kept in `instance`, found or made as described above.
template <class Wnd>
Wnd* SingleWindow(engine::Ref<Wnd>& instance, std::recursive_mutex& lock, const char* templatePath) {
    if (instance) return instance.Get();
    std::lock_guard guard(lock);
    if (instance) return instance.Get();
    Wnd* wnd = engine::FindObjectOfType<Wnd>();
    if (!wnd) {
        engine::SceneObject* made = detail::InstantiateWindowTemplate(templatePath);
        if (!made) return nullptr;
        wnd = made->GetComponentInChildren<Wnd>(true);
        if (!wnd) {
            detail::RejectWindowTemplate(templatePath, engine::TypeOf<Wnd>().shortName, *made);
            return nullptr;
        }
    }
    // The window sits under its own canvas: the whole tree outlives the scene.
    engine::KeepAcrossSceneLoads(wnd->Owner().Root());
    instance = wnd;
    return wnd;
}

}  // namespace ZEM
