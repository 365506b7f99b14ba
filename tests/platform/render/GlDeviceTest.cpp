#include <gtest/gtest.h>

#include "platform/render/GlDevice.h"

namespace platform {
namespace {

// Software rasterisers by the names they give (Mesa, ANGLE on SwiftShader in Chromium); GPUs are the rest.
TEST(GlDeviceTest, SoftwareRasterisersAreKnownByTheirNames) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                         Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
                         Case{"Software Rasterizer", true}, Case{"zink (lavapipe)", true},
                         Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                         Case{"ANGLE (Apple, ANGLE Metal Renderer: Apple M1, Unspecified Version)", false},
                         Case{"Adreno (TM) 650", false}, Case{"", false}})
        EXPECT_EQ(GlDevice::IsSoftware(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace platform
