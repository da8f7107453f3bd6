#include "framework/economy/TreasureBtn.h"

#include "engine/core/SceneObject.h"
#include "framework/economy/TreasureWnd.h"

namespace ZEM {

void TreasureBtn::OnStart() {
    btn = GetComponent<engine::Button>();
    if (!btn || !TreasureWnd::CanShowTreasure()) return;  // left without an action for this scene
    btn->onClick.AddListener(*this, [] { TreasureWnd::Open(); });
}

}  // namespace ZEM
