#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

float TanHalf(const float degrees) { return std::tan(degrees * 0.5f * 0.0174532924f); }

// Scenes are framed for a 9:16 portrait: a narrower screen (a tall phone) sees as far to the sides as the
// framing, a wider one sees as far up and down.
TEST(CameraTest, NarrowScreensKeepTheFramedWidthAndWideOnesTheFramedHeight) {
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Camera& camera = engine.CreateObject("camera").AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    const float framedHalfWidth = TanHalf(50.0f) * Camera::kFramedAspect;
    for (const float aspect : {9.0f / 19.5f, 0.3f, 0.5f}) {
        const float fov = camera.FieldOfViewAt(aspect);
        EXPECT_GT(fov, 50.0f) << aspect;
        EXPECT_NEAR(TanHalf(fov) * aspect, framedHalfWidth, 1e-5f) << aspect;
    }
    for (const float aspect : {9.0f / 16.0f, 1.0f, 16.0f / 9.0f}) EXPECT_FLOAT_EQ(camera.FieldOfViewAt(aspect), 50.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfViewAt(0.0f), 50.0f);  // a window with no size yet
}

}  // namespace
}  // namespace platform
