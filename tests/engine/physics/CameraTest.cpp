// Camera rays and projections: screen to world and back, the near plane, matrices, the main camera.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Vector3;

// The pose is in world space, with angles in degrees; fov is the vertical field of view, as the
// top edge test relies on.
struct CameraPose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fov;
};

// Identity keeps world and camera axes equal, which makes a failure easy to read. Tilted turns
// about all three axes with a narrower view, so a mistake in rotation order or sign is far less
// likely to cancel out.
const CameraPose POSES[] = {
    {"Identity", {0, 0, 0}, {0, 0, 0}, 60},
    {"GameView", {0, 18, -9}, {60, 0, 0}, 60},
    {"Tilted", {3, -2, 7}, {-20, 135, 10}, 40},
};

class CameraMath : public PhysicsTest, public ::testing::WithParamInterface<CameraPose> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Tests below hard-code this size: the centre pixel is (360, 640) and normalized
        // coordinates are scaled by 720 and 1280.
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* go = world_->CreateObject("Camera");
        go->transform->SetPosition(GetParam().position);
        go->transform->SetEulerAngles(GetParam().euler);
        camera_ = go->AddComponent<Camera>();
        camera_->fieldOfView = GetParam().fov;
    }
    // Belongs to the GameObject made in SetUp; the fixture just borrows it.
    Camera* camera_ = nullptr;
};

// The centre, two opposite corners and two uneven points inside, so that swapped or flipped axes
// show up.
const Vector3 PIXELS[] = {{360, 640, 0}, {0, 0, 0}, {720, 1280, 0}, {100, 1100, 0}, {650, 30, 0}};

// Every point along a pixel's ray must project back to that pixel. Distance 0 tests the ray's
// origin and 25 a point well into the scene.
TEST_P(CameraMath, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
    for (Vector3 px : PIXELS)
        for (float d : {0.0f, 1.0f, 25.0f}) {
            engine::Ray ray = camera_->ScreenPointToRay(px);
            Vector3 back = camera_->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, px.x, 0.05f) << px.x << "," << px.y << " at " << d;
            EXPECT_NEAR(back.y, px.y, 0.05f) << px.x << "," << px.y << " at " << d;
        }
}

TEST_P(CameraMath, RaysStartOnTheNearPlaneAndLeaveTheCamera) {
    Vector3 forward = camera_->transform->Forward();
    for (Vector3 px : PIXELS) {
        engine::Ray ray = camera_->ScreenPointToRay(px);
        // z is depth along the camera's forward axis, not distance, so it is 0.3 for corner pixels
        // too, even though their origins lie farther from the camera.
        EXPECT_NEAR(camera_->WorldToScreenPoint(ray.origin).z, 0.3f, 1e-4f);
        Vector3 fromCamera = (ray.origin - camera_->transform->GetPosition()).Normalized();
        // A dot product of 1 between unit vectors means that the ray continues the line from the
        // camera's position through its origin.
        EXPECT_NEAR(Vector3::Dot(fromCamera, ray.direction), 1, 1e-5f);
    }
    engine::Ray centre = camera_->ScreenPointToRay({360, 640, 0});
    EXPECT_NEAR(Vector3::Dot(centre.direction, forward), 1, 1e-6f);
    // On the central ray depth and distance coincide, so here the plain distance must be 0.3 as
    // well.
    EXPECT_NEAR(Vector3::Distance(centre.origin, camera_->transform->GetPosition()), 0.3f, 1e-5f);
}

TEST_P(CameraMath, TopEdgeIsHalfTheVerticalFieldOfViewAway) {
    // x stays at the centre so that the angle to forward is purely vertical: with a field of view
    // of 60 it must come to 30 degrees.
    engine::Ray top = camera_->ScreenPointToRay({360, 1280, 0});
    float angle =
        std::acos(Vector3::Dot(top.direction, camera_->transform->Forward())) * engine::Mathf::RAD2DEG;
    EXPECT_NEAR(angle, GetParam().fov / 2, 1e-2f);
    // Upwards on screen is the camera's up.
    EXPECT_GT(Vector3::Dot(top.direction, camera_->transform->Up()), 0);
}

