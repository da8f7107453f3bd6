/*
 * Gives each object its anchor and identity, and redirects handles while a tree is cloned. The
 * innermost CloneScope of the thread maps source anchors to reserved ones; the copy constructor of
 * Object takes its anchor from there, and RemapForClone sends copied handles to the same one. A
 * handle can thus be copied before the object it will point to exists.
 */
#include "engine/core/Object.h"

#include "engine/core/CloneScope.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

int64_t NextInstanceId() {
    static int64_t next = 0;
    return ++next;
}

thread_local CloneScope* g_cloneScope = nullptr;

Anchor* NewAnchor() {
    auto* a = new Anchor();
    a->refs = 1;
    return a;
}

}  // namespace

Anchor* detail::RemapForClone(Anchor* a) {
    if (a && g_cloneScope) {
        if (Anchor* mapped = g_cloneScope->Find(a)) return mapped;
    }
    return a;
}

Object::Object() : anchor_(NewAnchor()), instanceId_(NextInstanceId()) { anchor_->target = this; }

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::Object(const Object& other) : instanceId_(NextInstanceId()), name_(other.name_) {
    Anchor* reserved = g_cloneScope ? g_cloneScope->Find(other.anchor_) : nullptr;
    if (reserved) {
        anchor_ = reserved;
        anchor_->Retain();  // the object's own reference; the scope keeps its reservation
    } else {
        anchor_ = NewAnchor();
    }
    anchor_->target = this;
}

Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}

Object::~Object() {
    // Cleared first, since handles may keep the anchor alive after the object and must read it as
    // empty.
    anchor_->target = nullptr;
    anchor_->Release();
}

CloneScope::CloneScope() : previous_(g_cloneScope) { g_cloneScope = this; }

CloneScope::~CloneScope() {
    g_cloneScope = previous_;
    // A copied object with one redirected handle has 3 references here (scope, object, handle) and
    // keeps 2; a reservation nobody used is deleted.
    for (auto& [source, reserved] : map_) reserved->Release();
}

Anchor* CloneScope::Reserve(const Object& source) {
    auto [it, inserted] = map_.try_emplace(source.GetAnchor(), nullptr);
    if (inserted) {
        it->second = new Anchor();
        it->second->refs = 1;  // held by the scope until it ends
    }
    return it->second;
}

Anchor* CloneScope::Find(Anchor* source) const {
    auto it = map_.find(source);
    return it == map_.end() ? nullptr : it->second;
}

CloneScope* CloneScope::Current() { return g_cloneScope; }

}  // namespace engine
