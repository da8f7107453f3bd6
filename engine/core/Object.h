#pragma once
// Base of everything the engine can destroy: scene objects, components and run-time assets
// (meshes, materials, textures, clips). Handles to an Object (Ref<T>) read as empty once the
// object is gone, so "a destroyed object counts as absent" holds for every cached reference.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object;

/// Liveness record shared by an object and the handles to it. The object clears `target`
/// when it dies; the record itself lives until the last handle lets go.
struct Anchor {
    Object* target = nullptr;
    uint32_t refs = 0;  ///< handles plus one for the living object

    void Retain() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    /// A copy is a new object with its own identity. While a clone is being made the copy
    /// takes over the anchor reserved for it, so handles inside the cloned tree point at it.
    Object(const Object& other);
    /// Assignment copies the name only; identity stays.
    Object& operator=(const Object& other);
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Unique per process, never reused.
    int64_t InstanceId() const { return instanceId_; }
    Anchor* GetAnchor() const { return anchor_; }

    /// Short and namespace-qualified names of the dynamic type, for logs.
    virtual std::string_view TypeName() const { return "Object"; }
    virtual std::string_view FullTypeName() const { return "engine::Object"; }

private:
    Anchor* anchor_;
    int64_t instanceId_;
    std::string name_;
};

}  // namespace engine
