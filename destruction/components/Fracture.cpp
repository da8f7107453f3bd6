/*
 * Turns an impact, a trigger entry, a key press or a direct call into one fracture of the owning
 * object. Each entry point tests its own conditions, tells the onFracture listeners while the
 * object is still whole, then hands over to ComputeFracture. That makes the shared root and a
 * throwaway template, lets Fragmenter cut and clone, and ends in Finish, either directly or as the
 * completion call of a routine. The generation count and the root travel from object to fragment
 * through the template.
 */
#include "destruction/components/Fracture.h"

#include "destruction/components/Fragmenter.h"
#include "destruction/components/FragmentTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"

using engine::Ref;
using engine::SceneObject;

void Fracture::OnCollisionEnter(const engine::Collision& collision) {
    if (triggerOptions->triggerType != TriggerType::Collision || collision.ContactCount() == 0) return;
    if (!triggerOptions->Qualifies(collision)) return;
    // The contact count was tested above because this reads the first contact; that contact alone
    // supplies the collider and point the listeners get.
    const engine::ContactPoint& contact = collision.GetContact(0);
    callbackOptions->CallOnFracture(contact.otherCollider.Get(), &Owner(), contact.point);
    ComputeFracture();
}

void Fracture::OnTriggerEnter(engine::Collider& other) {
    if (triggerOptions->triggerType != TriggerType::Trigger) return;
    if (!triggerOptions->Admits(other.Owner().Tag())) return;
    // A trigger entry carries no contact point, so the object's own position stands in for it.
    callbackOptions->CallOnFracture(&other, &Owner(), GetTransform().Position());
    ComputeFracture();
}

void Fracture::OnUpdate() {
    if (triggerOptions->triggerType != TriggerType::Keyboard) return;
    if (!engine::Input::GetKeyDown(triggerOptions->triggerKey)) return;
    callbackOptions->CallOnFracture(nullptr, &Owner(), GetTransform().Position());
    ComputeFracture();
}

void Fracture::CauseFracture() {
    callbackOptions->CallOnFracture(nullptr, &Owner(), GetTransform().Position());
    ComputeFracture();
}

void Fracture::ComputeFracture() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    // The root is made after the mesh test, so an object that cannot be cut leaves no empty root
    // behind, and before the template, because CopyFractureComponent copies this reference into
    // it.
    if (!fragmentRoot) fragmentRoot = Ref<SceneObject>(&FragmentTemplate::CreateRoot(Owner(), "Fragments"));
    SceneObject& fragmentTemplate = CreateFragmentTemplate();

    if (fractureOptions->asynchronous) {
        // The routine spans several frames, in which this component may be destroyed; the callback
        // therefore holds references and skips Finish when the component is gone.
        Ref<Fracture> self(this);
        Ref<SceneObject> templateRef(&fragmentTemplate);
        StartRoutine(Fragmenter::FractureAsync(Ref<SceneObject>(&Owner()), *fractureOptions, templateRef, fragmentRoot,
                                               [self, templateRef] {
                                                   if (Fracture* f = self.Get()) f->Finish(templateRef);
                                               }));
        return;
    }
    Fragmenter::Fracture(Owner(), *fractureOptions, fragmentTemplate, *fragmentRoot, false, "");
    Finish(Ref<SceneObject>(&fragmentTemplate));
}

void Fracture::Finish(Ref<SceneObject> fragmentTemplate) {
    // The fragments are already clones by now, so the template has served its purpose. Calling
    // this before the cloning would leave Fragmenter nothing to copy.
    engine::Destroy(fragmentTemplate.Get());
    Owner().SetActive(false);
    if (currentRefractureCount == 0 || (currentRefractureCount > 0 && refractureOptions->invokeCallbacks))
        callbackOptions->CallOnCompleted();
}

SceneObject& Fracture::CreateFragmentTemplate() {
    SceneObject& shell = FragmentTemplate::CreateShell(Owner(), "Fragment", fractureOptions->insideMaterial.Get());
    FragmentTemplate::AddBody(shell, Owner(), true);
    // With a limit of 1, the placed object (count 0) gives its fragments a Fracture with count 1;
    // when one of those breaks, 1 < 1 fails and its pieces get none.
    if (refractureOptions->enableRefracturing && currentRefractureCount < refractureOptions->maxRefractureCount)
        CopyFractureComponent(shell);
    return shell;
}

void Fracture::CopyFractureComponent(SceneObject& fragmentTemplate) const {
    auto& copy = fragmentTemplate.AddComponent<Fracture>();
    copy.triggerOptions = triggerOptions;
    copy.fractureOptions = fractureOptions;
    copy.refractureOptions = refractureOptions;
    copy.callbackOptions = callbackOptions;
    copy.currentRefractureCount = currentRefractureCount + 1;
    // Sharing the root makes a fragment a child of the very parent its pieces go under, which is
    // how Fragmenter knows to place them at the fragment's pose.
    copy.fragmentRoot = fragmentRoot;
}

void Fracture::PrintMeshInfo() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Warning("Fracture: no mesh filter to print", Owner().Name());
        return;
    }
    const engine::Mesh& mesh = *filter->GetMesh();
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.UV();
    engine::Log::Info("Positions");
    for (size_t i = 0; i < positions.size(); ++i) {
        const engine::Vector3 p = positions[i];
        // Normals and texture coordinates may be fewer than the positions; the missing ones print
        // as zeros, with a length of 0.
        const engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3::Zero;
        const engine::Vector2 t = i < uv.size() ? uv[i] : engine::Vector2::Zero;
        engine::Log::Info(engine::Format("Vertex {0}", static_cast<int64_t>(i)));
        engine::Log::Info(engine::Format("POS | X: {0} Y: {1} Z: {2}", p.x, p.y, p.z));
        engine::Log::Info(engine::Format("NRM | X: {0} Y: {1} Z: {2} LEN: {3}", n.x, n.y, n.z, n.Magnitude()));
        engine::Log::Info(engine::Format("UV  | U: {0} V: {1}", t.x, t.y));
        engine::Log::Info("");
    }
}

void Fracture::OnValidate() { FragmentTemplate::WarnIfParentScaleNotUniform(Owner()); }