TEST_P(CameraMath, MatricesAgreeWithWorldToScreenPoint) {
    Vector3 p = camera_->ScreenPointToRay({200, 900, 0}).GetPoint(12);
    // The view matrix applies first, taking world to camera space, and the projection second; the
    // product does not commute.
    engine::Matrix4x4 viewProjection = camera_->ProjectionMatrix() * camera_->ViewMatrix();
    Vector3 ndc = viewProjection.MultiplyPoint(p);
    Vector3 screen = camera_->WorldToScreenPoint(p);
    // Maps -1..1 to 0..720. Pixel x 200 corresponds to about -0.444, and (-0.444 + 1) / 2 * 720
    // gives 200 again.
    EXPECT_NEAR((ndc.x + 1) / 2 * 720, screen.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) / 2 * 1280, screen.y, 0.05f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    // The near and far planes land on -1 and +1.
    Vector3 f = camera_->transform->Forward(), at = camera_->transform->GetPosition();
    // 0.3 and 1000 are the clip distances the camera has without being told otherwise; changing
    // those defaults breaks these two checks.
    EXPECT_NEAR(viewProjection.MultiplyPoint(at + f * 0.3f).z, -1, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(at + f * 1000.0f).z, 1, 1e-3f);
}

TEST_P(CameraMath, ScreenToWorldPointInvertsWorldToScreenPoint) {
    // The 7 is a depth along forward, the same measure WorldToScreenPoint returns in z, so all
    // three components must survive the trip.
    Vector3 world = camera_->ScreenToWorldPoint({123, 456, 7});
    Vector3 screen = camera_->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 123, 0.02f);
    EXPECT_NEAR(screen.y, 456, 0.02f);
    EXPECT_NEAR(screen.z, 7, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraMath, ::testing::ValuesIn(POSES),
                         [](const auto& info) { return std::string(info.param.name); });

using Cameras = PhysicsTest;

// Projection divides by depth. For x = 1 that is 1/5 ahead and 1/-5 behind, so the point lands
// equally far on the other side of the centre, 360. Callers must check the sign of z before using
// x and y.
TEST_F(Cameras, PointsBehindTheCameraHaveNegativeDepthAndMirror) {
    engine::Screen::SetSize(720, 1280);
    Camera* cam = world_->CreateObject("Cam")->AddComponent<Camera>();
    Vector3 ahead = cam->WorldToScreenPoint({1, 1, 5});
    Vector3 behind = cam->WorldToScreenPoint({1, 1, -5});
    EXPECT_NEAR(ahead.z, 5, 1e-5f);
    EXPECT_NEAR(behind.z, -5, 1e-5f);
    EXPECT_GT(ahead.x, 360);
    EXPECT_LT(behind.x, 360);
    EXPECT_NEAR(ahead.x - 360, 360 - behind.x, 1e-3f);
}

TEST_F(Cameras, PixelRectAndAspect) {
    engine::Screen::SetSize(720, 1280);
    Camera* cam = world_->CreateObject("Cam")->AddComponent<Camera>();
    EXPECT_NEAR(cam->Aspect(), 720.0f / 1280.0f, 1e-6f);
    // The aspect follows the rect instead of the screen: 400 / 400 = 1. Its centre is (100 + 200,
    // 200 + 200) = (300, 400).
    cam->SetPixelRect({100, 200, 400, 400});
    EXPECT_NEAR(cam->Aspect(), 1, 1e-6f);
    // The centre of the rect looks straight ahead; its corner is offset in x by the rect origin.
    EXPECT_NEAR(cam->ScreenPointToRay({300, 400, 0}).direction.z, 1, 1e-6f);
    Vector3 corner = cam->WorldToScreenPoint(cam->ScreenPointToRay({100, 200, 0}).GetPoint(3));
    EXPECT_NEAR(corner.x, 100, 0.02f);
    EXPECT_NEAR(corner.y, 200, 0.02f);
    cam->SetAspect(2);
    EXPECT_EQ(cam->Aspect(), 2);
    // Both resets are needed. Dropping the explicit 2 alone would leave the aspect of the square
    // rect, 1, rather than the screen's 0.5625.
    cam->ResetAspect();
    cam->ResetPixelRect();
    EXPECT_NEAR(cam->Aspect(), 720.0f / 1280.0f, 1e-6f);
}

TEST_F(Cameras, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = world_->CreateObject("First")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    engine::GameObject* tagged = world_->CreateObject("Tagged");
    tagged->tag = "MainCamera";
    Camera* main = tagged->AddComponent<Camera>();
    // The tag beats creation order: the tagged camera was made later and still wins.
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    // The tagged camera is still disabled at this point, so with the first one inactive no
    // candidate is left.
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, BadLensSettingsLogOnceAndStayFinite) {
    engine::Log::Capture capture;
    Camera* cam = world_->CreateObject("Cam")->AddComponent<Camera>();
    cam->fieldOfView = 0;
    cam->nearClipPlane = -1;
    for (int i = 0; i < 3; ++i) {
        engine::Ray r = cam->ScreenPointToRay({10, 10, 0});
        EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.origin.z));
    }
    // Counts all errors, not just matching ones: two bad settings over three calls must yield a
    // single message.
    EXPECT_EQ(capture.Messages(engine::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace physicstest
