#pragma once
// The per-build advertisement and platform settings (AdParam) and the records inside it, as
// the configuration asset "广告参数SO" holds them (AdParamScriptObject). Members are listed in
// declaration order; that is also the order of the keys when a set is sent as JSON.
// framework/ads/README.md documents the asset's file format.

#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "framework/ads/AdTypes.h"

namespace ZEM::AdFrame {

/// A calendar date-time stored as six fields; read as local time with no zone conversion.
struct SerializableDateTime {
    int year = 2024;
    int month = 1;
    int day = 1;
    int hour = 7;
    int minute = 0;
    int second = 0;

    /// 2024-01-01 07:00:00.
    SerializableDateTime() = default;
    /// The date and time of day of `t` (milliseconds dropped).
    explicit SerializableDateTime(const engine::DateTime& t);
    /// That day at 00:00:00.
    SerializableDateTime(int year, int month, int day);
    SerializableDateTime(int year, int month, int day, int hour, int minute, int second);

    /// The local date-time with these six fields.
    engine::DateTime ToDateTime() const;
    /// The fields name a real calendar moment (configuration may not).
    bool IsValid() const { return ToDateTime().IsValid(); }

    template <class V>
    void Fields(V& v) {
        v("year", year);
        v("month", month);
        v("day", day);
        v("hour", hour);
        v("minute", minute);
        v("second", second);
    }
};

/// Hour and minute of a day.
struct time_h_m {
    int hour = 0;
    int minute = 0;

    time_h_m() = default;
    time_h_m(int h, int m) : hour(h), minute(m) {}

    template <class V>
    void Fields(V& v) {
        v("hour", hour);
        v("minute", minute);
    }
};

/// The working-hours window.
struct LimitStrategy {
    time_h_m start{7, 0};
    time_h_m end{19, 0};

    template <class V>
    void Fields(V& v) {
        v("start", start);
        v("end", end);
    }
};

/// Ad-limit settings of one build; the ad-limit policies give them their effect.
struct AdLimitPara {
    bool BlackWhiteOpen = true;                            ///< master switch: false blocks banners and natives outright
    SerializableDateTime limitTime{2026, 1, 1, 19, 0, 0};  ///< ads blocked until then
    bool HasTreasure = true;                               ///< treasure reward offered at all
    SerializableDateTime limitTime_treasure{2026, 1, 1, 19, 0, 0};  ///< treasure blocked until then
    bool LimitLocationOpen = false;
    AdLocal LimitLocationType = AdLocal::FewRegionsPlusSome;
    bool LimitWorkingTimeOpen = false;
    LimitStrategy limitStrategy;

    template <class V>
    void Fields(V& v) {
        v("BlackWhiteOpen", BlackWhiteOpen);
        v("limitTime", limitTime);
        v("HasTreasure", HasTreasure);
        v("limitTime_treasure", limitTime_treasure);
        v("LimitLocationOpen", LimitLocationOpen);
        v("LimitLocationType", LimitLocationType);
        v("LimitWorkingTimeOpen", LimitWorkingTimeOpen);
        v("limitStrategy", limitStrategy);
    }
};

/// Launch-page rights-holder lines and age rating.
struct StartAllData {
    std::string company = "著作权人：";
    std::string accession = "登记号：";
    Age age = Age::Age_12;

    template <class V>
    void Fields(V& v) {
        v("company", company);
        v("accession", accession);
        v("age", age);
    }
};

/// A reference to an image of the game's content, by resource path. Only the launch page's
/// own copy is shown; the reference means nothing outside the game.
struct ImageReference {
    std::string path;

    template <class V>
    void Fields(V& v) {
        v("path", path);
    }
};

/// One build's parameter set. The placeholder ids are the field names themselves; a build
/// replaces them. An empty unit id means the build has no such unit.
struct AdParam {
    std::string projectName = "广告名称";
    AdFrame::Platform platform = AdFrame::Platform::VivoRpk;
    std::string PackageName;
    ImageReference Icon;
    std::string AppId = "AppId";
    std::string ClientId = "ClientId";
    bool usingTextArea = false;
    std::string YSCompany;  ///< the maker's company name (configuration)
    std::string YSCompanyTextArea;
    StartAllData startAllData;
    bool UsingAdviseImg = false;
    ImageReference AdviseImg;
    std::string SplashId = "SplashId";
    std::string BannerId = "BannerId";
    std::string RewardVideoId = "RewardVideoId";
    std::string OtherNativeId = "OtherNativeId";
    std::string PauseNativeId = "PauseNativeId";
    std::string ResultNativeId = "ResultNativeId";
    std::string InsertId = "InsertId";
    std::string SubscribeString;
    std::string ImgUrl;
    std::string FeedGameIds;    ///< configuration; not read by the game
    std::string CustomFeedIds;  ///< feed-subscription ids (configuration)
    AdFrame::AdLimitPara AdLimitPara;
    AdFrame::AdLimitType AdLimitType = AdFrame::AdLimitType::Normal;
    std::string JOV_PKG;
    std::string Changle;
    AdFrame::PackType PackType = AdFrame::PackType::Normal;
    std::string PuryingPackName;  ///< package name reported by telemetry (configuration)
    std::string PuryingAppID;     ///< app id reported by telemetry (configuration)

    template <class V>
    void Fields(V& v) {
        v("projectName", projectName);
        v("platform", platform);
        v("PackageName", PackageName);
        v("Icon", Icon);
        v("AppId", AppId);
        v("ClientId", ClientId);
        v("usingTextArea", usingTextArea);
        v("YSCompany", YSCompany);
        v("YSCompanyTextArea", YSCompanyTextArea);
        v("startAllData", startAllData);
        v("UsingAdviseImg", UsingAdviseImg);
        v("AdviseImg", AdviseImg);
        v("SplashId", SplashId);
        v("BannerId", BannerId);
        v("RewardVideoId", RewardVideoId);
        v("OtherNativeId", OtherNativeId);
        v("PauseNativeId", PauseNativeId);
        v("ResultNativeId", ResultNativeId);
        v("InsertId", InsertId);
        v("SubscribeString", SubscribeString);
        v("ImgUrl", ImgUrl);
        v("FeedGameIds", FeedGameIds);
        v("CustomFeedIds", CustomFeedIds);
        v("AdLimitPara", AdLimitPara);
        v("AdLimitType", AdLimitType);
        v("JOV_PKG", JOV_PKG);
        v("Changle", Changle);
        v("PackType", PackType);
        v("PuryingPackName", PuryingPackName);
        v("PuryingAppID", PuryingAppID);
    }
};

/// The configuration asset "广告参数SO": the parameter sets and the index of the one in use.
struct AdParamScriptObject {
    std::vector<AdParam> adParams{AdParam{}};
    int currentParamIndex = 0;

    /// The set at `currentParamIndex`, or nullptr when the list is empty or the index is
    /// negative or past its end.
    AdParam* GetAdParam();

    template <class V>
    void Fields(V& v) {
        v("adParams", adParams);
        v("currentParamIndex", currentParamIndex);
    }
};

}  // namespace ZEM::AdFrame
