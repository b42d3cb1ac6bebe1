// The snapshot tool against hostile input: malformed scripts, binary bytes,
// huge waits, bad options and odd files. Each gets its exit status and a
// short, readable message, and nothing is written or removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "snap_tool_support.hpp"

namespace opamp {
namespace {

namespace fs = std::filesystem;
using snaptool::slurp;
using snaptool::ToolRun;

// Every entry of the folder (recursively) with its kind and contents.
std::map<std::string, std::string> listing(const fs::path& dir) {
    // Keyed by path relative to the folder, so two listings compare equal whatever order the
    // directory iterator returns its entries in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // A link is recorded as a link, not as what it points to, so replacing a link by a plain
        // file shows up as a change.
        const fs::file_status st = fs::symlink_status(e.path());
        std::string what = std::to_string(static_cast<int>(st.type()));
        // Only regular files are read: opening a FIFO that has no writer would block the test
        // itself.
        if (st.type() == fs::file_type::regular) what += ":" + slurp(e.path());
        out[fs::relative(e.path(), dir).string()] = what;
    }
    return out;
}

// Messages a user can read: whole lines of the tool's own (none of
// libpng's), no control codes, short.
void expectReadable(const std::string& err) {
    EXPECT_LT(err.size(), 600U) << err.substr(0, 600);
    // This has to stop the helper on an empty message, because back() below is undefined for an
    // empty string. It ends the helper only; the calling test goes on.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    for (std::size_t line = 0; line < err.size(); line = err.find('\n', line) + 1) {
        // 12 is the length of "opamp-snap: ", so the check covers exactly the prefix, and a
        // shorter line fails too.
        EXPECT_EQ(err.compare(line, 12, "opamp-snap: "), 0) << err;
    }
    for (char c : err) {
        if (c != '\n') {
            // Plain char may be signed; without the cast, bytes of 0x80 and above could be
            // negative and a UTF-8 character would count as a control code.
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << err;
        }
    }
}

// One row of the table below. The arguments come from a function because the folder they name
// exists only once the loop has made it. The last three members have defaults, so an ordinary case
// gives just four values.
struct HostileCase {
    const char* name;
    std::function<std::vector<std::string>(const fs::path& dir)> args;  // may set up files
    int status;                                                         // -1: ended by the signal
    const char* said;                                                   // a part of the message
    std::string prefix = "";
    // A value other than 0 makes the loop use snapStopped, which takes neither the prefix nor the
    // wrapper.
    int signal = 0;            // sent once the run is under way
    std::string wrapper = "";  // runs the tool (see ToolFolder::snap)
};

