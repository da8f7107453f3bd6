// Feeds GetPlatformInfo whatever a host's getInfo may answer. Beyond what the sanitizers
// catch, it checks that an answer is either taken whole (the text returned as it came, the
// channel id within 0..6) or changes nothing at all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/android/AndroidHost.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/AndroidApkSdk.h"

namespace {

class InfoHost final : public engine::android::HostActivity {
public:
    std::string info;
    std::string getInfo() override { return info; }
    void SendUnityMessageToPlatform(int, const std::optional<std::string>&) override {}
    std::shared_ptr<engine::android::HostVibrator> getSystemService(std::string_view) override { return nullptr; }
};

constexpr int kUntouched = -123456789;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<InfoHost> host = [] {
        auto h = std::make_shared<InfoHost>();
        engine::android::AndroidHost::Install(h);
        return h;
    }();
    ZEM::AdFrame::AndroidApkSdk::m_GameHelperJavaClass = host.get();
    host->info.assign(reinterpret_cast<const char*>(data), size);

    ZEM::PlatformMessage::mChannel = kUntouched;
    ZEM::PlatformMessage::mServertype = "untouched";
    std::string taken = ZEM::AdFrame::AndroidApkSdk::GetPlatformInfo();
    if (taken.empty()) {
        if (ZEM::PlatformMessage::mChannel != kUntouched || ZEM::PlatformMessage::mServertype != "untouched")
            __builtin_trap();  // a refused answer changed the platform information
    } else {
        if (taken != host->info) __builtin_trap();
        int id = ZEM::PlatformMessage::GetPlatformId();
        if (id < 0 || id > 6) __builtin_trap();
    }
    return 0;
}
