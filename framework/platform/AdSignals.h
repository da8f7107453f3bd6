/*
 * Holds data records that list their own members to a visitor. Fields hands over each member as a
 * name and an lvalue, so a single list can serve a visitor that reads the members as well as one
 * that fills them. The signal records derive from SignalBase and pass its code and message first,
 * then their own members, while the option records stand alone. The quoted names are the keys, so
 * renaming a member in C++ leaves the JSON form alone as long as its string stays the same.
 */
#pragma once
// Signals and advertisement options of the quick-game and HarmonyOS adapters, as plain
// records in their JSON form (members in the order listed). Their transports lie outside this
// game: no adapter here creates, sends or parses them. Defaults are those of a new record.

#include <string>
#include <vector>

namespace ZEM::AdFrame {

struct SignalBase {
    // The error test looks at this member alone: a record with a message but an empty code counts
    // as no error.
    std::string code;
    std::string message;

    virtual ~SignalBase() = default;
    /// The record's full type name.
    virtual std::string Identify() const { return "ZEM::AdFrame::SignalBase"; }
    /// True when `code` is not empty.
    bool hasError() const { return !code.empty(); }

    // A template cannot be virtual, so a call through a SignalBase reference visits code and
    // message only, even though Identify does dispatch to the derived type. Visit a signal through
    // its concrete type to get all of its members.
    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("message", message);
    }
};

struct RewardVerifyConfig {
    std::string customData;
    std::string userId;

    template <class V>
    void Fields(V& v) {
        v("customData", customData);
        v("userId", userId);
    }
};

struct Advertisement {
    int adType = 0;
    std::string uniqueId;
    bool rewarded = false;
    bool shown = false;
    bool clicked = false;
    RewardVerifyConfig rewardVerifyConfig;
    // The one flag here that starts true; a new record is otherwise not rewarded, shown or
    // clicked.
    bool isFullScreen = true;

    template <class V>
    void Fields(V& v) {
        v("adType", adType);
        v("uniqueId", uniqueId);
        v("rewarded", rewarded);
        v("shown", shown);
        v("clicked", clicked);
        // The nested record is passed whole, so the visitor must be able to take a type that has
        // its own Fields.
        v("rewardVerifyConfig", rewardVerifyConfig);
        v("isFullScreen", isFullScreen);
    }
};

struct OaidSignal : SignalBase {
    std::string oaid;

    std::string Identify() const override { return "ZEM::AdFrame::OaidSignal"; }
    template <class V>
    void Fields(V& v) {
        // The derived Fields hides the one in the base, so this qualified call is what brings code
        // and message into the record. The other signals below follow the same pattern, and
        // dropping the call from one would silently lose both members.
        SignalBase::Fields(v);
        v("oaid", oaid);
    }
};

struct AdsLoadSignal : SignalBase {
    std::vector<Advertisement> ads;

    std::string Identify() const override { return "ZEM::AdFrame::AdsLoadSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        // Handed over as one vector, including when it is empty; the visitor has to deal with a
        // list of records.
        v("ads", ads);
    }
};

// Repeats the first five members of Advertisement directly beside code and message, not as a
// nested record, so a change to those members has to be made in both places to keep them alike.
struct AdsShowSignal : SignalBase {
    int adType = 0;
    std::string uniqueId;
    bool rewarded = false;
    bool shown = false;
    bool clicked = false;

    std::string Identify() const override { return "ZEM::AdFrame::AdsShowSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        v("adType", adType);
        v("uniqueId", uniqueId);
        v("rewarded", rewarded);
        v("shown", shown);
        v("clicked", clicked);
    }
};

struct AdsStatusSignal : SignalBase {
    int AdType = 0;
    std::string AdStatus;

    std::string Identify() const override { return "ZEM::AdFrame::AdsStatusSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        // Both keys here begin with a capital, unlike adType in the other records. JSON names are
        // case-sensitive, so AdType and adType are different keys.
        v("AdType", AdType);
        v("AdStatus", AdStatus);
    }
};

// Whether a login failed is read from code through hasError; an empty accountName does not count
// as an error there.
struct LoginSignal : SignalBase {
    std::string accountName;
    bool needBinding = false;
    std::string authorizationCode;
    std::string idToken;
    std::string openID;
    std::string avatarUri;
    std::string nickName;
    std::string email;
    std::vector<std::string> authorizedScopes;
    bool showLoginDialog = false;

