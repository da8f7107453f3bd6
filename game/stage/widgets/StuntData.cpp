/*
 * Fills one pop-up entry: the labels are settled at creation, texts are written by OnInit, and
 * OnRealse queues the entry in its window.
 */
#include "game/stage/widgets/StuntData.h"

#include "engine/core/SceneObject.h"
#include "game/stage/widgets/StuntWnd.h"

namespace {

// Null when either the child or its label is missing; OnInit then skips that text.
engine::Label* ChildLabel(const engine::SceneObject& owner, std::string_view name) {
    const engine::SceneObject* child = owner.Find(name);
    return child ? child->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

void StuntData::OnCreate() {
    if (!stuntNameText) stuntNameText = ChildLabel(Owner(), "StuntNameText");
    if (!stuntTimeText) stuntTimeText = ChildLabel(Owner(), "StuntTimeText");
}

void StuntData::OnInit(const std::string& _name, const std::string& _time) {
    if (stuntNameText) stuntNameText->SetText(_name);
    if (stuntTimeText) stuntTimeText->SetText(_time);
}

void StuntData::OnRealse() {
    if (stuntWnd) stuntWnd->ReleaseStuntFloatData(*this);
}
