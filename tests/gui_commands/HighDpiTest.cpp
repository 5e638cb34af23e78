// On a screen scaled by two the canvas draws into all of its device pixels:
// viewport and frame have the device size, and the picture is centred in it.
// Its own program: the scale must be set before the toolkit starts.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "support/ViewerSession.h"
#include "wexo/gui.h"

namespace {

const bool scaledScreen = setenv("GDK_SCALE", "2", 1) == 0;

TEST(HighDpi, TheCanvasDrawsIntoAllItsDevicePixels) {
  ASSERT_TRUE(scaledScreen);
  RunViewer({{800, [](VistrelMainFrame& frame) {
                RECT client = {0, 0, 0, 0};
                ASSERT_TRUE(frame.GetCanvas()->GetClientRect(&client));
                int width = 0, height = 0;
                ASSERT_TRUE(CBlank_GetDeviceClientSize(CanvasWindow(frame), &width, &height));
                EXPECT_EQ(width, 2 * (client.right - client.left));
                EXPECT_EQ(height, 2 * (client.bottom - client.top));
                GLint viewport[4] = {0, 0, 0, 0};
                glGetIntegerv(GL_VIEWPORT, viewport);
                EXPECT_EQ(viewport[2], width);
                EXPECT_EQ(viewport[3], height);
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                EXPECT_EQ(image.width, width);
                // The Y axis arrow runs up the middle of the whole canvas, above and below its centre.
                EXPECT_GT(image.ShareNear(0.0, 0.3, 0.02, IsGreenDominant), 0.05);
                EXPECT_GT(image.ShareNear(0.0, -0.3, 0.02, IsGreenDominant), 0.05);
              }}});
}

}  // namespace