    std::string Identify() const override { return "ZEM::AdFrame::LoginSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        v("accountName", accountName);
        v("needBinding", needBinding);
        v("authorizationCode", authorizationCode);
        v("idToken", idToken);
        v("openID", openID);
        v("avatarUri", avatarUri);
        v("nickName", nickName);
        v("email", email);
        v("authorizedScopes", authorizedScopes);
        v("showLoginDialog", showLoginDialog);
    }
};

struct GamePlayerInitSignal : SignalBase {
    std::string successMessage;

    std::string Identify() const override { return "ZEM::AdFrame::GamePlayerInitSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        v("successMessage", successMessage);
    }
};

struct LogoutSignal : SignalBase {
    std::string state;

    std::string Identify() const override { return "ZEM::AdFrame::LogoutSignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        v("state", state);
    }
};

struct Login_VerifySignal : SignalBase {
    std::string thirdOpenId;
    // Text here, but a bool in ThirdUserInfo, so the value cannot be assigned from one record to
    // the other without a conversion.
    std::string isRealName;

    std::string Identify() const override { return "ZEM::AdFrame::Login_VerifySignal"; }
    template <class V>
    void Fields(V& v) {
        SignalBase::Fields(v);
        v("thirdOpenId", thirdOpenId);
        v("isRealName", isRealName);
    }
};

// Carries the same customData and userId pair as RewardVerifyConfig, but at the top level of the
// record.
struct AdDisplayOptions {
    std::string customData;
    std::string userId;
    bool useMobileDataReminder = false;
    bool mute = false;
    int audioFocusType = 0;
    int refreshTime = 30000;  ///< milliseconds

    template <class V>
    void Fields(V& v) {
        v("customData", customData);
        v("userId", userId);
        v("useMobileDataReminder", useMobileDataReminder);
        v("mute", mute);
        v("audioFocusType", audioFocusType);
        v("refreshTime", refreshTime);
    }
};

struct AdRequestParams {
    std::string adId;
    int adType = 0;
    int adCount = 1;
    int adWidth = 360;
    int adHeight = 57;
    std::string adSearchKeyword;
    bool isPreload = false;
    bool enableDirectReturnVideoAd = false;
    std::string oaid;

    template <class V>
    void Fields(V& v) {
        v("adId", adId);
        v("adType", adType);
        v("adCount", adCount);
        v("adWidth", adWidth);
        v("adHeight", adHeight);
        v("adSearchKeyword", adSearchKeyword);
        v("isPreload", isPreload);
        v("enableDirectReturnVideoAd", enableDirectReturnVideoAd);
        v("oaid", oaid);
    }
};

// The options are ints and not bools, which leaves room for a third value: the two tagFor members
// start at -1, while nonPersonalizedAd starts at 0 and allowMobileTraffic at 1.
struct AdOptions {
    int tagForChildProtection = -1;
    std::string adContentClassification = "A";
    int nonPersonalizedAd = 0;
    int totalDuration = 0;
    std::string placementAdCountDownDesc;
    int allowMobileTraffic = 1;
    int tagForUnderAgeOfPromise = -1;

    template <class V>
    void Fields(V& v) {
        v("tagForChildProtection", tagForChildProtection);
        v("adContentClassification", adContentClassification);
        v("nonPersonalizedAd", nonPersonalizedAd);
        v("totalDuration", totalDuration);
        v("placementAdCountDownDesc", placementAdCountDownDesc);
        v("allowMobileTraffic", allowMobileTraffic);
        v("tagForUnderAgeOfPromise", tagForUnderAgeOfPromise);
    }
};

// Numbering starts at 1, so a value-initialised range (0) equals none of the enumerators, and a
// switch over the range has to allow for that.
enum class ThirdUserAgeRange : int { AGE_RANGE_8 = 1, AGE_RANGE_16 = 2, AGE_RANGE_18 = 3, AGE_RANGE_ADULT = 4 };

struct ThirdUserInfo {
    std::string thirdOpenId = "testPlayerThirdId";
    bool isRealName = false;
    bool isAdult = false;
    ThirdUserAgeRange ageRange{};  ///< 0 until set: no range

    template <class V>
    void Fields(V& v) {
        v("thirdOpenId", thirdOpenId);
        v("isRealName", isRealName);
        v("isAdult", isAdult);
        // The visitor receives the enum type itself, not an int, so it needs a way to handle
        // enums.
        v("ageRange", ageRange);
    }
};

struct OHThirdAccountInfo {
    std::string accountIcon;
    std::string accountName;

    template <class V>
    void Fields(V& v) {
        v("accountIcon", accountIcon);
        v("accountName", accountName);
    }
};

}  // namespace ZEM::AdFrame
