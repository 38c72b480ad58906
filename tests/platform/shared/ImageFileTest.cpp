#include "platform/shared/ImageFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Found by the image fuzzer: a PNG whose first image-data chunk is empty made the decoder copy into a null
// buffer. The picture is whole in the next chunk.
TEST(ImageFileTest, APngWithAnEmptyFirstDataChunkDecodesFromTheChunksAfterIt)
{
    const std::string file = "fuzz/regressions/image/empty-first-data-chunk.png";
    platform::DecodedImage image;
    ASSERT_TRUE(platform::decodeImage(file, image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    const std::vector<unsigned char> opaqueRed = {0xFF, 0x00, 0x00, 0xFF};
    for (std::size_t texel = 0; texel < 4; ++texel) {
        EXPECT_EQ(std::vector<unsigned char>(image.rgba.begin() + texel * 4, image.rgba.begin() + texel * 4 + 4),
                  opaqueRed)
            << texel;
    }
    const auto size = platform::readImageSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 2);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::decodeImage("fuzz/regressions/image/only-an-empty-data-chunk.png", image));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the picture does not decode"), std::string::npos);
}

} // namespace
