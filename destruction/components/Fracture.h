#pragma once
// Breaks its object into fragments at run time: on a hard enough collision, a collider
// entering its trigger, a key press, or a call of CauseFracture. The object (a mesh filter, a
// mesh renderer, a collider and a rigid body) is deactivated, not destroyed; its fragments go
// under a root named after it plus "Fragments", beside it with its pose, which every later
// generation shares. With refracturing on, fragments carry a Fracture of their own, one
// generation further, up to the limit; a fragment breaking again leaves its pieces where it
// is.
//
// While an asynchronous fracture runs (one cut per frame) the object stays active and
// visible, and a further trigger starts another fracture.

#include <cstdint>
#include <memory>

#include "destruction/components/CallbackOptions.h"
#include "destruction/components/FractureOptions.h"
#include "destruction/components/TriggerOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Fracture : public engine::Component {
public:
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
    std::shared_ptr<RefractureOptions> refractureOptions = std::make_shared<RefractureOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    int32_t currentRefractureCount = 0;      ///< 0: placed by a designer; n: the n-th generation of fragments
    engine::Ref<engine::SceneObject> fragmentRoot;  ///< absent until the first fracture

    /// Fractures now (raising onFracture with no instigator at the object's position).
    void CauseFracture();
    /// Cuts the object into fragments and deactivates it (after the last cut when
    /// asynchronous), then raises onCompleted for a designer-placed object, and for later
    /// generations when the refracture options say so. Nothing happens without a mesh.
    void ComputeFracture();
    /// Logs every vertex of the object's own mesh copy: position, normal (with its length) and
    /// texture coordinate.
    void PrintMeshInfo();
    /// The authoring tool's check after a field changed: warns when the parent is not
    /// uniformly scaled.
    void OnValidate();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnUpdate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("CauseFracture", &Fracture::CauseFracture);
    }

private:
    engine::SceneObject& CreateFragmentTemplate();
    void CopyFractureComponent(engine::SceneObject& fragmentTemplate) const;
    /// Steps after the fragments exist: the template goes, the object is deactivated, and the
    /// completion event is raised where it should be.
    void Finish(engine::Ref<engine::SceneObject> fragmentTemplate);
};
