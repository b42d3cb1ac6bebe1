// The snapshot tool as users run it: its outputs, its exit statuses and its
// refusals of bad command lines.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/Png.hpp"
#include "platform/Screen.hpp"
#include "snap_tool_support.hpp"

namespace opamp {
namespace {

namespace fs = std::filesystem;
using snaptool::shellQuoted;
using snaptool::slurp;
using snaptool::ToolRun;

struct SnapCliTest : ::testing::Test {
    snaptool::ToolFolder folder;
    // Members are initialised in the order they are declared: dir copies folder.dir, and png and
    // trace are built from dir, so folder has to stay first.
    fs::path dir = folder.dir;
    fs::path png = dir / "out.png";
    fs::path trace = dir / "out.txt";

    ToolRun snap(const std::vector<std::string>& args) { return folder.snap(args); }
    // Takes args by value and appends to that copy; with an empty list the result is just the two
    // output options and their paths.
    std::vector<std::string> withOutputs(std::vector<std::string> args) {
        args.insert(args.end(), {"--png", png.string(), "--trace", trace.string()});
        return args;
    }
};

TEST_F(SnapCliTest, EmptyScriptWritesTheStartScreenAsIndexedPngAndTrace) {
    const ToolRun r = snap(withOutputs({}));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string file = slurp(png);
    // Guards the two byte reads below. A PNG starts with 8 signature bytes, 8 of chunk length and
    // type, then 4 each for width and height, which puts the bit depth at offset 24 and the colour
    // type at 25.
    ASSERT_GT(file.size(), 26U);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], 3);  // colour type: indexed
    const auto pixels = headless::readPngAttributes(png.string());
    ASSERT_TRUE(pixels.has_value());
    EXPECT_NE(std::count(pixels->begin(), pixels->end(), 0), 640 * 480);  // something is drawn
    const std::string text = slurp(trace);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(text.rfind("text\t", 0), 0U) << text.substr(0, 200);
    // The leading newline ties the match to the start of a record, so "key" inside a drawn text
    // does not count.
    EXPECT_EQ(text.find("\nkey\t"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(SnapCliTest, SchemeStartsInTheColourSchemeTheSelectionWouldChoose) {
    // The same picture, byte for byte, as after choosing the scheme by keys.
    for (const auto& [option, key] :
         std::vector<std::pair<std::string, std::string>>{{"s", "s"},
                                                          {"w", "w"},
                                                          {"f", "f"},
                                                          {"c", "c"},
                                                          {"enter", "<enter>"},
                                                          {"Enter", "<enter>"}}) {
        SCOPED_TRACE(option);
        const fs::path byOption = dir / "option.png";
        const fs::path byKeys = dir / "keys.png";
        // The option run needs only the page key 4, while the run by keys first goes through f and
        // the scheme's key, as in "f s 4".
        ASSERT_EQ(snap({"--scheme", option, "--keys", "4", "--png", byOption.string()}).status, 0);
        ASSERT_EQ(snap({"--keys", "f " + key + " 4", "--png", byKeys.string()}).status, 0);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(slurp(byOption) == slurp(byKeys));
    }
}

TEST_F(SnapCliTest, RefusesBadCommandLinesWritingNothing) {
    // This file holds a valid script, so the case that uses it is refused for being combined with
    // --keys and not for its content. The temporary stream closes at the end of its statement,
    // before the tool reads the file.
    const std::string keysFile = (dir / "keys.txt").string();
    { std::ofstream(keysFile) << "# comment\ng\n"; }
    // Each case pairs the arguments with a piece of text that the error output must contain, so
    // the user is told which argument was refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"extra"}, "extra"},
        {{"--keys", "g <frob>"}, "<frob>"},
        {{"--keys", "<wait:soon>"}, "<wait:soon>"},
        {{"--keys", "€"}, "€"},
        {{"--keys-file", (dir / "missing.txt").string()}, "missing.txt"},
        {{"--keys-file", dir.string()}, dir.string()},
        {{"--keys", "g", "--keys-file", keysFile}, "--keys-file"},
        {{"--keys", "g", "--keys", "u"}, "--keys"},
        {{"--settle", "abc"}, "abc"},
        {{"--max-time", "-1"}, "-1"},
        {{"--settle=2s"}, "2s"},
        {{"--max-time"}, "--max-time"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "9"}, "--scale"},
        {{"--scale", "2.5"}, "2.5"},
        {{"--keys", "1+<snap>"}, "1+<snap>"},
        {{"--lang", "fr"}, "fr"},
        {{"--lang", "de", "--lang", "en"}, "--lang"},
    };
    for (const auto& [args, named] : cases) {
        // Cases with a single argument have no args[1], hence the size check before it is read.
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        // The outputs come last, so an option missing its value swallows none of them.
        std::vector<std::string> line = withOutputs({});
        line.insert(line.end(), args.begin(), args.end());
        const ToolRun r = snap(line);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(png));
        EXPECT_FALSE(fs::exists(trace));
        // The EXPECTs above do not stop the loop. Removing the outputs keeps a case that wrote
        // them from making the later cases fail too.
        fs::remove(png);
        fs::remove(trace);
    }
}

