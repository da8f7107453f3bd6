#pragma once
// Resources by path: templates (object trees built in code by content), assets (sprites,
// clips, materials) and files under the content folder. Paths are '/'-separated, without an
// extension, and may be Chinese ("UI/Wnd/PromptWnd", "广告参数SO"). An absent path or an
// asset of another type answers nothing; the caller logs what it must.
//
// Registration is process-wide (like files on disk); what has been loaded is cached per
// engine and shared by every caller.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Resources {
public:
    /// Builds a template's tree under `root` (a new object named after the path's last part,
    /// outside every scene, so nothing in it runs until it is instantiated).
    using TemplateBuilder = std::function<void(SceneObject& root)>;
    using AssetFactory = std::function<std::unique_ptr<Object>()>;
    /// Tries to make an asset for a path from files (audio clips, images); nullptr if it can't.
    using FileLoader = std::function<std::unique_ptr<Object>(std::string_view path)>;

    static void RegisterTemplate(std::string path, TemplateBuilder build);
    static void RegisterAsset(std::string path, AssetFactory make);
    /// Adds a loader consulted for paths that nothing registered; `name` replaces a loader of that name.
    static void RegisterLoader(std::string name, FileLoader load);
    static bool IsRegistered(std::string_view path);
    /// Forgets every registration (tests that stand up their own content).
    static void ClearRegistrations();

    /// The template root or asset at `path`, loading it on first use; nullptr when absent.
    static Object* LoadObject(std::string_view path);
    /// Typed load: a SceneObject gives the template root, a component type gives that
    /// component on the template root, an asset type gives the asset; nullptr otherwise.
    template <class T>
    static T* Load(std::string_view path) {
        Object* o = LoadObject(path);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* root = dynamic_cast<SceneObject*>(o);
            return root ? root->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(o);
        }
    }

    /// The content folder: $ZEM_CONTENT_DIR, else the one set by SetContentRoot, else the
    /// source tree's content/ folder.
    static std::filesystem::path ContentRoot();
    static void SetContentRoot(std::filesystem::path root);
    /// The first existing file `ContentRoot()/<path><ext>` for the given extensions; nothing for
    /// a path that is empty, absolute or climbs out with "..".
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);
    /// Whole text of a content file (UTF-8), nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace engine
