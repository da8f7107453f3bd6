/*
 * Builds a frozen fragment template from the object, lets Fragmenter::Fracture clone it for each
 * piece, then swaps the intact object for the pieces. ComputeFracture is only the gate that keeps
 * this out of run time.
 */
#include "destruction/components/Prefracture.h"

#include "destruction/components/Fragmenter.h"
#include "destruction/components/FragmentTemplate.h"
#include "destruction/components/UnfreezeFragment.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"

using engine::SceneObject;

void Prefracture::ComputeFracture() {
    if (!engine::Application::IsAuthoringTool()) return;
    ComputeFractureWhileAuthoring();
}

void Prefracture::ComputeFractureWhileAuthoring() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    // A root that is already set is reused, so a repeated call adds its pieces under the same one.
    if (!fragmentRoot) fragmentRoot = engine::Ref<SceneObject>(&FragmentTemplate::CreateRoot(Owner(), "Fragments"));
    SceneObject& fragmentTemplate = CreateFragmentTemplate();
    Fragmenter::Fracture(Owner(), *fractureOptions, fragmentTemplate, *fragmentRoot,
                         prefractureOptions->saveFragmentsToDisk, prefractureOptions->saveLocation);
    // Fracture has created all its objects by the time it returns, so the template is no longer
    // needed.
    engine::DestroyImmediate(fragmentTemplate);
    // The intact object would otherwise overlap its own pieces.
    Owner().SetActive(false);
    callbackOptions->CallOnCompleted();
}

SceneObject& Prefracture::CreateFragmentTemplate() {
    SceneObject& shell = FragmentTemplate::CreateShell(Owner(), "Fragment", fractureOptions->insideMaterial.Get());
    FragmentTemplate::AddBody(shell, Owner(), false).SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto& unfreeze = shell.AddComponent<UnfreezeFragment>();
    unfreeze.unfreezeAll = prefractureOptions->unfreezeAll;
    unfreeze.triggerOptions = triggerOptions;
    // onCompleted is raised once after the cutting and is also handed to the template's
    // UnfreezeFragment.
    unfreeze.onFractureCompleted = callbackOptions->onCompleted;
    return shell;
}

void Prefracture::OnValidate() { FragmentTemplate::WarnIfParentScaleNotUniform(Owner()); }
