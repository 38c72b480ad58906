#include "platform/shared/ImageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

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

// Found by the image fuzzer: the decoder fills a Huffman table's arrays of 257 and 256 entries from counts it
// does not check, so a table of more symbols ran over them, also when the file ends inside the counts (the
// decoder reads what is missing as 0). Such a picture is refused, for its size as for its texels, and a
// picture's own tables still pass.
TEST(ImageFileTest, AJpegWithAHuffmanTableOfMoreThan256SymbolsIsRefused)
{
    testsupport::TempFolder folder;
    std::ifstream in("Resources/worldmap/background.jpg", std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(jpeg.size(), 2u);
    // A table segment right after the start-of-image marker: class 0, table 0, 16 counts adding up to 257.
    std::string table = "\xFF\xC4";
    const std::size_t length = 2 + 1 + 16 + 257;
    table += static_cast<char>(length >> 8);
    table += static_cast<char>(length & 0xFF);
    table += '\0';
    table += std::string(15, '\x10');
    table += '\x11';
    table += std::string(257, '\x01');
    const std::vector<std::string> damaged{"fuzz/regressions/image/huffman-table-of-too-many-symbols.jpg",
                                           "fuzz/regressions/image/huffman-table-cut-short-by-the-end.jpg",
                                           folder.write("too-many.jpg", jpeg.substr(0, 2) + table + jpeg.substr(2))};
    for (const std::string& file : damaged) {
        platform::DecodedImage image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::decodeImage(file, image)) << file;
        EXPECT_FALSE(platform::readImageSize(file)) << file;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("more than 256 symbols"), std::string::npos) << said;
    }
    // 256 symbols are the most a table holds, and still a picture (255 codes of 9 bits and one of 10; the
    // picture's own tables follow and replace it).
    std::string counts(16, '\0');
    counts[8] = '\xFF';
    counts[9] = '\x01';
    table.replace(5, 16, counts);
    table.erase(table.size() - 1);
    table[3] = static_cast<char>((length - 1) & 0xFF);
    const std::string full = folder.write("full-table.jpg", jpeg.substr(0, 2) + table + jpeg.substr(2));
    platform::DecodedImage image;
    EXPECT_TRUE(platform::decodeImage(full, image));
    EXPECT_TRUE(platform::readImageSize(full));
}

// The size is read from the start of the file; a JPEG whose frame marker stands behind a long segment is
// read whole for it, and what is no picture is named with the reason.
TEST(ImageFileTest, TheSizeIsFoundWhereverTheHeaderEndsAndWhatIsNoPictureIsNamed)
{
    testsupport::TempFolder folder;
    std::ifstream in("Resources/worldmap/background.jpg", std::ios::binary);
    std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(jpeg.size(), 2u);
    // An application segment of 20,000 bytes right after the start-of-image marker.
    constexpr std::size_t SegmentLength = 20000;
    std::string segment = "\xFF\xE1";
    segment += static_cast<char>(SegmentLength >> 8);
    segment += static_cast<char>(SegmentLength & 0xFF);
    segment += std::string(SegmentLength - 2, 'x');
    const std::string late = folder.write("late-frame.jpg", jpeg.substr(0, 2) + segment + jpeg.substr(2));

    platform::DecodedImage image;
    ASSERT_TRUE(platform::decodeImage(late, image));
    const auto size = platform::readImageSize(late);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, image.width);
    EXPECT_EQ(size->height, image.height);

    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"empty.png", "", "the file is empty"},
        {"short.png", "\x89PNG", "no PNG or JPEG picture"},
        {"text.jpg", std::string(10000, 't'), "no PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        const std::string file = folder.write(c.name, c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::readImageSize(file)) << c.name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.reason), std::string::npos) << c.name;
    }
}

} // namespace
