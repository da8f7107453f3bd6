#pragma once
// A fresh engine standing at a fixed local date-time, and a way to put a policy on an object.

#include <list>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/core/SceneObject.h"
#include "framework/adlimit/NormalAdLimit.h"
#include "tests/support/StandardEngineFixture.h"

namespace adlimit_test {

inline engine::DateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return ZEM::AdFrame::SerializableDateTime(y, mo, d, h, mi, s).ToDateTime();
}

class ClockedFixture : public testing_support::StandardEngineFixture {
protected:
    explicit ClockedFixture(engine::StandardModuleOptions options = engine::StandardModuleOptions::Headless())
        : StandardEngineFixture(std::move(options)), clock(std::make_shared<engine::FixedClockSource>(At(2026, 1, 7, 12, 0))) {
        engine::Clock::SetSource(clock);
    }
    /// A policy of type P on a new object, initialised with a copy of `param` that the fixture
    /// keeps (a policy reads the working-hour window from its parameter set for good).
    template <class P = ZEM::AdFrame::NormalAdLimit>
    P& Policy(const ZEM::AdFrame::AdParam& param,
              std::shared_ptr<ZEM::AdFrame::SelectedDatesScriptObject> dates = nullptr) {
        auto& p = engine::SceneObject::Create("policy").AddComponent<P>();
        p.OnInit(params_.emplace_back(param), std::move(dates));
        return p;
    }
    /// The parameter set the latest Policy() was initialised with.
    ZEM::AdFrame::AdParam& LatestParams() { return params_.back(); }

    std::shared_ptr<engine::FixedClockSource> clock;

private:
    std::list<ZEM::AdFrame::AdParam> params_;
};

}  // namespace adlimit_test
