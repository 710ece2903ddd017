#include "core/sequence/camera_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "tests/core/start_defaults.h"

using namespace tolvane3;
using tolvane3::testing::StartDefaults;

namespace {

CameraPose PoseFor(const CameraState& state) {
    const std::optional<CameraPose> pose = PoseOf(state);
    EXPECT_TRUE(pose.has_value());
    return pose.value_or(CameraPose{});
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// Within the picture, edges included, give or take rounding.
bool InPicture(const PicturePoint& p) {
    return std::abs(p.x) <= PictureHalfWidth + 1e-9 && std::abs(p.y) <= PictureHalfHeight + 1e-9;
}

}  // namespace

// The start defaults worked out by hand: the distance speed rises 0 -> 3 m/s
// over 0-10 s (15 m); the angle speed is -15 deg/s until 5 s (-75 deg), then
// rises linearly to 20 deg/s at 15 s (at 10 s it is 2.5: -31.25 deg more);
// the height starts moving at 20 s; the zoom falls 0.7 -> 0.3 over 20-30 s.
struct MomentCase {
    double t;
    CameraState expected;
};

class StartDefaultMoments : public ::testing::TestWithParam<MomentCase> {};

TEST_P(StartDefaultMoments, ReadTheFourCurvesExactly) {
    const MomentCase& c = GetParam();
    const CameraMoment moment = MomentAt(AnalyseSequence(StartDefaults()).curves, c.t);
    EXPECT_EQ(moment.problem, ViewProblem::None);
    EXPECT_NEAR(moment.state.distance, c.expected.distance, 1e-9);
    EXPECT_NEAR(moment.state.angle, c.expected.angle, 1e-9);
    EXPECT_NEAR(moment.state.height, c.expected.height, 1e-9);
    EXPECT_NEAR(moment.state.zoom, c.expected.zoom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CameraView, StartDefaultMoments,
                         ::testing::Values(MomentCase{0, {20, -30, 1.5, 0.7}}, MomentCase{10, {5, -136.25, 1.5, 0.7}},
                                           MomentCase{25, {-17.5, 20, 1.5 + 1.25, 0.5}},
                                           MomentCase{30, {-17.5, 20, 7, 0.3}}));

struct ProblemCase {
    const char* name;
    ParameterValues values;
    double t;
    ViewProblem problem;
    int missingField;
};

class ViewProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ViewProblems, SayWhyThereIsNoPicture) {
    const ProblemCase& c = GetParam();
    const CameraMoment moment = MomentAt(AnalyseSequence(c.values).curves, c.t);
    EXPECT_EQ(moment.problem, c.problem);
    EXPECT_EQ(moment.missingField, c.missingField);
    if (c.problem != ViewProblem::MissingValue) {
        EXPECT_EQ(PoseOf(moment.state).has_value(), c.problem == ViewProblem::None);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CameraView, ViewProblems,
    ::testing::Values(
        ProblemCase{"StartAngleNoNumber", StartDefaults({{3, "abc"}}), 0, ViewProblem::MissingValue, 3},
        ProblemCase{"LengthNoNumber", StartDefaults({{4, "lang"}}), 0, ViewProblem::MissingValue, 4},
        ProblemCase{"ZoomZero", StartDefaults({{31, "0"}}), 0, ViewProblem::ZoomNotPositive, -1},
        ProblemCase{"ZoomNegative", StartDefaults({{31, "-0.5"}}), 0, ViewProblem::ZoomNotPositive, -1},
        ProblemCase{"OnTheTargetsGround", StartDefaults({{1, "0"}, {2, "0"}}), 0, ViewProblem::InTarget, -1},
        ProblemCase{"AlmostOnTheGround", StartDefaults({{1, "0.01"}, {2, "0.01"}}), 0, ViewProblem::InTarget, -1},
        // The camera passes the target at 10 + 5/3 s, 1.5 m above its ground.
        ProblemCase{"PassingThrough", StartDefaults(), 10 + 5.0 / 3, ViewProblem::InTarget, -1},
        ProblemCase{"FarAway", StartDefaults({{1, "1e300"}}), 0, ViewProblem::None, -1},
        ProblemCase{"BeyondDoubles", StartDefaults({{1, "1e308"}, {7, "-1e308"}, {8, "-1e308"}}), 30,
                    ViewProblem::OutOfRange, -1},
        ProblemCase{"Defaults", StartDefaults(), 0, ViewProblem::None, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The pose from bearings around the compass, 10 m out, level with the
// target's middle: the camera looks at the target and its right is level.
struct PoseCase {
    const char* name;
    CameraState state;
    Vec3 eye, forward, right;
};

class Poses : public ::testing::TestWithParam<PoseCase> {};

TEST_P(Poses, LookAtTheTargetsMiddle) {
    const PoseCase& c = GetParam();
    const CameraPose pose = PoseFor(c.state);
    ExpectNear(pose.eye, c.eye);
    ExpectNear(pose.forward, c.forward);
    ExpectNear(pose.right, c.right);
    ExpectNear(pose.up, {0, 0, 1});
    const std::optional<PicturePoint> middle = Project(pose, TargetMiddle);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 0, 1e-12);
    EXPECT_NEAR(middle->y, 0, 1e-12);
}

const double Half3 = std::sqrt(3.0) / 2;
INSTANTIATE_TEST_SUITE_P(
    CameraView, Poses,
    ::testing::Values(PoseCase{"North", {10, 0, 1, 1}, {0, 10, 1}, {0, -1, 0}, {-1, 0, 0}},
                      PoseCase{"East", {10, 90, 1, 1}, {10, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                      PoseCase{"South", {10, 180, 1, 1}, {0, -10, 1}, {0, 1, 0}, {1, 0, 0}},
                      PoseCase{
                          "NorthNorthWest", {10, -30, 1, 1}, {-5, 10 * Half3, 1}, {0.5, -Half3, 0}, {-Half3, -0.5, 0}},
                      PoseCase{"NegativeDistanceIsTheOppositeSide", {-10, 0, 1, 1}, {0, -10, 1}, {0, 1, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraView, StartDefaultsLookTowardsBearing150WithSouthRightOfTheMiddle) {
    const CameraPose pose = PoseFor({20, -30, 1.5, 0.7});
    const double bearing = std::atan2(pose.forward.x, pose.forward.y) * 180 / std::numbers::pi;
    EXPECT_NEAR(bearing, 150, 1e-9);
    const auto south = ProjectDirection(pose, {0, -1, 0});
    ASSERT_TRUE(south);
    EXPECT_GT(south->x, 0);
    EXPECT_LT(south->x, PictureHalfWidth);
    EXPECT_FALSE(ProjectDirection(pose, {0, 1, 0}));  // north lies behind
    // Slightly above the target's middle: the horizon is just above the middle.
    const auto horizon = HorizonHeight(pose);
    ASSERT_TRUE(horizon);
    EXPECT_NEAR(*horizon, std::tan(std::atan(0.5 / 20)) / 0.7, 1e-12);
}

TEST(CameraView, ViewAngleIsTwiceTheArcTangentOfTheZoom) {
    EXPECT_NEAR(ViewAngleDegrees(0.7), 69.98, 0.01);
    EXPECT_NEAR(ViewAngleDegrees(1), 90, 1e-12);
}

TEST(CameraView, HalvingTheZoomDoublesTheTargetInThePicture) {
    for (const double zoom : {1.0, 0.7, 0.1}) {
        const CameraPose wide = PoseFor({30, 40, 3, zoom}), narrow = PoseFor({30, 40, 3, zoom / 2});
        for (const BoxFace& face : TargetFaces()) {
            for (const Vec3& corner : face.corners) {
                const auto a = Project(wide, corner), b = Project(narrow, corner);
                ASSERT_TRUE(a && b);
                EXPECT_NEAR(b->x, 2 * a->x, 1e-12);
                EXPECT_NEAR(b->y, 2 * a->y, 1e-12);
            }
        }
    }
}

TEST(CameraView, PointsBehindTheCameraAreClipped) {
    const CameraPose pose = PoseFor({10, 0, 1, 1});  // at (0, 10, 1), looking south
    EXPECT_FALSE(Project(pose, {0, 20, 1}));
    EXPECT_FALSE(Project(pose, {0, 10, 1}));  // the camera's own place
    EXPECT_FALSE(ProjectSegment(pose, {-3, 12, 0}, {3, 30, 0}));

    // A ground line from behind the camera to beyond the target keeps only
    // its part in front, within the picture.
    const auto kept = ProjectSegment(pose, {0.5, 30, 0}, {0.5, -30, 0});
    ASSERT_TRUE(kept);
    for (const PicturePoint& p : *kept) EXPECT_TRUE(InPicture(p));
    EXPECT_NEAR((*kept)[0].y, -PictureHalfHeight, 1e-9);  // enters at the bottom edge
    EXPECT_EQ(kept, ProjectSegment(pose, {0.5, 30, 0}, {0.5, -30, 0}));

    // A ground face around the camera: only the part in front is drawn.
    const std::vector<PicturePoint> ground =
        ProjectPolygon(pose, {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}});
    ASSERT_GE(ground.size(), 3U);
    for (const PicturePoint& p : ground) EXPECT_TRUE(InPicture(p));
    EXPECT_TRUE(ProjectPolygon(pose, {{-5, 20, 0}, {5, 20, 0}, {5, 30, 0}}).empty());
}

TEST(CameraView, TheBoxShowsTheFacesTowardsTheCamera) {
    const CameraPose fromNorthAbove = PoseFor({10, 0, 5, 1});
    int seen = 0;
    for (const BoxFace& face : TargetFaces()) {
        const bool faces = FacesCamera(face, fromNorthAbove);
        seen += faces ? 1 : 0;
        if (faces) {
            EXPECT_TRUE(face.normal == (Vec3{0, 1, 0}) || face.normal == (Vec3{0, 0, 1}));
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST(CameraView, StraightAboveTheTargetThereIsNoHorizonButAPicture) {
    const CameraPose pose = PoseFor({0, 0, 30, 1});
    ExpectNear(pose.forward, {0, 0, -1});
    EXPECT_FALSE(HorizonHeight(pose));
    const auto middle = Project(pose, TargetMiddle);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 0, 1e-12);
}

TEST(CameraView, TheCameraStandsInTheTargetOnlyInsideItsBox) {
    EXPECT_TRUE(InTarget({0, 0, 0, 1}));
    EXPECT_TRUE(InTarget({0, 123, 1, 1}));          // at the middle itself
    EXPECT_TRUE(InTarget({-2, 0, 1.9, 1}));         // 2 m south, inside the 4.5 m length
    EXPECT_FALSE(InTarget({2, 90, 1, 1}));          // 2 m east, beside its 2 m width
    EXPECT_FALSE(InTarget({0, 0, 2.5, 1}));         // above the roof
    EXPECT_FALSE(InTarget({0, 0, -0.5, 1}));        // below the ground
    EXPECT_FALSE(PoseOf({5, 0, 1, std::nan("")}));  // no zoom
    EXPECT_FALSE(PoseOf({5, 0, 1, 0}));
}

// However narrow the view, it looks at the target's middle: one face of the
// box fills the whole picture, and nothing else is in it. Below a zoom whose
// picture is finer than a double's precision, the smallest exact zoom's
// picture is drawn.
TEST(CameraView, ANarrowViewIsFilledByOneFaceOfTheTarget) {
    auto area = [](const std::vector<PicturePoint>& polygon) {
        double twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PicturePoint& a = polygon[i];
            const PicturePoint& b = polygon[(i + 1) % polygon.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    };
    for (const double zoom : {1e-5, 1e-12, 1e-16, 1e-17, 1e-100, 1e-300, 4.9e-324}) {
        const CameraPose pose = PoseFor({20, 150, 1.5, zoom});
        int facesSeen = 0;
        for (const BoxFace& face : TargetFaces()) {
            if (!FacesCamera(face, pose)) continue;
            const std::vector<PicturePoint> seen = ProjectPolygon(pose, {face.corners.begin(), face.corners.end()});
            if (seen.size() < 3) continue;
            ++facesSeen;
            // Exact to far less than a pixel of a picture a thousand pixels wide.
            EXPECT_NEAR(area(seen), 4 * PictureHalfWidth * PictureHalfHeight, 1e-5) << zoom;
            for (const PicturePoint& p : seen) {
                EXPECT_LE(std::abs(p.x), PictureHalfWidth + 1e-5) << zoom;
                EXPECT_LE(std::abs(p.y), PictureHalfHeight + 1e-5) << zoom;
            }
        }
        EXPECT_EQ(facesSeen, 1) << zoom;
        const std::optional<double> horizon = HorizonHeight(pose);
        EXPECT_TRUE(!horizon || std::abs(*horizon) > PictureHalfHeight) << zoom;
    }
}
