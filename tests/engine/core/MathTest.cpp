// Conventions of the math types: Euler order, angle ranges, normalisation, handedness.
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// Pins down the conventions of the math types by comparing computed rotations, vectors and
// matrices with known results. This helper compares vectors per component within a tolerance,
// since most results carry float rounding. Exact equality is used where a fixed result such as
// zero or identity is promised.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(MathTest, EulerAppliesZThenXThenYAboutWorldAxes) {
    Quaternion q = Quaternion::Euler(30, 270, 10);
    Quaternion expected =
        Quaternion::AngleAxis(270, Vector3::Up) * Quaternion::AngleAxis(30, Vector3::Right) * Quaternion::AngleAxis(10, Vector3::Forward);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, expected)), 1.0f, 1e-6);
    // Yaw turns forward toward right (left-handed, +Y up).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right);
    // Positive pitch turns forward downwards.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward, Vector3::Down);
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Each pair holds the input and the angles read back: -10 returns as 350, and 360 as 0.
    const Case cases[] = {
        {{30, 270, 0}, {30, 270, 0}},  {{-10, -20, -30}, {350, 340, 330}}, {{0, 360, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},  {{90, 45, 0}, {90, 45, 0}},         {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            float d = std::fabs(e[i] - c.out[i]);
            // Distance around the circle: 359.99 read for an expected 0 gives min(359.99, 0.01) =
            // 0.01 and passes.
            EXPECT_LT(std::min(d, 360.0f - d), 0.05f);
        }
    }
}

TEST(MathTest, NormalisationGivesZeroAtOrBelowTheThreshold) {
    // The threshold itself, 1e-5, still counts as zero; 2e-5 below is normalised to full length.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized(), Vector3::Zero);
    EXPECT_EQ(Vector3(0, 0, 0).Normalized(), Vector3::Zero);
    ExpectNear(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right);
    // A zero direction defines no rotation, and identity is the agreed answer.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
}

TEST(MathTest, LookRotationAndMatrixInverseAgree) {
    // The direction has length of about 1.41, so LookRotation has to cope with input that is not
    // normalised.
    Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::Up);
    ExpectNear(q * Vector3::Forward, Vector3(1, 0, 1).Normalized());
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    Vector3 p{0.5f, -1, 4};
    // Taking the point through the matrix and its inverse must return it, with translation,
    // rotation and scale all involved.
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}
