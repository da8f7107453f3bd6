/*
 * Writes a log line when an object tagged "Player" collides with this one; a collision without an
 * object is ignored.
 */
#include "game/modes/mode11/M11_碎块Component.h"

#include "engine/base/Log.h"
#include "engine/physics/Collision.h"

void M11_碎块Component::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::SceneObject* other = collision.GetObject(); other && other->CompareTag("Player"))
        engine::Log::Info("碎块自己");
}
