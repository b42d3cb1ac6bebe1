// The snapshot tool as users run it: its outputs, its exit statuses and its
// refusals of bad command lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Png.hpp"
#include "temp_files.hpp"

namespace opamp {
namespace {

namespace fs = std::filesystem;

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

struct SnapCliTest : ::testing::Test {
    fs::path dir;
    fs::path png;
    fs::path trace;

    void SetUp() override {
        dir = test_files::tempPath(
            "snap_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        png = dir / "out.png";
        trace = dir / "out.txt";
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun snap(const std::vector<std::string>& args) {
        std::string command = shellQuoted(OPAMP_SNAP_EXE);
        for (const std::string& a : args) command += " " + shellQuoted(a);
        command += " >" + shellQuoted((dir / "stdout").string()) + " 2>" +
                   shellQuoted((dir / "stderr").string());
        const int raw = std::system(command.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir / "stdout");
        r.err = slurp(dir / "stderr");
        return r;
    }
    std::vector<std::string> withOutputs(std::vector<std::string> args) {
        args.insert(args.end(), {"--png", png.string(), "--trace", trace.string()});
        return args;
    }
};

TEST_F(SnapCliTest, EmptyScriptWritesTheStartScreenAsIndexedPngAndTrace) {
    const ToolRun r = snap(withOutputs({}));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string file = slurp(png);
    ASSERT_GT(file.size(), 26U);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], 3);  // colour type: indexed
    const auto pixels = readPngAttributes(png.string());
    ASSERT_TRUE(pixels.has_value());
    EXPECT_NE(std::count(pixels->begin(), pixels->end(), 0), 640 * 480);  // something is drawn
    const std::string text = slurp(trace);
    EXPECT_EQ(text.rfind("text\t", 0), 0U) << text.substr(0, 200);
    EXPECT_EQ(text.find("\nkey\t"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(SnapCliTest, RefusesBadCommandLinesWritingNothing) {
    const std::string keysFile = (dir / "keys.txt").string();
    {
        std::ofstream(keysFile) << "# comment\ng\n";
    }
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
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        // The outputs come last, so an option missing its value swallows none of them.
        std::vector<std::string> line = withOutputs({});
        line.insert(line.end(), args.begin(), args.end());
        const ToolRun r = snap(line);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(png));
        EXPECT_FALSE(fs::exists(trace));
        fs::remove(png);
        fs::remove(trace);
    }
}

TEST_F(SnapCliTest, HelpPrintsTheUsage) {
    const ToolRun r = snap({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: opamp-snap [--keys SCRIPT | --keys-file FILE]", 0), 0U) << r.out;
    EXPECT_NE(r.out.find("<wait:S>"), std::string::npos);
}

TEST_F(SnapCliTest, TimeLimitAndUnusedKeysAreSaidAndStillWritten) {
    const ToolRun limited = snap(withOutputs({"--max-time", "0.5"}));
    EXPECT_EQ(limited.status, 3);
    EXPECT_NE(limited.err.find("time limit"), std::string::npos) << limited.err;
    EXPECT_TRUE(readPngAttributes(png.string()).has_value());
    EXPECT_TRUE(fs::exists(trace));

    // "0" opens the exit confirmation, "j" ends the program; two keys are left.
    const std::string keysFile = (dir / "keys.txt").string();
    {
        std::ofstream(keysFile) << "0\nj\n# left over:\nx y\n";
    }
    const ToolRun ended = snap(withOutputs({"--keys-file", keysFile}));
    EXPECT_EQ(ended.status, 4) << ended.err;
    EXPECT_NE(ended.err.find("2 keys"), std::string::npos) << ended.err;
    const std::string text = slurp(trace);
    EXPECT_NE(text.find("key\t0\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

}  // namespace
}  // namespace opamp
