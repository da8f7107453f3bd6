#pragma once
// Opacity and input switches for a whole subtree. Opacities multiply down the tree; a group
// that ignores parent groups starts afresh. Below a group with opacity 0 nothing is drawn or
// clicked; `blocksRaycasts` false lets the pointer through to what lies beneath;
// `interactable` false makes buttons, toggles and sliders below it ignore the pointer.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class GroupOpacity : public Component {
public:
    /// 0..1; values outside are clamped.
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    /// What the enabled groups at and above `object` add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
