/*
 * Turns a path into a loaded object and finds content files. LoadObject asks the store first, then
 * the registered templates, assets and file loaders in that order, and remembers what it gets so
 * that later loads of the path share it. Registrations live in one process-wide registry, while
 * loaded objects are remembered in the current engine's asset store.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"

#ifndef ZEM_DEFAULT_CONTENT_DIR
#define ZEM_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

struct Registry {
    // With std::less<> these maps can be searched by string_view without building a string.
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::map<std::string, Resources::AssetFactory, std::less<>> assets;
    std::vector<std::pair<std::string, Resources::FileLoader>> loaders;
    std::filesystem::path contentRoot;
};

Registry& Reg() {
    // Built on first use, so registering from a static initialiser in another source file works
    // whatever the order.
    static Registry r;
    return r;
}

std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) { Reg().templates[std::move(path)] = std::move(build); }

void Resources::RegisterAsset(std::string path, AssetFactory make) { Reg().assets[std::move(path)] = std::move(make); }

void Resources::RegisterLoader(std::string name, FileLoader load) {
    // A known name keeps its place, so replacing a loader does not change the order in which
    // loaders are asked.
    for (auto& [n, l] : Reg().loaders)
        if (n == name) {
            l = std::move(load);
            return;
        }
    Reg().loaders.emplace_back(std::move(name), std::move(load));
}

bool Resources::IsRegistered(std::string_view path) {
    return Reg().templates.find(path) != Reg().templates.end() || Reg().assets.find(path) != Reg().assets.end();
}

void Resources::ClearRegistrations() {
    // Loaders and the content root stay, and so do objects the store has already remembered.
    Reg().templates.clear();
    Reg().assets.clear();
}

Object* Resources::LoadObject(std::string_view path) {
    Engine& e = Engine::Current();
    AssetStore& store = e.Assets();
    if (Object* cached = store.FindLoaded(path)) return cached;
    Registry& r = Reg();
    if (auto t = r.templates.find(path); t != r.templates.end()) {
        SceneObject& root = SceneObject::CreateDetached(LastPart(path));
        try {
            t->second(root);
        } catch (const std::exception& ex) {
            // The failure is only logged: the root, as far as it was built, is still remembered
            // and returned.
            Log::Error("Building the template " + std::string(path) + " failed: " + ex.what());
        }
        store.RememberLoaded(std::string(path), root);
        return &root;
    }
    if (auto a = r.assets.find(path); a != r.assets.end()) {
        std::unique_ptr<Object> made;
        try {
            made = a->second();
        } catch (const std::exception& ex) {
            Log::Error("Making the asset " + std::string(path) + " failed: " + ex.what());
        }
        // Nothing is remembered on failure, so the next load calls the factory again. The loaders
        // are not tried.
        if (!made) return nullptr;
        Object& ref = store.Adopt(std::move(made));
        store.RememberLoaded(std::string(path), ref);
        return &ref;
    }
    // The first loader that returns an object wins; null passes the path on to the next one.
    for (auto& [name, loader] : r.loaders) {
        std::unique_ptr<Object> made = loader(path);
        if (!made) continue;
        Object& ref = store.Adopt(std::move(made));
        store.RememberLoaded(std::string(path), ref);
        return &ref;
    }
    return nullptr;
}

std::filesystem::path Resources::ContentRoot() {
    // The environment wins over SetContentRoot, but a variable that is set to nothing counts as
    // unset.
    if (const char* env = std::getenv("ZEM_CONTENT_DIR"); env && *env) return env;
    if (!Reg().contentRoot.empty()) return Reg().contentRoot;
    return ZEM_DEFAULT_CONTENT_DIR;
}

void Resources::SetContentRoot(std::filesystem::path root) { Reg().contentRoot = std::move(root); }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return std::nullopt;
    std::filesystem::path rel = std::filesystem::u8path(path.begin(), path.end());
    // Whole parts are compared: "a/../b" is refused, "a..b" is accepted.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = ContentRoot() / rel;
        // Appended to the file name with no separator: "ui/icon" and ".png" give "ui/icon.png".
        // With several matching files the earlier extension wins.
        candidate += std::filesystem::u8path(ext.begin(), ext.end());
        std::error_code ec;
        // With ec, a file system error counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace engine
