// Running the snapshot tool as users do: a command line in a private folder,
// with its exit status and what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_files.hpp"

namespace opamp::snaptool {

namespace fs = std::filesystem;

inline std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ToolRun {
    int status = -1;  // -1 when killed by a signal
    std::string out;
    std::string err;
};

// A folder of its own for each test, removed afterwards.
struct ToolFolder {
    fs::path dir;

    ToolFolder() {
        dir = test_files::tempPath(
            "snap_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ToolFolder() {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    // Runs the tool with `args`, after `prefix` in the same shell (a ulimit,
    // say) and through `wrapper` (a command that runs another, if any);
    // stopped after `seconds` of real time, so a tool that blocks fails the
    // test instead of hanging it.
    ToolRun snap(const std::vector<std::string>& args, const std::string& prefix = "",
                 int seconds = 60, const std::string& wrapper = "") const {
        std::string command =
            wrapper + " timeout " + std::to_string(seconds) + " " + shellQuoted(OPAMP_SNAP_EXE);
        for (const std::string& a : args) command += " " + shellQuoted(a);
        command += " >" + shellQuoted((dir / "stdout").string()) + " 2>" +
                   shellQuoted((dir / "stderr").string());
        if (!prefix.empty()) command = prefix + "; exec " + command;
        const int raw = std::system(("bash -c " + shellQuoted(command)).c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir / "stdout");
        r.err = slurp(dir / "stderr");
        fs::remove(dir / "stdout");
        fs::remove(dir / "stderr");
        return r;
    }
};

}  // namespace opamp::snaptool