TEST(SnapHostileTest, RefusesOrStopsWithItsStatusAndLeavesEveryFileAsItWas) {
    // Takes a std::string so that a NUL inside the bytes survives: the "NUL and bytes" case passes
    // the length 6 explicitly, where a plain literal would end after "a". The inner lambda copies
    // what it captures because it is called long after this one has returned.
    const auto keysFile = [](const char* name, std::string bytes) {
        return [name, bytes](const fs::path& dir) {
            std::ofstream(dir / name, std::ios::binary) << bytes;
            // out.png does not exist beforehand, so a picture written in spite of the refusal
            // would appear as a new entry in the listing.
            return std::vector<std::string>{"--keys-file", (dir / name).string(), "--png",
                                            (dir / "out.png").string()};
        };
    };
    const auto keys = [](std::string script, std::vector<std::string> more = {}) {
        return [script, more](const fs::path& dir) {
            // The picture is aimed at the existing old.png, so an overwrite shows as changed
            // contents.
            std::vector<std::string> a{"--keys", script, "--png", (dir / "old.png").string()};
            a.insert(a.end(), more.begin(), more.end());
            return a;
        };
    };
    // A run of some seconds, writing a picture and a trace over old ones.
    const auto longRun = [](const fs::path& dir) {
        std::ofstream keys(dir / "long.txt");
        keys << "1\n";
        // 300000 lines of 5 bytes make about 1.5 MB, which stays below the 16 MiB limit on keys
        // files tested further down.
        for (int i = 0; i < 300000; ++i) keys << "<up>\n";
        // The very large time limit keeps the run from ending by itself with status 3 before the
        // signal arrives. The stream above is closed when this lambda returns, so the script is
        // complete before the tool starts.
        return std::vector<std::string>{
            "--keys-file", (dir / "long.txt").string(), "--max-time", "1e7",
            "--png",       (dir / "old.png").string(),  "--trace",    (dir / "old.txt").string()};
    };
    const auto standardOutputFull = [](std::vector<std::string> args) {
        return [args](const fs::path&) { return args; };
    };
    // snap appends "timeout 20 <tool> <args>" to this. sh takes the first of these words as $0 and
    // the rest as $@, so exec runs the whole command. The inner redirection overrides snap's own
    // one for standard output, while standard error still reaches its file.
    const std::string toFullDevice = "sh -c 'exec \"$0\" \"$@\" >/dev/full'";
    const auto png = [](std::function<std::string(const fs::path&)> target) {
        return [target](const fs::path& dir) {
            return std::vector<std::string>{"--png", target(dir)};
        };
    };
    // In this table, status 2 stands for a refused command line, script or target, 1 for output
    // that could not be written, 3 for a run stopped at its time limit, and -1 for death by a
    // signal.
    const std::vector<HostileCase> cases = {
        // malformed scripts
        {"unknown name", keys("g <frob>"), 2, "\"<frob>\""},
        {"plus inside a wait", keys("<wait:+1>"), 2, "bad wait value in \"<wait:+1>\""},
        {"lone plus", keys("a++b"), 2, "\"a++b\""},
        {"unclosed", keys("<enter"), 2, "unclosed"},
        {"long bad token", keys("<" + std::string(100000, 'x') + ">"), 2,
         "unknown key name \"<xxx"},
        {"too many snaps", keys([] {
             std::string s;
             // 100 snaps, one more than allowed.
             for (int i = 0; i < 100; ++i) s += "<snap> ";
             return s;
         }()),
         2, "at most 99 snaps"},
        {"huge group",
         keys("a" +
              [] {
                  std::string s;
                  // The leading "a" and 1000 times "+a" make one group of 1001 keys, one above the
                  // limit.
                  for (int i = 0; i < 1000; ++i) s += "+a";
                  return s;
              }()),
         2, "more than 1000 keys"},
        // binary and invalid UTF-8
        {"NUL and bytes", keysFile("k.txt", std::string("a\0b\x01\xff\n", 6)), 2,
         "\"a\\x00b\\x01\\xFF\""},
        {"invalid UTF-8", keysFile("k.txt", "g \xC3\x28 <enter>"), 2,
         "\"\\xC3\" in \"\\xC3(\" is not valid UTF-8"},
        {"control character", keysFile("k.txt", "g\x1b"), 2, "\"\\x1B\""},
        // huge waits and bad options
        {"huge waits", keys("<wait:1e7> <wait:1e7> a", {"--max-time", "5"}), 3,
         "time limit of 5 s"},
        {"wait too long", keys("<wait:1e8>"), 2, "<wait:1e8>"},
        {"minus zero", keys("a", {"--max-time", "-0"}), 3, "time limit of 0 s of"},
        {"not a number", keys("a", {"--settle", "nan"}), 2, "\"nan\""},
        {"too large", keys("a", {"--max-time", "1e400"}), 2, "\"1e400\""},
        {"control bytes in an option", keys("a", {"--settle", "1\x07"}), 2, "\"1\\x07\""},
        {"unknown option", keys("a", {"--keys-file2=x"}), 2, "\"--keys-file2=x\""},
        // odd keys files
        {"keys file a folder",
         [](const fs::path& dir) {
             return std::vector<std::string>{"--keys-file", dir.string()};
         },
         2, "is a folder"},
        {"keys file missing",
         [](const fs::path& dir) {
             return std::vector<std::string>{"--keys-file", (dir / "none.txt").string()};
         },
         2, "cannot read the keys file"},
        {"keys file a device",
         [](const fs::path&) {
             // Reading this device never reaches an end, so the tool has to look at the kind of
             // file first; otherwise timeout stops it and the status differs.
             return std::vector<std::string>{"--keys-file", "/dev/zero"};
         },
         2, "not a regular file"},
        {"keys file a FIFO",
         [](const fs::path& dir) {
             ::mkfifo((dir / "fifo").c_str(), 0600);
             // Nothing writes to this FIFO, so a tool that simply opened it would block until
             // timeout ended it.
             return std::vector<std::string>{"--keys-file", (dir / "fifo").string()};
         },
         2, "not a regular file"},
        {"keys file too large",
         [](const fs::path& dir) {
             { std::ofstream(dir / "big.txt"); }
             // resize_file needs an existing file, hence the empty one made and closed above. The
             // size is 16777216 + 1 bytes, one over the limit.
             fs::resize_file(dir / "big.txt", (std::uintmax_t{16} << 20) + 1);
             return std::vector<std::string>{"--keys-file", (dir / "big.txt").string()};
         },
         2, "larger than 16 MiB"},
        // odd outputs
        {"picture a FIFO", png([](const fs::path& dir) {
             ::mkfifo((dir / "fifo").c_str(), 0600);
             return (dir / "fifo").string();
         }),
         2, "is a FIFO"},
        {"trace a FIFO",
         [](const fs::path& dir) {
             ::mkfifo((dir / "fifo").c_str(), 0600);
             return std::vector<std::string>{"--trace", (dir / "fifo").string()};
         },
         2, "is a FIFO"},
        {"picture a folder", png([](const fs::path& dir) { return dir.string(); }), 2,
         "is a folder"},
        {"picture a device", png([](const fs::path&) { return std::string("/dev/full"); }), 2,
         "is a device"},
        {"picture in a missing folder",
         png([](const fs::path& dir) { return (dir / "no" / "x.png").string(); }), 1,
         "cannot write the picture"},
        {"the same file twice",
         [](const fs::path& dir) {
             // The extra "." gives the same file a second spelling, which a plain comparison of
             // the two strings would miss.
             return std::vector<std::string>{"--png", (dir / "old.png").string(), "--trace",
                                             (dir / "." / "old.png").string()};
         },
         2, "name the same file"},
        {"the PDF over the picture",
         [](const fs::path& dir) {
             return std::vector<std::string>{"--png", (dir / "old.png").string(), "--pdf",
                                             (dir / "old.png").string()};
         },
         2, "name the same file"},
        {"output over the keys file",
         [](const fs::path& dir) {
             std::ofstream(dir / "k.txt") << "g\n";
             return std::vector<std::string>{"--keys-file", (dir / "k.txt").string(), "--trace",
                                             (dir / "k.txt").string()};
         },
         2, "is the keys file"},
        // a write that fails half-way (a file size limit of 1 KiB)
        {"write fails",
         [](const fs::path& dir) {
             // The prefix ignores SIGXFSZ, and an ignored signal stays ignored across exec. A
             // write past the limit therefore returns an error the tool can report, instead of
             // killing it.
             return std::vector<std::string>{"--png", (dir / "old.png").string(), "--trace",
                                             (dir / "old.txt").string()};
         },
         1, "cannot write the picture", "ulimit -f 1; trap '' XFSZ"},
        {"PDF write fails",
         [](const fs::path& dir) {
             return std::vector<std::string>{"--pdf", (dir / "old.txt").string()};
         },
         1, "cannot write the PDF", "ulimit -f 1; trap '' XFSZ"},
        // signals during a run take the temporary files with them
        {"SIGINT during a run", longRun, -1, "stopped by a signal", "", SIGINT},
        {"SIGTERM during a run", longRun, -1, "stopped by a signal", "", SIGTERM},
        {"SIGHUP during a run", longRun, -1, "stopped by a signal", "", SIGHUP},
        {"SIGPIPE during a run", longRun, -1, "stopped by a signal", "", SIGPIPE},
        // standard output that cannot be written
        {"version to a full device", standardOutputFull({"--version"}), 1,
         "cannot write to standard output: No space left on device", "", 0, toFullDevice},
        {"help to a full device", standardOutputFull({"--help"}), 1,
         "cannot write to standard output", "", 0, toFullDevice},
        // a colour scheme the selection does not take
        {"upper-case scheme", keys("1", {"--scheme", "S"}), 2, "bad value \"S\" for --scheme"},
        {"unknown scheme", keys("1", {"--scheme", "<enter>"}), 2, "for --scheme"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case. They all get the same path, as it comes from the test's
        // name, so one must be destroyed before the next is made.
        snaptool::ToolFolder folder;
        std::ofstream(folder.dir / "old.png") << "an old picture";
        std::ofstream(folder.dir / "old.txt") << "an old trace";
        const std::vector<std::string> args = c.args(folder.dir);
        // Taken after c.args, which may create files: the case's own FIFO or keys file then
        // belongs to the state that must not change.
        const auto before = listing(folder.dir);
        const ToolRun r = c.signal != 0 ? folder.snapStopped(args, c.signal)
                                        : folder.snap(args, c.prefix, 20, c.wrapper);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Tells a tool ended by the signal from one that snapStopped gave up on: both have status
        // -1, but the latter reports signal 0.
        EXPECT_EQ(r.signal, c.signal) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err.substr(0, 400);
        if (c.status == 3) {
            // A run stopped at the time limit writes its picture; nothing else changes.
            EXPECT_NE(slurp(folder.dir / "old.png"), "an old picture");
            auto after = listing(folder.dir);
            // old.png is taken out of both listings, so the comparison still catches a leftover
            // temporary file or a change to old.txt.
            after.erase("old.png");
            auto expected = before;
            expected.erase("old.png");
            EXPECT_EQ(after, expected);
            continue;
        }
        expectReadable(r.err);
        // snap and snapStopped have already removed their stdout and stderr files, so any extra
        // entry here was left by the tool.
        EXPECT_EQ(listing(folder.dir), before);
    }
}

TEST(SnapHostileTest, APrivateFullDeviceIsRefusedAndStaysADevice) {
    snaptool::ToolFolder folder;
    const fs::path node = folder.dir / "full";
    // On Linux, major 1 and minor 7 is the full device. Making a node needs privileges an ordinary
    // user lacks, hence the skip.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "cannot make a device node here";
    }
    for (const char* option : {"--png", "--trace"}) {
        const ToolRun r = folder.snap({option, node.string()});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("is a device"), std::string::npos) << r.err;
        struct stat st {};
        ASSERT_EQ(::stat(node.c_str(), &st), 0);
        // A tool that renamed a finished temporary file over its target would have turned the node
        // into a regular file.
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

TEST(SnapHostileTest, AnUnwritableFolderLosesNothing) {
    // Folder permissions do not bind the superuser: it runs the tool as nobody.
    std::string wrapper;
    if (::geteuid() == 0) {
        // A trial run with the same options as the wrapper; it fails when setpriv is absent or may
        // not change the user.
        if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") !=
            0) {
            GTEST_SKIP() << "runs as the superuser and cannot run the tool as another user";
        }
        wrapper = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    snaptool::ToolFolder folder;
    const fs::path ro = folder.dir / "ro";
    fs::create_directories(ro);
    std::ofstream(ro / "old.png") << "an old picture";
    const auto readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Mode 0755: others need to pass through this folder to reach "ro", and the owner must write
    // here because the shell creates the stdout and stderr files in it.
    fs::permissions(folder.dir, readable | fs::perms::owner_write);
    // Mode 0555: no entry can be created, renamed or removed in "ro".
    fs::permissions(ro, readable);
    const ToolRun r = folder.snap({"--png", (ro / "old.png").string()}, "", 60, wrapper);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the picture"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(ro / "old.png"), "an old picture");
    // ToolFolder's destructor restores permissions on the top folder only, so without this an
    // ordinary user could not delete old.png. The checks above are EXPECTs, so a failure still
    // gets here.
    fs::permissions(ro, fs::perms::owner_all);
}

TEST(SnapHostileTest, OutputsReplaceTheFilesNamedKeepingLinksAndModes) {
    snaptool::ToolFolder folder;
    const fs::path real = folder.dir / "real.png";
    std::ofstream(real) << "old";
    // Mode 0640, unlike the 0644 a new file usually gets, so a mode that was not carried over is
    // noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.png", folder.dir / "link.png");
    const ToolRun r = folder.snap({"--png", (folder.dir / "link.png").string(), "--trace",
                                   (folder.dir / "new.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(folder.dir / "link.png"));
    // A PNG file starts with one non-text byte followed by the letters "PNG".
    EXPECT_EQ(slurp(real).substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(slurp(folder.dir / "new.txt").rfind("text\t", 0), 0U);
    // Exactly real.png, link.png and new.txt; a fourth entry would be a temporary file left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.dir), fs::directory_iterator{}), 3);
}

}  // namespace
}  // namespace opamp
