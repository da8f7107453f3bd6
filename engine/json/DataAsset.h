#pragma once
// Data assets: records stored as JSON files under content/data/, found by resource path
// ("广告参数SO" is content/data/广告参数SO.json). A loaded asset is shared by every caller and
// may be changed in memory (changes are not written back). A missing file answers nothing;
// a malformed one answers nothing and logs an error naming the file.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"

namespace engine {

class DataAssets {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::string key = std::string(path) + "#" + typeid(T).name();
        if (auto cached = Find(key)) return std::static_pointer_cast<T>(cached);
        auto file = Resources::FindFile("data/" + std::string(path), {".json"});
        if (!file) return nullptr;
        auto text = Resources::ReadText(*file);
        if (!text) {
            Log::Error("Cannot read the data asset " + file->string());
            return nullptr;
        }
        auto record = std::make_shared<T>();
        std::string error;
        if (!json::FromJson(*text, *record, &error)) {
            Log::Error("The data asset " + file->string() + " is malformed: " + error);
            return nullptr;
        }
        Remember(key, record);
        return record;
    }
    /// Forgets every loaded asset (the next load reads the files again).
    static void Forget();

private:
    static std::shared_ptr<void> Find(const std::string& key);
    static void Remember(const std::string& key, std::shared_ptr<void> asset);
};

}  // namespace engine
