// The stress run: ten successive random cuts, many sequences per shape; every piece must come
// out closed, welded by exact position as a renderer or a physics engine welds it, and the
// volumes must add up. CI runs a few sequences per shape; GEOMETRY_STRESS_SEQUENCES=400 runs
// the full figure and prints it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "GeometryTestSupport.h"
#include "engine/base/Log.h"

namespace {

int Sequences() {
    const char* text = std::getenv("GEOMETRY_STRESS_SEQUENCES");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 12;
}

}  // namespace

TEST(SliceStressTest, TenSuccessiveRandomCutsLeaveOnlyClosedPieces) {
    const int sequences = Sequences();
    for (size_t s = 0; s < geometry_test::StressShapes().size(); ++s) {
        const geometry_test::StressShape& shape = geometry_test::StressShapes()[s];
        const FragmentData source(*shape.mesh());
        const double volume = geometry_test::SignedVolume(source);
        int openNear = 0, openExact = 0, badVolume = 0, warned = 0;
        std::string first;
        for (int q = 0; q < sequences; ++q) {
            engine::LogCapture log;
            const auto pieces =
                geometry_test::CutSequence(source, 1000003u * (s + 1) + static_cast<uint64_t>(q), 10, {});
            bool near = true, exact = true;
            double sum = 0;
            for (const auto& piece : pieces) {
                const geometry_test::SurfaceReport r = geometry_test::CheckClosed(*piece, geometry_test::Weld::Exact);
                if (!r.problem.empty() && first.empty())
                    first = std::string(shape.name) + ", sequence " + std::to_string(q) + ": " + r.problem;
                exact = exact && r.problem.empty();
                near = near && geometry_test::CheckClosed(*piece).problem.empty();
                sum += r.volume;
            }
            openNear += !near;
            openExact += !exact;
            badVolume += !(std::fabs(sum - volume) <= 1e-4 * volume);
            warned += !log.Entries().empty();
        }
        if (sequences != 12) {
            std::printf(
                "stress %-16s %d sequences: open (welded within 1e-5) %d, open (exact) %d, volume off %d, "
                "warnings %d\n",
                shape.name, sequences, openNear, openExact, badVolume, warned);
        }
        EXPECT_EQ(openExact, 0) << shape.name << "; first: " << first;
        EXPECT_EQ(openNear, 0) << shape.name;
        EXPECT_EQ(badVolume, 0) << shape.name;
    }
}
