#pragma once
// Behaviour telemetry of bought-traffic (买量包) builds: first activation, play time, the first
// completed levels, rewarded videos finished and native advertisements shown and clicked,
// each reported once to the telemetry server as a GET whose query names the package, the
// anonymous user id, the device advertising id (OAID), the action and the app id. Reports go
// out only for buy users, which the server tells once per installation (the package check);
// the counters advance for every user and, like the answer, live in the settings store.
//
// The ad manager adds this component to its own object for 买量包 builds; it survives scene
// loads and is the single Instance() (a later copy destroys its object). Nothing is reported
// before the host has delivered the OAID, by ReceiveOaid on the manager's object or the
// class-level StaticReceiveOaid; a HuaweiRpk build asks the device-id helper for it.
//
// Values that come from outside the build (the OAID, the stored user id) are percent-encoded
// in the query; configuration (package name, app id) goes in as it stands. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "framework/ads/AdParam.h"

namespace ZEM {

class GameBehaviorMgr : public engine::Component {
public:
    /// The milestone counters, stored as JSON under "behavior_data".
    struct BehaviorData {
        int32_t level_num = 0;
        int32_t video_num = 0;
        int32_t screen_num = 0;
        int32_t click_num = 0;

        template <class V>
        void Fields(V& v) {
            v("level_num", level_num);
            v("video_num", video_num);
            v("screen_num", screen_num);
            v("click_num", click_num);
        }
    };
    /// The package check's answer; only `code` is read (1: a buy user).
    struct JsonResponse {
        int32_t code = 0;
        int32_t status = 0;

        template <class V>
        void Fields(V& v) {
            v("code", code);
            v("status", status);
        }
    };

    static constexpr const char* UUID_KEY = "user_uuid";
    static constexpr const char* BEHAVIOR_DATA_KEY = "behavior_data";
    static constexpr const char* GAME_TIME_KEY = "game_time";
    static constexpr const char* ACTIVE_KEY = "is_active";
    static constexpr const char* IS_MAILAING_KEY = "ismailiang";
    /// Every settings key telemetry writes. A reset of the store that must not forget the
    /// user (the wallet's first run) keeps these keys.
    static constexpr std::array<const char*, 5> kSettingsKeys{UUID_KEY, BEHAVIOR_DATA_KEY, GAME_TIME_KEY, ACTIVE_KEY,
                                                              IS_MAILAING_KEY};
    static constexpr std::string_view CHARS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int UUID_LENGTH = 16;

    /// The telemetry server's package-check address: its base (ServerAddresses "telemetry")
    /// followed by "/api/index/".
    static std::string baseUrl();

    std::string actionUrl = ReportAddress("/api/index/huawei");  ///< report endpoint, chosen by platform at start
    std::string packageName;                                     ///< "pkg"; PuryingPackName of the active parameter set
    std::string appId;                                           ///< "APPID"; PuryingAppID of the active parameter set
    BehaviorData behaviorData;
    std::string userUUID;
    bool IsBuyUser = false;                                             ///< reports are sent only when true
    std::shared_ptr<AdFrame::AdParamScriptObject> adParamScriptObject;  ///< not used by the logic

    // ---- class state ----
    struct State {
        engine::Ref<GameBehaviorMgr> instance;
        bool oaidReceived = false;
        std::string oaid = " ";
    };
    static State state;
    static inline bool& oaidReceived = state.oaidReceived;
    static inline std::string& oaid = state.oaid;

    /// The manager, or nullptr before one has started.
    static GameBehaviorMgr* Instance() { return state.instance.Get(); }

    /// Makes `getOaid` the device-id helper a HuaweiRpk build asks for its OAID (the platform
    /// layer registers HuaweiDeviceHelper::GetOAID at start-up). Program wiring, kept across
    /// process-state resets.
    static void SetDeviceIdHelper(std::function<void()> getOaid);

    /// Delivers the device advertising id (the host's call, by name on the manager's object).
    void ReceiveOaid(const std::string& id) { StaticReceiveOaid(id); }
    /// Delivers the device advertising id (the host's call to the class-level receiver
    /// "GameBehaviorMgr" / "StaticReceiveOaid").
    static void StaticReceiveOaid(const std::string& id);

    /// A completed level: counted within the first ten calls; levels 1, 2, 4, 6, 8 and 10
    /// report "L<n>".
    void LevelComplete(int levelNumber);
    /// The 1st to 5th finished rewarded video reports "vclick<n>" (AdMgr::OnRewardFinish).
    void VideoComplete();
    /// Native ads shown; the 4th, 6th, 8th, 10th, 14th, 18th and 22nd report "screen<n>"
    /// (AdMgr::OnNativeShow).
    void AdShow();
    /// The 1st to 5th native ad clicked reports "click<n>" (AdMgr::OnNativeClick).
    void AdClick();

    /// Start-up (below); adding the component runs it at once.
    void OnCreate() override;
    /// Takes the package name and app id from the active parameter set.
    virtual void OnInit();

    // ---- the server's answers, readable on their own (fuzzed) ----
    /// The package check's body: true for a buy user (code 1), false for any other code,
    /// nothing when the body is not a JSON object of the answer's member types.
    static std::optional<bool> ReadPackageAnswer(std::string_view body);
    /// Stored counters; on unreadable text the members read before the problem are kept and
    /// `error` says what went wrong.
    static BehaviorData ReadBehaviorData(std::string_view text, std::string* error);
    /// What the package check's answer does: stores the verdict and starts reporting, or, for
    /// a body that cannot be read, stores nothing (the next launch asks again).
    void HandlePackageAnswer(engine::net::WebResult result, const std::string& error, const std::string& body);

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("ReceiveOaid", &GameBehaviorMgr::ReceiveOaid);
    }

private:
    static std::string ReportAddress(std::string_view path);
    void LoadOrCreateUserId();
    void LoadCounters();
    void SaveCounters();
    engine::Routine WaitForOaid(bool askHelper);
    void CheckBuyUser();
    engine::Routine CheckPackage();
    void StartReporting();
    void ActivationReport();
    engine::Routine CountPlayTime();
    void SendAction(const std::string& action);
    engine::Routine Report(std::string url, std::string action);
};

}  // namespace ZEM
