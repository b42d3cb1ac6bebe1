// Running the snapshot tool as users do: a command line in a private folder,
// with its exit status and what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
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
    int signal = 0;   // the signal that ended it, if one did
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
        // The tool's edition follows the locale when that asks for English:
        // the tests start from none, and a prefix sets one where it matters.
        command = "unset LANGUAGE LC_ALL LC_MESSAGES LANG; " + command;
        const int raw = std::system(("bash -c " + shellQuoted(command)).c_str());
        return finished(raw);
    }

    // Runs the tool with `args` and sends it `signal` once the run is under
    // way: when a temporary file of its outputs (".name.XXXXXX") holds
    // something. Gives up (status -1, no signal) after 20 s.
    ToolRun snapStopped(const std::vector<std::string>& args, int signal) const {
        std::vector<std::string> argv{OPAMP_SNAP_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        const std::string out = (dir / "stdout").string();
        const std::string err = (dir / "stderr").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::freopen(out.c_str(), "w", stdout);
            ::freopen(err.c_str(), "w", stderr);
            ::signal(SIGPIPE, SIG_DFL);
            ::execv(pointers[0], pointers.data());
            ::_exit(127);
        }
        const auto underWay = [this] {
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                std::error_code ignored;
                if (name.size() > 8 && name[0] == '.' && fs::file_size(e.path(), ignored) > 0)
                    return true;
            }
            return false;
        };
        int raw = 0;
        bool sent = false;
        for (int tries = 0; tries < 2000; ++tries) {
            if (::waitpid(pid, &raw, WNOHANG) == pid) return finished(raw);
            if (!sent && underWay()) {
                ::kill(pid, signal);
                sent = true;
            }
            ::usleep(10000);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &raw, 0);
        ToolRun r = finished(raw);
        r.signal = 0;
        return r;
    }

private:
    ToolRun finished(int raw) const {
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        r.out = slurp(dir / "stdout");
        r.err = slurp(dir / "stderr");
        fs::remove(dir / "stdout");
        fs::remove(dir / "stderr");
        return r;
    }
};

}  // namespace opamp::snaptool