TEST_F(SnapCliTest, LangChoosesTheEditionAndTheEnvironmentOnlyAsksForEnglish) {
    // The first line of the main menu, German or English, as the trace says.
    auto firstEntry = [&](const std::vector<std::string>& args, const std::string& environment) {
        std::vector<std::string> line = {"--trace", trace.string()};
        line.insert(line.end(), args.begin(), args.end());
        // The environment goes along as shell text, such as "export LANG=en_GB.UTF-8"; an empty
        // string adds no setting.
        const ToolRun r = folder.snap(line, environment);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string text = slurp(trace);
        // The German search text stops before the umlaut, so the match does not depend on how the
        // trace encodes it. "?" means that neither entry was found and equals no expected value.
        return text.find("Basics of the op-amp") != std::string::npos             ? "en"
               : text.find("Grundlagen des Operationsverst") != std::string::npos ? "de"
                                                                                  : "?";
    };
    EXPECT_EQ(firstEntry({}, ""), "de");
    EXPECT_EQ(firstEntry({"--lang", "en"}, ""), "en");
    EXPECT_EQ(firstEntry({"--lang=en"}, ""), "en");
    EXPECT_EQ(firstEntry({}, "export LANG=en_GB.UTF-8"), "en");
    // LANGUAGE is a list in order of preference and outranks LANG, so its leading en wins over the
    // German locale.
    EXPECT_EQ(firstEntry({}, "export LANGUAGE=en:de LANG=de_DE.UTF-8"), "en");
    // An explicit option beats the environment, and a locale that is neither German nor English
    // falls back to German in the next case.
    EXPECT_EQ(firstEntry({"--lang", "de"}, "export LANG=en_GB.UTF-8"), "de");
    EXPECT_EQ(firstEntry({}, "export LANG=fr_FR.UTF-8"), "de");
}

TEST_F(SnapCliTest, HelpPrintsTheUsage) {
    const ToolRun r = snap({"--help"});
    EXPECT_EQ(r.status, 0);
    // Only the opening of the usage is pinned, so options can be added further down without
    // changing this test.
    EXPECT_EQ(r.out.rfind("Usage: opamp-snap [--keys SCRIPT | --keys-file FILE]", 0), 0U) << r.out;
    EXPECT_NE(r.out.find("<wait:S>"), std::string::npos);
}

