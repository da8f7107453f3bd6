#pragma once
// The gold display: the balance on a label and a button offering 1000 gold for watching a
// rewarded video. One per scene that shows gold; `instance` is the most recently created,
// which the wallet refreshes on every save. When created it shows the stored "Currency" (0
// when none is stored); a value below 0 is shown as 0 and leaves the stored balance alone.
//
// The offer: a HUD dialog ("观看视频", "观看视频获得1000金币", confirm "获得金币"); confirming asks
// for a rewarded video, and only its success adds 1000 gold and says "恭喜" / "获得1000金币".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ZEM {

class ResourceWnd : public engine::Component {
public:
    struct State {
        engine::Ref<ResourceWnd> instance;
    };
    static State state;
    static inline engine::Ref<ResourceWnd>& instance = state.instance;

    /// Gold granted by one watched video.
    static constexpr int kVideoGold = 1000;

    engine::Ref<engine::Label> goldText;
    int goldNum = 0;                         ///< displayed balance
    engine::Ref<engine::Button> addCionBtn;  ///< the watch-video offer

    int GoldNum() const { return goldNum; }
    /// Logs "刷新UI" and the value, keeps it (0 for a negative value, logged), refreshes.
    void SetGoldNum(int value);
    /// The label shows goldNum (logged "金币Text为空" without a label).
    void RefreshResourceWnd();
    /// The watch-video offer (bound to addCionBtn when the display first updates).
    void AddCionButtonOnclick();

    void OnCreate() override;
    void OnStart() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("AddCionButtonOnclick", &ResourceWnd::AddCionButtonOnclick);
    }
};

}  // namespace ZEM
