#pragma once
// A fresh engine at a fixed local date-time whose content folder is a temporary one holding
// the ad parameter asset a test writes.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "framework/ads/AdParam.h"
#include "tests/support/StandardEngineFixture.h"

namespace ads_test {

class AdsFixture : public testing_support::StandardEngineFixture {
protected:
    AdsFixture() {
        dir_ = std::filesystem::temp_directory_path() /
               ("zem-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::create_directories(dir_ / "data");
        engine::Resources::SetContentRoot(dir_);
        // 2026-03-04 10:00, a working hour of a working day.
        clock = std::make_shared<engine::FixedClockSource>(
            ZEM::AdFrame::SerializableDateTime(2026, 3, 4, 10, 0, 0).ToDateTime());
        engine::Clock::SetSource(clock);
    }
    ~AdsFixture() override {
        engine::Resources::SetContentRoot({});
        std::filesystem::remove_all(dir_);
    }

    /// An Editor build whose limit dates lie in the past, changed by `edit`.
    static ZEM::AdFrame::AdParam Params(const std::function<void(ZEM::AdFrame::AdParam&)>& edit = {}) {
        ZEM::AdFrame::AdParam p;
        p.projectName = "测试游戏";
        p.platform = ZEM::AdFrame::Platform::Editor;
        p.AdLimitPara.limitTime = ZEM::AdFrame::SerializableDateTime(2024, 1, 1);
        p.AdLimitPara.limitTime_treasure = ZEM::AdFrame::SerializableDateTime(2024, 1, 1);
        if (edit) edit(p);
        return p;
    }
    /// Writes "广告参数SO" holding one parameter set.
    void WriteAsset(const ZEM::AdFrame::AdParam& p) {
        ZEM::AdFrame::AdParamScriptObject so;
        so.adParams = {p};
        WriteText("广告参数SO", engine::json::ToJson(so, true));
    }
    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "data" / std::filesystem::u8path(name + ".json")) << text;
    }

    std::shared_ptr<engine::FixedClockSource> clock;

private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

}  // namespace ads_test