TEST_F(SnapCliTest, TimeLimitAndUnusedKeysAreSaidAndStillWritten) {
    // The limit of 0.5 ends the run before it settles, which gives status 3, yet both outputs must
    // still be there.
    const ToolRun limited = snap(withOutputs({"--max-time", "0.5"}));
    EXPECT_EQ(limited.status, 3);
    EXPECT_NE(limited.err.find("time limit"), std::string::npos) << limited.err;
    EXPECT_TRUE(headless::readPngAttributes(png.string()).has_value());
    EXPECT_TRUE(fs::exists(trace));

    // "0" opens the exit confirmation, "j" ends the program; two keys are left.
    const std::string keysFile = (dir / "keys.txt").string();
    { std::ofstream(keysFile) << "0\nj\n# left over:\nx y\n"; }
    const ToolRun ended = snap(withOutputs({"--keys-file", keysFile}));
    // 0 and j are used up before the program ends; x and y remain, and the "# left over:" line is
    // no key, so the message counts 2.
    EXPECT_EQ(ended.status, 4) << ended.err;
    EXPECT_NE(ended.err.find("2 keys"), std::string::npos) << ended.err;
    const std::string text = slurp(trace);
    EXPECT_NE(text.find("key\t0\n"), std::string::npos);
    // "end\n" is four characters long, so this compares the last record of the trace.
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

// A picture as the colours it shows, with its size and its pHYs resolution
// (pixels per metre, 0 when there is none); read through libpng's simple API.
struct ShownPicture {
    int width = 0;
    int height = 0;
    // Three bytes a pixel, row after row without padding; empty when the picture could not be
    // read.
    std::vector<std::uint8_t> rgb;
    std::uint32_t pixelsPerMetre = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;

    // There is no range check, so x and y must lie inside the picture and rgb must be filled. In a
    // picture 640 wide, (2, 1) starts at byte (640 + 2) * 3 = 1926.
    [[nodiscard]] Rgb at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads four bytes, the highest first: 00 00 0A 6B gives 2667. The cast to unsigned char matters
// where char is signed, since a byte from 0x80 up would otherwise turn negative and set all the
// higher bits. The caller makes sure that four bytes are there.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Gathers the header bytes and the resolution from the raw file, then lets libpng decode the
// pixels. A file that is too short or has no readable header leaves width at 0, which is why the
// tests assert the width before they use the pixels.
ShownPicture readShown(const fs::path& path) {
    ShownPicture picture;
    const std::string file = slurp(path);
    // The signature (8 bytes) and the complete IHDR chunk (25 bytes) make 33.
    if (file.size() < 33) return picture;
    picture.bitDepth = static_cast<std::uint8_t>(file[24]);
    picture.colourType = static_cast<std::uint8_t>(file[25]);
    // at points to the chunk's type name. After its 4 letters come the x resolution at +4, the y
    // resolution at +8 and the unit at +12, so 13 bytes must be present.
    if (const std::size_t at = file.find("pHYs");
        at != std::string::npos && at + 13 <= file.size()) {
        EXPECT_EQ(bigEndian(file, at + 4), bigEndian(file, at + 8));  // square pixels
        EXPECT_EQ(file[at + 12], 1);                                  // unit: the metre
        picture.pixelsPerMetre = bigEndian(file, at + 4);
    }
    png_image image{};
    // libpng's simple API wants the structure zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return picture;
    // Set after the header is read, because that call stores the file's own format here. Asking
    // for RGB resolves the palette, so pictures are compared by the colours they show and not by
    // their indices.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE is worked out from width, height and format, so the format must be chosen
    // first.
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0)
        picture.rgb.clear();
    return picture;
}

TEST_F(SnapCliTest, ScaleEnlargesByWholePixelsAndKeepsThePrintedSize) {
    const fs::path single = dir / "single.png";
    const fs::path triple = dir / "triple.png";
    ASSERT_EQ(snap({"--keys", "1", "--png", single.string()}).status, 0);
    ASSERT_EQ(snap({"--keys", "1", "--png", triple.string(), "--scale", "3"}).status, 0);
    const ShownPicture one = readShown(single);
    const ShownPicture three = readShown(triple);
    ASSERT_EQ(one.width, 640);
    ASSERT_EQ(one.height, 480);
    ASSERT_EQ(three.width, 1920);
    ASSERT_EQ(three.height, 1440);
    EXPECT_EQ(three.colourType, 3);  // still indexed, 8 bits
    EXPECT_EQ(three.bitDepth, 8);
    // Counting gives one failure with a number instead of up to 1920 * 1440 separate ones. Each 3
    // by 3 block must repeat one pixel: (5, 4) of the large picture is compared with (1, 1) of the
    // small one.
    int mismatches = 0;
    for (int y = 0; y < three.height; ++y) {
        for (int x = 0; x < three.width; ++x)
            mismatches += three.at(x, y) == one.at(x / 3, y / 3) ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
    // 24 cm across at either scale, to a tenth of a millimetre.
    ASSERT_GT(one.pixelsPerMetre, 0U);
    ASSERT_GT(three.pixelsPerMetre, 0U);
    // pHYs holds whole numbers, so the width is not exact: 640 pixels at 2667 a metre give 0.23998
    // m, well within the tolerance.
    EXPECT_NEAR(640.0 / one.pixelsPerMetre, 0.24, 1e-4);
    EXPECT_NEAR(1920.0 / three.pixelsPerMetre, 0.24, 1e-4);
}

TEST_F(SnapCliTest, SnapsMakeANumberedSeriesOfPictures) {
    // The number goes before the extension, so out.png turns into out-01.png, out-02.png and
    // out-03.png.
    const ToolRun r = snap(withOutputs({"--keys", "1 <snap> <up> <up> <snap> <enter> <snap>"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(png));  // the series in place of the last screen
    const ShownPicture first = readShown(dir / "out-01.png");
    const ShownPicture second = readShown(dir / "out-02.png");
    const ShownPicture third = readShown(dir / "out-03.png");
    EXPECT_FALSE(fs::exists(dir / "out-04.png"));
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(second.width, 640);
    ASSERT_EQ(third.width, 640);
    EXPECT_NE(first.rgb, second.rgb);  // the input was raised between them
    // The last snap shows the page close: the same as the screen after the same keys.
    const fs::path end = dir / "end.png";
    ASSERT_EQ(snap({"--keys", "1 <up> <up> <enter>", "--png", end.string()}).status, 0);
    EXPECT_EQ(third.rgb, readShown(end).rgb);
    const std::string text = slurp(trace);
    // The newlines on both sides match a whole record, so "snap 1" cannot be found inside a "snap
    // 10".
    EXPECT_NE(text.find("\nsnap\t1\n"), std::string::npos);
    EXPECT_NE(text.find("\nsnap\t3\n"), std::string::npos);

    // A snap the run never reaches has no picture, and the tool says so.
    const ToolRun early =
        snap({"--keys", "<snap> <wait:10> <snap>", "--max-time", "5", "--png",
              (dir / "early.png").string(), "--pdf", (dir / "early.pdf").string()});
    // The first snap comes at once, but the wait of 10 runs past the limit of 5, so the second is
    // never reached. The incomplete outputs give status 1, not the 3 of a plain time limit.
    EXPECT_EQ(early.status, 1);
    EXPECT_TRUE(fs::exists(dir / "early-01.png"));
    EXPECT_FALSE(fs::exists(dir / "early-02.png"));
    EXPECT_NE(early.err.find("early-02.png\": the run stopped before its snap"), std::string::npos)
        << early.err;
    EXPECT_FALSE(fs::exists(dir / "early.pdf"));  // whole or not at all
    EXPECT_NE(early.err.find("early.pdf\": the run stopped before snap 2"), std::string::npos)
        << early.err;

    // Without an extension the number ends the name; a dot in a folder is no extension.
    fs::create_directories(dir / "a.b");
    ASSERT_EQ(snap({"--keys", "<snap>", "--png", (dir / "a.b" / "menu").string()}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "a.b" / "menu-01"));
}

// The pages of a PDF through poppler's tools: how many, and the first one
// rendered at 72 dpi (one pixel a point) as a binary PPM.
int pdfPages(const fs::path& pdf, const fs::path& dir) {
    // pdfinfo's output goes through a file in the test's folder. The result is -1 when the tool
    // fails or prints no page count, which no expected number matches.
    const std::string info = (dir / "pdfinfo.txt").string();
    if (std::system(("pdfinfo " + shellQuoted(pdf.string()) + " >" + shellQuoted(info)).c_str()) !=
        0)
        return -1;
    std::istringstream lines(slurp(info));
    for (std::string line; std::getline(lines, line);) {
        // "Pages:" is six characters long, and stoi skips the blanks that follow it.
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    }
    return -1;
}

TEST_F(SnapCliTest, PdfHasAPageASnapWithThePictureAtItsPrintedSize) {
    const fs::path pdf = dir / "sheet.pdf";
    // Three snaps in the script, hence three pages; --png writes the same series as pictures, and
    // the first serves as the reference below.
    const ToolRun r = snap({"--keys", "f s <wait:1> 1 <snap> <up> <snap> <f3> <snap>", "--pdf",
                            pdf.string(), "--png", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(pdfPages(pdf, dir), 3);
    const std::string stem = (dir / "page").string();
    // With -singlefile the output is named just stem.ppm, without a page number, so the name is
    // known in advance.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -singlefile " + shellQuoted(pdf.string()) +
                           " " + shellQuoted(stem))
                              .c_str()),
              0);
    const std::string ppm = slurp(stem + ".ppm");
    std::istringstream header(ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    ASSERT_EQ(magic, "P6");
    EXPECT_EQ(width, 842);  // A4 landscape in points
    EXPECT_NEAR(height, 595, 1);
    // After maxValue the stream stands on the one whitespace character that ends the header, and
    // the pixels begin right behind it. For "P6 842 595 255" tellg gives 14 and the data starts at
    // 15.
    const std::size_t data = static_cast<std::size_t>(header.tellg()) + 1;
    const auto pagePixel = [&](int x, int y) {
        const std::size_t i = data + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return Rgb{static_cast<std::uint8_t>(ppm[i]), static_cast<std::uint8_t>(ppm[i + 1]),
                   static_cast<std::uint8_t>(ppm[i + 2])};
    };
    // 640 pixels across 24 cm (680.3 points), centred on the page.
    const double pointsPerPixel = 0.24 / 0.0254 * 72 / 640;
    // The picture is about 680.3 by 510.2 points, which leaves roughly 80.8 at the left and 42.5
    // at the top of an A4 page.
    const double left = (841.89 - 640 * pointsPerPixel) / 2;
    const double top = (595.28 - 480 * pointsPerPixel) / 2;
    const ShownPicture first = readShown(dir / "out-01.png");
    ASSERT_EQ(first.width, 640);
    // Middles of wide areas of one colour: the title bar, the paper, the footer strip.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{30, 8}, {530, 420}, {600, 471}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // Adding 0.5 aims at the middle of a picture pixel. For (30, 8) that is 80.8 + 30.5 *
        // 1.063, about 113 across, and 42.5 + 8.5 * 1.063, about 51 down.
        const Rgb page = pagePixel(static_cast<int>(left + (x + 0.5) * pointsPerPixel),
                                   static_cast<int>(top + (y + 0.5) * pointsPerPixel));
        EXPECT_EQ(page, first.at(x, y));
    }
    // (20, 20) lies outside the picture, whose left and top edges are at about 80 and 42.
    EXPECT_EQ(pagePixel(20, 20), (Rgb{255, 255, 255}));  // the margin stays white
}

}  // namespace
}  // namespace opamp
