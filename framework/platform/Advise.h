#pragma once
// The launch page of the start scene: the age-advisory badge, the rights-holder and
// software-registration lines, an optional advisory image, and the platform login through the
// current SDK adapter. Once login succeeds it shows the splash advertisement and loads scene
// 1 a second later; a failed login shows the retry page. On Android builds whose host reports
// the game-centre result, it also proceeds 3 s after that result, except where the platform
// only proceeds on login success (Huawei and Xiaomi channels, HarmonyOS and Huawei
// quick-game builds).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ads/AdTypes.h"

namespace ZEM {

class Advise : public engine::Component {
public:
    std::string company = "著作权人：";  ///< replaced at start from the active parameter set
    std::string accession = "登记号：";  ///< replaced at start from the active parameter set
    AdFrame::Age age = AdFrame::Age::Age_12;
    engine::Ref<engine::SceneObject> age8;          ///< badge shown for Age_8
    engine::Ref<engine::SceneObject> age12;         ///< badge shown for Age_12
    engine::Ref<engine::SceneObject> age16;         ///< badge shown for Age_16
    engine::Ref<engine::Label> companyText;         ///< unset: the child named "company"
    engine::Ref<engine::Label> accessionText;       ///< unset: the child named "accession"
    engine::Ref<engine::Image> AdviseImg;           ///< the advisory image (not changed by code)
    engine::Ref<engine::SceneObject> adviseImgGO;   ///< holder of the image, shown per UsingAdviseImg
    engine::Ref<engine::SceneObject> page_hwlogin;  ///< the login-retry page
    engine::Ref<engine::Button> btn_Login;          ///< retry login (on the retry page)
    engine::Ref<engine::Button> btn_Exit;           ///< quit (on the retry page)

    /// The launch sequence: texts and badge from the parameter set, then Login of the adapter.
    void OnStart() override;
    /// Listens to the login events and the game-centre result while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // ---- event handlers ----
    /// Toast "登录成功", hide the retry page, splash, and scene 1 after 1 s (game clock).
    void OnLoginSuccess();
    /// Show the retry page and toast "登录失败，请检查网络后重试".
    void OnLoginFail();
    /// Code 1 off the Huawei channel: LoadScene after 3 s (game clock).
    void GameCenterResult(int code);
    /// The TT feed entry; nothing else happens on it here.
    void OnFeedDirectEnterGame();

    // ---- buttons and delayed calls ----
    /// LoginAgain of the current adapter.
    void OnClickBtnLogin();
    /// Quits the application.
    void OnClickBtnExit();
    /// LoadSceneAsync, unless the platform proceeds only through login success.
    void LoadScene();
    /// Starts loading build index 1 asynchronously.
    void LoadSceneAsync();
    /// Opens the privacy window in consent mode.
    void ShowPrivacy();
    /// Shows adviseImgGO when the parameter set's UsingAdviseImg is true, hides it otherwise.
    void SetAdviseImg();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("LoadScene", &Advise::LoadScene);
        t.Add("LoadSceneAsync", &Advise::LoadSceneAsync);
    }

private:
    void ShowAgeBadge();
    /// `field`, else the label on the child named `childName`.
    engine::Label* FindLabel(const engine::Ref<engine::Label>& field, const char* childName) const;
};

}  // namespace ZEM
