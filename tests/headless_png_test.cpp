// Indexed PNG pictures of the screen: attributes survive the round trip and
// palette entry 0 follows the background colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "backends/headless/Png.hpp"
#include "temp_files.hpp"

namespace opamp {
namespace {

// Paints a sixteen-colour pattern, writes it as an indexed PNG and reads pixels and palette back,
// once for each of three background values. The pixels must match in each pass, while palette
// entry 0 alone moves with the background. A second test gives the functions a text file, a
// removed file and an unusable path, which must yield an empty result or false.
TEST(HeadlessPngTest, RoundTripKeepsEveryAttributeAndPaletteZeroIsTheBackground) {
    const std::string path = test_files::tempPath("headless_png_test.png");
    Screen screen;
    for (int y = 0; y < kScreenHeight; ++y) {
        // Stripes seven pixels wide that shift by three per row: x = 14, y = 5 gives (2 + 15) % 16
        // = 1.
        for (int x = 0; x < kScreenWidth; ++x) screen.set(x, y, (x / 7 + y * 3) % 16);
    }
    for (const auto& [background, entry0] :
         {std::pair{0, Rgb{0, 0, 0}}, {63, Rgb{255, 255, 255}}, {7, Rgb{170, 170, 170}}}) {
        SCOPED_TRACE(background);
        screen.setBackground(background);
        ASSERT_TRUE(writeIndexedPng(path, screen));
        const auto pixels = readPngAttributes(path);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_TRUE(std::equal(pixels->begin(), pixels->end(), screen.pixels().begin(),
                               screen.pixels().end()));
        const auto palette = readPngPalette(path);
        ASSERT_TRUE(palette.has_value());
        ASSERT_EQ(palette->size(), 16U);
        EXPECT_EQ((*palette)[0], entry0);
        for (int i = 1; i < 16; ++i) EXPECT_EQ((*palette)[i], kStandardPalette[i]) << i;
    }
    std::remove(path.c_str());
}

TEST(HeadlessPngTest, UnusableFilesGiveNothing) {
    const std::string path = test_files::tempPath("headless_png_test_not.png");
    // The temporary stream closes at the end of the statement, so the text is written before the
    // reader opens the file.
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(readPngAttributes(path).has_value());
    std::remove(path.c_str());
    EXPECT_FALSE(readPngAttributes(path).has_value());
    EXPECT_FALSE(writeIndexedPng(test_files::tempPath("no/such/dir/x.png"), Screen{}));
}

}  // namespace
}  // namespace opamp
