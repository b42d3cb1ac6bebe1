// Indexed PNG pictures of the screen: attributes survive the round trip,
// palette entry 0 follows the background colour, and the encoder's own zlib
// stream inflates (through zlib itself) to what went in.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "backends/headless/Png.hpp"
#include "temp_files.hpp"

namespace opamp::headless {
namespace {

// Checks the PNG encoder from the outside in: whole pictures are written from a Screen and read
// back as attributes and palette, then the checksums and the compressed stream beneath them are
// tested alone. The system zlib serves as the reference, inflating what zlibCompress made and
// confirming a long Adler sum. Pictures go to temporary paths that each test removes again.
TEST(HeadlessPngTest, RoundTripKeepsEveryAttributeAndPaletteZeroIsTheBackground) {
    const std::string path = test_files::tempPath("headless_png_test.png");
    Screen screen;
    for (int y = 0; y < kScreenHeight; ++y) {
        // The attribute changes every 7 pixels and shifts by 3 from row to row, so swapped axes or
        // a slipped row would show: pixel (14, 1) gets 2 + 3 = 5.
        for (int x = 0; x < kScreenWidth; ++x) screen.set(x, y, (x / 7 + y * 3) % 16);
    }
    for (const auto& [background, entry0] :
         {std::pair{0, Rgb{0, 0, 0}}, {63, Rgb{255, 255, 255}}, {7, Rgb{170, 170, 170}}}) {
        SCOPED_TRACE(background);
        screen.setBackground(background);
        ASSERT_TRUE(writeIndexedPng(path, screen));
        const auto pixels = readPngAttributes(path);
        ASSERT_TRUE(pixels.has_value());
        // With both ends given, std::equal also fails when the sizes differ.
        EXPECT_TRUE(std::equal(pixels->begin(), pixels->end(), screen.pixels().begin(),
                               screen.pixels().end()));
        const auto palette = readPngPalette(path);
        ASSERT_TRUE(palette.has_value());
        ASSERT_EQ(palette->size(), 16U);
        EXPECT_EQ((*palette)[0], entry0);
        // Only entry 0 follows the background; the other fifteen stay the same for all three
        // colours.
        for (int i = 1; i < 16; ++i) EXPECT_EQ((*palette)[i], kStandardPalette[i]) << i;
    }
    std::remove(path.c_str());
}

TEST(HeadlessPngTest, UnusableFilesGiveNothing) {
    const std::string path = test_files::tempPath("headless_png_test_not.png");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next line reads it.
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(readPngAttributes(path).has_value());
    std::remove(path.c_str());
    EXPECT_FALSE(readPngAttributes(path).has_value());
    EXPECT_FALSE(writeIndexedPng(test_files::tempPath("no/such/dir/x.png"), Screen{}));
}

// The span only views the text, which must therefore live as long as the span; string literals do.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(HeadlessPngTest, ChecksumsHaveTheirPublishedValues) {
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926U);
    EXPECT_EQ(crc32(bytesOf("IEND")), 0xAE426082U);  // the end chunk every PNG closes with
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398U);
    // An Adler sum starts at 1, which is what empty input leaves.
    EXPECT_EQ(adler32({}), 1U);
    // Past the 5552 bytes after which the sums are reduced.
    const std::vector<std::uint8_t> ones(100000, 0xFF);
    // The leading :: picks zlib's function, as the plain name means the one of this namespace.
    // Bytes of 0xFF make the sums grow fastest, and 100000 of them pass the 5552 mark 18 times.
    EXPECT_EQ(adler32(ones), ::adler32(1, ones.data(), static_cast<uInt>(ones.size())));
}

TEST(HeadlessPngTest, TheZlibStreamInflatesToWhatWentIn) {
    // With a fixed seed the generator yields the same numbers in every run, so a failure can be
    // repeated.
    std::mt19937 random(23);
    const auto noise = [&random](std::size_t n, int colours) {
        std::vector<std::uint8_t> v(n);
        for (auto& b : v) b = static_cast<std::uint8_t>(random() % colours);
        return v;
    };
    // A block of noise seen again exactly one window (32768 bytes) later and
    // once just beyond it, where no match may reach.
    std::vector<std::uint8_t> farRepeat = noise(40000, 256);
    std::copy_n(farRepeat.begin(), 300, farRepeat.begin() + 32768);
    std::vector<std::uint8_t> beyond = noise(33100, 256);
    // The distance of 32769 is one more than a DEFLATE match can express. The buffer of 33100 has
    // room for the copy, which ends at 33069.
    std::copy_n(beyond.begin(), 300, beyond.begin() + 32769);
    std::vector<std::uint8_t> rows = noise(641 * 4, 16);
    for (int copy = 0; copy < 20; ++copy) rows.insert(rows.end(), rows.begin(), rows.begin() + 641);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int rowLength;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one byte", {7}, 0},
        {"two bytes", {7, 7}, 0},
        {"a run of 259, one longer than the longest match", std::vector<std::uint8_t>(259, 4), 0},
        {"a long run", std::vector<std::uint8_t>(1000000, 15), 0},
        {"every byte value", noise(70000, 256), 0},
        {"few colours", noise(70000, 3), 0},
        {"a repeat one window back", farRepeat, 0},
        {"a repeat beyond the window", beyond, 0},
        {"repeated rows", rows, 641},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> stream = zlibCompress(c.bytes, c.rowLength);
        // The spare byte lets a stream that inflates to one byte too many show up as a wrong size,
        // and gives the empty case a buffer that is not empty.
        std::vector<std::uint8_t> back(c.bytes.size() + 1);
        // Passed in as the room available and changed by uncompress to the length produced, which
        // the resize below relies on.
        uLongf size = static_cast<uLongf>(back.size());
        ASSERT_EQ(
            ::uncompress(back.data(), &size, stream.data(), static_cast<uLong>(stream.size())),
            Z_OK);
        back.resize(size);
        EXPECT_TRUE(back == c.bytes);
    }
    // A run costs 13 bits a match of 258 bytes.
    EXPECT_LT(zlibCompress(std::vector<std::uint8_t>(1000000, 15)).size(), 6400U);
}

TEST(HeadlessPngTest, TheBytesAreTheFileAndScalesOutsideOneToEightGiveNone) {
    Screen screen;
    screen.setBackground(63);
    screen.fillRect(10, 10, 300, 200, 9);
    const std::vector<std::uint8_t> bytes = encodeIndexedPng(screen, 2);
    const std::string path = test_files::tempPath("headless_png_bytes.png");
    ASSERT_TRUE(writeIndexedPng(path, screen, 2));
    // Binary mode keeps line-end bytes in the picture from being translated on platforms that do
    // so.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(file == bytes);
    std::remove(path.c_str());
    // A scale out of range is answered with an empty vector; the largest allowed scale must still
    // give a picture.
    EXPECT_TRUE(encodeIndexedPng(screen, 0).empty());
    EXPECT_TRUE(encodeIndexedPng(screen, kMaxPictureScale + 1).empty());
    EXPECT_FALSE(encodeIndexedPng(screen, kMaxPictureScale).empty());
}

}  // namespace
}  // namespace opamp::headless
