#pragma once
// Results of the custom native advertisements of the HarmonyOS quick-game runtime, as plain
// records in their JSON form. Their transport lies outside this game: no adapter here
// creates, sends or parses them.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace HWWASM {

enum class CustomNativeAdCallbackType : int { SUCCESS = 0, FAIL = 1, COMPLETE = 2 };

struct CustomNativeAdCallbackResultBase {
    std::string _callbackId;
    CustomNativeAdCallbackType _callbackType = CustomNativeAdCallbackType::FAIL;

    template <class V>
    void Fields(V& v) {
        v("_callbackId", _callbackId);
        v("_callbackType", _callbackType);
    }
};

struct CustomNativeAdCallbackResult : CustomNativeAdCallbackResultBase {
    int code = 0;
    std::string msg;

    template <class V>
    void Fields(V& v) {
        CustomNativeAdCallbackResultBase::Fields(v);
        v("code", code);
        v("msg", msg);
    }
};

struct CustomNativeAdErrorCallbackResult : CustomNativeAdCallbackResultBase {
    int errCode = 0;
    std::string errMsg;

    template <class V>
    void Fields(V& v) {
        CustomNativeAdCallbackResultBase::Fields(v);
        v("errCode", errCode);
        v("errMsg", errMsg);
    }
};

struct CustomNativeAdItem {
    std::string adId;
    std::string title;
    std::string desc;
    std::string source;
    std::string icon;
    std::vector<std::string> imgUrlList;
    std::vector<std::string> videoUrlList;
    std::vector<std::string> videoRatio;
    std::string logoUrl;
    std::string clickBtnTxt;
    int creativeType = 0;
    int interactionType = 0;

    template <class V>
    void Fields(V& v) {
        v("adId", adId);
        v("title", title);
        v("desc", desc);
        v("source", source);
        v("icon", icon);
        v("imgUrlList", imgUrlList);
        v("videoUrlList", videoUrlList);
        v("videoRatio", videoRatio);
        v("logoUrl", logoUrl);
        v("clickBtnTxt", clickBtnTxt);
        v("creativeType", creativeType);
        v("interactionType", interactionType);
    }
};

struct CustomNativeAdSuccessCallbackResult : CustomNativeAdCallbackResultBase {
    std::vector<CustomNativeAdItem> adList;

    template <class V>
    void Fields(V& v) {
        CustomNativeAdCallbackResultBase::Fields(v);
        v("adList", adList);
    }
};

/// Scene components a HarmonyOS port would fill in; they have no members here.
class CustomNativeAd : public engine::Component {};
class CustomNativeAdHandler : public engine::Component {};
/// Holder of a typed result callback; no members here.
template <class T>
class CustomNativeAdCallBack {};

}  // namespace HWWASM
