#pragma once
// What the fracture and slice components build around their pieces: the root object the
// pieces go under, and the template each piece is cloned from (made outside every scene, so
// nothing in it runs or collides before it is cloned).

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"

struct FragmentTemplate {
    /// "<source name><suffix>" beside the source (under its parent), with the source's world
    /// position and rotation and unit local scale.
    static engine::SceneObject& CreateRoot(const engine::SceneObject& source, std::string_view suffix);

    /// A template named `name` with the source's tag: a mesh filter, a mesh renderer drawing
    /// the surface with the source renderer's material and the cut faces with
    /// `insideMaterial`, and a convex mesh collider with the source collider's physics
    /// material and trigger flag.
    static engine::SceneObject& CreateShell(const engine::SceneObject& source, std::string name,
                                            engine::Material* insideMaterial);

    /// Adds a rigid body with the source body's drag, angular drag and gravity flag, and, when
    /// `withMotion`, its velocity and angular velocity.
    static engine::Rigidbody& AddBody(engine::SceneObject& shell, const engine::SceneObject& source, bool withMotion);

    /// The authoring check of the fracture components: fragments of an object under a parent
    /// that is not uniformly scaled render wrongly; warns with the object as context.
    static void WarnIfParentScaleNotUniform(const engine::SceneObject& source);
};
