// opamp-soak: random key scripts over every page, run through the snapshot
// tool, each run checked. The pages come from the main menu itself (the
// keys its entries name), so a page added to the menu is covered at once.
//
//   opamp-soak --snap build-sanitize/opamp-snap --seconds 180 --jobs 8
//
// Every run must end without a crash, a sanitizer report or a stall; the
// program may end (exit 4) only from the exit confirmation; nothing drawn may
// show a non-finite number or lie outside the screen. A script that reaches
// the exit confirmation is repaired (the key that ended the program becomes
// "n") and run again, so it goes on to its end. Run i of seed s is always the
// same script. A failing script is shortened to a small one that fails the
// same way and printed as a command ready to paste.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: opamp-soak --snap PATH [--seconds S | --runs N] [--seed N] [--jobs N]\n"
    "                  [--keys N] [--run I] [--work DIR] [--memory]\n"
    "\n"
    "Runs random key scripts over every page of the main menu through the\n"
    "snapshot tool and checks each run.\n"
    "\n"
    "  --snap PATH   the snapshot tool (a sanitizer build finds the most)\n"
    "  --seconds S   run for S seconds of real time (default 60)\n"
    "  --runs N      run N scripts instead\n"
    "  --seed N      the seed of the scripts (default 1)\n"
    "  --jobs N      runs at once (default: the number of processors)\n"
    "  --keys N      about N keys a script (default 200)\n"
    "  --run I       only run I of the seed (to look at one failure again)\n"
    "  --work DIR    folder for scripts and traces (default: a new one in /tmp)\n"
    "  --memory      report the resident memory of runs of 10^4, 10^5 and 10^6\n"
    "                keys instead\n"
    "\n"
    "Exit status: 0 every run passed; 1 a run failed (the shortened script is\n"
    "printed); 2 bad options or the tool could not be started.\n";

// --- randomness that is the same everywhere ----------------------------------

// splitmix64: small, fast, and the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[below(v.size())];
    }

private:
    std::uint64_t state_;
};

// --- scripts -----------------------------------------------------------------

// One token of a script: a key, a group of keys, or a wait.
struct Token {
    std::string text;
    int keys = 1;        // 0 for a wait
    bool visit = false;  // the first key of a visit to a page
};
using Script = std::vector<Token>;

std::string scriptText(const Script& s, char separator = ' ') {
    std::string out;
    for (const Token& t : s) {
        if (!out.empty()) out += separator;
        out += t.text;
    }
    return out;
}

// The script as a keys file: a token a line, except that a token starting
// with "#" (which would make its line a comment) goes on the line before.
std::string keysFileText(const Script& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].text[0] == '#') {
            out += i == 0 ? "<wait:0> " : " ";
        } else if (i > 0) {
            out += '\n';
        }
        out += s[i].text;
    }
    return out + "\n";
}

std::size_t keyCount(const Script& s) {
    std::size_t n = 0;
    for (const Token& t : s) n += static_cast<std::size_t>(t.keys);
    return n;
}

const std::vector<std::string> kNamed = {
    "<up>",   "<down>", "<left>", "<right>", "<f1>",  "<f2>",   "<f3>",  "<f4>",   "<f5>",
    "<f6>",   "<f7>",   "<f8>",   "<f9>",    "<f10>", "<f11>",  "<f12>", "<home>", "<end>",
    "<pgup>", "<pgdn>", "<ins>",  "<del>",   "<esc>", "<bksp>", "<tab>", "<space>"};
const std::vector<std::string> kTyped = {
    "0", "1", "2", "3", "4", "5", "6", "7",      "8",    "9",    "a", "b", "c", "e", "f", "g", "j",
    "k", "n", "s", "u", "w", "x", "z", "A",      "B",    "E",    "J", "N", "Q", "ä", "ö", "ü", "Ä",
    "Ö", "Ü", "ß", "µ", ",", ".", "-", "<plus>", "<lt>", "<gt>", "*", "/", "#", "%", "?", "="};
// Numbers a user might type into an entry, hostile ones above all.
const std::vector<std::string> kNumbers = {
    "0",        "-0",    "1",           "-1",       "1e38", "3.5e38",    "1e39", "-1e38",
    "1e-45",    "1e-38", "99999999999", "0.000001", ",",    ".",         "-",    "--1",
    "1..2",     "1,5",   "nan",         "inf",      "-inf", "1e<plus>3", "e",    "000000000001",
    "12345678", "0,0",   "4.7",         "100",      "1e",   "1e-",       "-.",   "9e9"};

// The keys the main menu names for its entries, from its trace: every
// "=   x" text; the exit ("0") left out.
std::vector<std::string> menuKeysOf(const std::string& trace) {
    std::vector<std::string> keys;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("text\t", 0) != 0) continue;
        const std::size_t tab = line.rfind('\t');
        const std::string text = line.substr(tab + 1);
        if (text.rfind("=   ", 0) != 0) continue;
        std::string key = text.substr(4);
        key = key.substr(0, key.find(' '));
        if (key.empty() || key == "0") continue;
        if (key.size() > 1 && (key[0] == 'F' || key[0] == 'f')) {
            key = "<f" + key.substr(1) + ">";
        }
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

class Generator {
public:
    Generator(std::uint64_t seed, std::uint64_t run, std::vector<std::string> pageKeys,
              std::vector<std::string> menuKeys, std::size_t keys)
        : random_(seed * 0x100000001B3ULL ^ (run + 1) * 0x9E3779B97F4A7C15ULL),
          pageKeys_(std::move(pageKeys)),
          menuKeys_(std::move(menuKeys)),
          keys_(keys) {}

    Script script() {
        Script s;
        const std::size_t target = keys_ / 2 + random_.below(keys_ + 1);
        while (keyCount(s) < target) visit(s);
        return s;
    }

private:
    void key(Script& s, std::string text) { s.push_back({std::move(text), 1}); }

    // One visit: a menu key (a sub-choice perhaps), keys on the page, Enter.
    void visit(Script& s) {
        const std::size_t kind = random_.below(100);
        key(s, kind < 85   ? random_.pick(pageKeys_)
               : kind < 95 ? random_.pick(menuKeys_)
                           : random_.pick(kTyped));
        s.back().visit = true;
        if (random_.chance(30)) key(s, random_.chance(50) ? "a" : "b");
        const std::size_t n = 1 + random_.below(random_.chance(20) ? 120 : 30);
        for (std::size_t i = 0; i < n; ++i) pageKey(s);
        key(s, "<enter>");
        if (random_.chance(80)) key(s, "<enter>");
    }

    void pageKey(Script& s) {
        const std::size_t kind = random_.below(100);
        if (kind < 40) {
            key(s, random_.pick(kNamed));
        } else if (kind < 65) {
            key(s, random_.pick(kTyped));
        } else if (kind < 75) {
            // Keys arriving together; now and then more than the buffer holds.
            const std::size_t n = random_.chance(5) ? 60 + random_.below(30) : 2 + random_.below(4);
            std::string g;
            for (std::size_t i = 0; i < n; ++i) {
                if (i > 0) g += '+';
                g += random_.chance(50) ? random_.pick(kNamed) : random_.pick(kTyped);
            }
            s.push_back({g, static_cast<int>(n)});
        } else if (kind < 82) {
            static const std::vector<std::string> waits = {"0.1", "0.3", "1", "2.5",
                                                           "5",   "12",  "40"};
            s.push_back({"<wait:" + random_.pick(waits) + ">", 0});
        } else if (kind < 88) {
            // A typed entry: an F key or a letter opens it, perhaps; then a number and Enter.
            if (random_.chance(60)) key(s, random_.pick(kNamed));
            const std::string number = random_.pick(kNumbers);
            typeText(s, number);
            key(s, "<enter>");
        } else if (kind < 93) {
            key(s, random_.pick(kNamed));
        } else if (kind < 99) {
            // A tap: on the key bar's row half the time, anywhere otherwise.
            const std::size_t x = random_.below(640);
            const std::size_t y = random_.chance(50) ? 464 + random_.below(15) : random_.below(480);
            key(s, "<tap:" + std::to_string(x) + "," + std::to_string(y) + ">");
        } else {
            key(s, "<enter>");
        }
    }

    // Character by character, a "<plus>" as one key.
    void typeText(Script& s, const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = 1;
            if (text[i] == '<') {
                n = text.find('>', i) - i + 1;
            } else {
                while (i + n < text.size() &&
                       (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                    ++n;
            }
            key(s, text.substr(i, n));
            i += n;
        }
    }

    Random random_;
    std::vector<std::string> pageKeys_;
    std::vector<std::string> menuKeys_;
    std::size_t keys_;
};

// --- running the tool -----------------------------------------------------

struct Outcome {
    int status = -1;  // exit status, or -1 when a signal ended it
    int signal = 0;
    long maxRssKb = 0;
    double seconds = 0;
    bool timedOut = false;
    std::string err;
    std::string trace;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the tool; a run past `cpuSeconds` of processor time is killed (a hang).
Outcome runTool(const std::string& snap, const std::vector<std::string>& args,
                const fs::path& errFile, int cpuSeconds) {
    std::vector<std::string> argv{snap};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 5};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (err >= 0) ::dup2(err, 2);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    Outcome o;
    int raw = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &raw, 0, &usage) < 0) {
        o.status = 127;
        return o;
    }
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(raw)) {
        o.status = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        o.signal = WTERMSIG(raw);
        o.timedOut = o.signal == SIGXCPU || o.signal == SIGKILL;
    }
    o.err = slurp(errFile);
    return o;
}

// --- checking a run --------------------------------------------------------

// clang-format off
enum class Verdict { Pass, Ended, Crash, Sanitizer, Stall, Hang, Refused, EndedWithoutConfirmation,
                     NonFinite, OffScreen, Failed };
// clang-format on

const char* verdictName(Verdict v) {
    switch (v) {
    case Verdict::Pass: return "pass";
    case Verdict::Ended: return "ended at the exit confirmation";
    case Verdict::Crash: return "crash";
    case Verdict::Sanitizer: return "sanitizer report";
    case Verdict::Stall: return "stall";
    case Verdict::Hang: return "hang";
    case Verdict::Refused: return "script refused";
    case Verdict::EndedWithoutConfirmation: return "ended without the exit confirmation";
    case Verdict::NonFinite: return "non-finite number drawn";
    case Verdict::OffScreen: return "drawn outside the screen";
    case Verdict::Failed: return "failed";
    }
    return "?";
}

bool failing(Verdict v) { return v != Verdict::Pass && v != Verdict::Ended; }

struct Check {
    Verdict verdict = Verdict::Pass;
    std::size_t endingGroup = 0;  // for Ended: the group that ended the program
    std::string detail;
};

bool isWordChar(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

// A number shown that is not finite: a mask filled with "*" after "%", or
// "nan" / "inf" as a word of their own.
bool showsNonFinite(std::string_view s) {
    if (s.find("%*") != std::string_view::npos) return true;
    for (std::size_t i = 0; i < s.size();) {
        if (!isWordChar(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && isWordChar(static_cast<unsigned char>(s[j]))) ++j;
        std::string word(s.substr(i, j - i));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "nan" || word == "inf" || word == "infinity") return true;
        i = j;
    }
    return false;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

constexpr const char* kExitQuestion = "Programm wirklich verlassen";
// A part of the main menu's title.
// A line only the main menu draws (the overview shares its title bar, and
// the general notes name the program).
constexpr const char* kMenuLine = "Übersicht aller Schaltungen";
constexpr int kExitQuestionY = 440;

Check check(const Outcome& o) {
    Check c;
    if (o.err.find("Sanitizer") != std::string::npos ||
        o.err.find("runtime error") != std::string::npos) {
        c.verdict = Verdict::Sanitizer;
    } else if (o.timedOut) {
        c.verdict = Verdict::Hang;
    } else if (o.status < 0) {
        c.verdict = Verdict::Crash;
        c.detail = "signal " + std::to_string(o.signal);
    } else if (o.status == 3) {
        c.verdict = Verdict::Stall;
    } else if (o.status == 2) {
        c.verdict = Verdict::Refused;
    } else if (o.status != 0 && o.status != 4) {
        c.verdict = Verdict::Failed;
        c.detail = "exit " + std::to_string(o.status);
    }
    if (failing(c.verdict)) {
        if (c.detail.empty()) c.detail = o.err.substr(0, 2000);
        return c;
    }
    // The trace: what was drawn, and whether the program ended at the question.
    std::istringstream in(o.trace);
    std::string line;
    std::size_t keysSeen = 0;
    // The exit question is showing: drawn, and nothing drawn since but its
    // blinking prompt on the same line.
    bool asked = false;
    bool ended = false;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields(line);
        if (f[0] == "key") {
            ++keysSeen;
        } else if (f[0] == "end") {
            ended = true;
        } else if (f[0] == "text" && f.size() == 7) {
            const int y = std::atoi(f[1].c_str());
            const int x = std::atoi(f[2].c_str());
            if (x < 0 || x > 639 || y < 0 || y > 479) {
                c.verdict = Verdict::OffScreen;
                c.detail = line;
                return c;
            }
            if (f[6].find(kExitQuestion) != std::string::npos) {
                asked = true;
            } else if (std::abs(y - kExitQuestionY) > 8) {  // the Enter sign stands a little lower
                asked = false;
            }
            if (showsNonFinite(f[6])) {
                c.verdict = Verdict::NonFinite;
                c.detail = line;
                return c;
            }
        } else if (f[0] == "print" && f.size() == 5) {
            asked = false;
            const int row = std::atoi(f[1].c_str());
            const int column = std::atoi(f[2].c_str());
            if (row < 1 || row > 30 || column < 1 || column > 80) {
                c.verdict = Verdict::OffScreen;
                c.detail = line;
                return c;
            }
            if (showsNonFinite(f[4])) {
                c.verdict = Verdict::NonFinite;
                c.detail = line;
                return c;
            }
        }
    }
    if (ended) {
        // The last key delivered answered the question.
        if (keysSeen == 0 || !asked) {
            c.verdict = Verdict::EndedWithoutConfirmation;
            c.detail = "the program ended after " + std::to_string(keysSeen) + " keys";
            return c;
        }
        c.verdict = Verdict::Ended;
        c.endingGroup = keysSeen - 1;
    }
    return c;
}

// --- one run, with repairs --------------------------------------------------

struct Runner {
    std::string snap;
    fs::path work;
    int cpuSeconds = 300;

    static double maxTimeFor(const Script& s) {
        double waits = 0;
        for (const Token& t : s) {
            if (t.keys == 0) waits += std::atof(t.text.c_str() + 6);
        }
        return std::min(1e7, waits + 20.0 * static_cast<double>(s.size()) + 100.0);
    }

    // Runs the script once in `slot` (a worker's own file names).
    std::pair<Outcome, Check> once(const Script& s, int slot, bool withTrace = true) const {
        const fs::path keys = work / ("keys-" + std::to_string(slot) + ".txt");
        const fs::path trace = work / ("trace-" + std::to_string(slot) + ".txt");
        const fs::path err = work / ("err-" + std::to_string(slot) + ".txt");
        {
            std::ofstream out(keys, std::ios::binary);
            out << keysFileText(s);
        }
        char maxTime[32];
        std::snprintf(maxTime, sizeof maxTime, "%.0f", maxTimeFor(s));
        std::vector<std::string> args{"--keys-file", keys.string(), "--max-time", maxTime};
        if (withTrace) args.insert(args.end(), {"--trace", trace.string()});
        fs::remove(trace);
        Outcome o = runTool(snap, args, err, cpuSeconds);
        if (withTrace) o.trace = slurp(trace);
        Check c = check(o);
        return {std::move(o), c};
    }

    // The index of the token that carries group `group`.
    static std::size_t tokenOfGroup(const Script& s, std::size_t group) {
        std::size_t g = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i].keys == 0) continue;
            if (g == group) return i;
            ++g;
        }
        return s.size();
    }

    // Runs the script, answering "n" wherever it reached the exit
    // confirmation, until it runs to its end or fails. The keys left of
    // that visit would only meet the menu (and its exit question again):
    // the script goes on with the next visit.
    std::pair<Outcome, Check> repaired(Script& s, int slot, std::size_t& repairs) const {
        for (;;) {
            auto result = once(s, slot);
            if (result.second.verdict != Verdict::Ended) return result;
            const std::size_t t = tokenOfGroup(s, result.second.endingGroup);
            if (t >= s.size() || s[t].text == "n") {
                result.second.verdict = Verdict::Failed;
                result.second.detail = "the answer \"n\" ended the program";
                return result;
            }
            s[t] = Token{"n", 1, s[t].visit};
            std::size_t next = t + 1;
            while (next < s.size() && !s[next].visit) ++next;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(t + 1),
                    s.begin() + static_cast<std::ptrdiff_t>(next));
            ++repairs;
            if (repairs > 100000) return result;
        }
    }

    // A shorter script that fails the same way (greedy removal of chunks).
    Script minimised(Script s, Verdict verdict, int slot) const {
        std::size_t chunk = std::max<std::size_t>(1, s.size() / 2);
        int trials = 0;
        while (chunk >= 1 && trials < 400) {
            bool removed = false;
            for (std::size_t at = 0; at < s.size() && trials < 400;) {
                Script shorter(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at));
                shorter.insert(
                    shorter.end(),
                    s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), at + chunk)),
                    s.end());
                ++trials;
                if (!shorter.empty() && once(shorter, slot).second.verdict == verdict) {
                    s = std::move(shorter);
                    removed = true;
                } else {
                    at += chunk;
                }
            }
            if (!removed) {
                if (chunk == 1) break;
                chunk /= 2;
            }
        }
        return s;
    }
};

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// --- options ------------------------------------------------------------------

struct Options {
    std::string snap;
    double seconds = 60;
    std::optional<std::uint64_t> runs;
    std::uint64_t seed = 1;
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    std::size_t keys = 200;
    std::optional<std::uint64_t> onlyRun;
    std::string work;
    bool memory = false;
};

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "opamp-soak: %s (try --help)\n", message.c_str());
    std::exit(2);
}

std::uint64_t number(const char* text, const char* option) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') {
        refuse(std::string("bad number for ") + option);
    }
    return v;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg == "--memory") {
            o.memory = true;
            continue;
        }
        if (i + 1 >= argc) refuse("option " + arg + " needs a value");
        const char* value = argv[++i];
        if (arg == "--snap") {
            o.snap = value;
        } else if (arg == "--seconds") {
            o.seconds = static_cast<double>(number(value, "--seconds"));
        } else if (arg == "--runs") {
            o.runs = number(value, "--runs");
        } else if (arg == "--seed") {
            o.seed = number(value, "--seed");
        } else if (arg == "--jobs") {
            o.jobs = static_cast<unsigned>(std::max<std::uint64_t>(1, number(value, "--jobs")));
        } else if (arg == "--keys") {
            o.keys = static_cast<std::size_t>(std::max<std::uint64_t>(1, number(value, "--keys")));
        } else if (arg == "--run") {
            o.onlyRun = number(value, "--run");
        } else if (arg == "--work") {
            o.work = value;
        } else {
            refuse("unknown option " + arg);
        }
    }
    if (o.snap.empty()) refuse("--snap names the snapshot tool to run");
    return o;
}

// --- memory ---------------------------------------------------------------------

// Runs of n keys that stay on pages, without and with a trace: resident
// memory at the end. The keys file is written as it is made: the tool's
// peak counts the memory of the process it was started from.
int memoryReport(const Runner& runner) {
    std::printf("keys        resident memory (no trace)   (trace to a file)\n");
    for (std::size_t n : {std::size_t{10000}, std::size_t{100000}, std::size_t{1000000}}) {
        // The comparator page takes any cursor or function key and "1", "2";
        // the bistable page its trapped keys. Enter leaves a page, the
        // second Enter closes it.
        static const std::vector<std::string> comparator = {
            "<up>", "<down>", "<left>", "<right>", "<f3>", "<f4>", "<f5>", "<f6>", "1", "2"};
        static const std::vector<std::string> bistable = {"<up>",    "<down>", "<left>",
                                                          "<right>", "<f1>",   "<f2>"};
        const fs::path keys = runner.work / "memory-keys.txt";
        {
            std::ofstream out(keys);
            Random random(n);
            std::size_t written = 0;
            const auto put = [&](const std::string& k) {
                if (written++ < n) out << k << '\n';
            };
            while (written < n) {
                put("1");
                for (int i = 0; i < 5000; ++i) put(random.pick(comparator));
                put("<enter>");
                put("<enter>");
                put("4");
                for (int i = 0; i < 5000; ++i) put(random.pick(bistable));
                put("<enter>");
                put("<enter>");
            }
        }
        long rss[2] = {0, 0};
        int status[2] = {0, 0};
        for (int traced = 0; traced < 2; ++traced) {
            std::vector<std::string> args{"--keys-file", keys.string(), "--max-time", "1e7"};
            if (traced == 1)
                args.insert(args.end(), {"--trace", (runner.work / "memory-trace.txt").string()});
            const Outcome o =
                runTool(runner.snap, args, runner.work / "memory-err.txt", runner.cpuSeconds * 100);
            rss[traced] = o.maxRssKb;
            status[traced] = o.status;
        }
        fs::remove(runner.work / "memory-trace.txt");
        std::printf("%-11zu %8.1f MB (exit %d)           %8.1f MB (exit %d)\n", n, rss[0] / 1024.0,
                    status[0], rss[1] / 1024.0, status[1]);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    fs::path work = options.work;
    if (work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "opamp-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) refuse("cannot make a work folder");
        work = pattern;
    }
    fs::create_directories(work);
    Runner runner{fs::absolute(options.snap).lexically_normal().string(), work};
    if (options.memory) return memoryReport(runner);

    // The menu as the program starts: its keys are the pages to visit.
    auto [menu, menuCheck] = runner.once({}, 0);
    const std::vector<std::string> menuKeys = menuKeysOf(menu.trace);
    if (menu.status != 0 || menuKeys.empty()) {
        std::fprintf(stderr, "opamp-soak: the main menu could not be read from %s (exit %d)\n%s",
                     options.snap.c_str(), menu.status, menu.err.c_str());
        return 2;
    }
    // Keys whose page exists: the menu is not drawn again at once. The
    // others lead straight back to the menu; visits go to pages.
    std::vector<std::string> pageKeys;
    for (const std::string& k : menuKeys) {
        auto [o, c] = runner.once({{k, 1}, {"<wait:3>", 0}}, 0);
        const std::size_t key = o.trace.find("\nkey\t");
        const std::size_t menuAgain = o.trace.find(kMenuLine, key);
        if (o.status == 0 && key != std::string::npos && menuAgain == std::string::npos)
            pageKeys.push_back(k);
    }
    if (pageKeys.empty()) pageKeys = menuKeys;
    std::string menuList;
    for (const std::string& k : menuKeys) {
        menuList += " " + k;
        if (std::find(pageKeys.begin(), pageKeys.end(), k) == pageKeys.end())
            menuList += "(back to the menu at once)";
    }
    std::printf("opamp-soak: seed %llu, menu keys%s\n",
                static_cast<unsigned long long>(options.seed), menuList.c_str());
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(options.seconds * 1000));
    std::atomic<std::uint64_t> nextRun{options.onlyRun.value_or(0)};
    const std::uint64_t lastRun = options.onlyRun ? *options.onlyRun + 1
                                  : options.runs  ? *options.runs
                                                  : UINT64_MAX;
    std::mutex lock;
    struct Totals {
        std::uint64_t runs = 0, keys = 0, repairs = 0, seconds = 0;
        std::uint64_t byVerdict[16] = {};
        long maxRssKb = 0;
        std::vector<std::pair<std::uint64_t, Check>> failures;
        std::vector<std::pair<std::uint64_t, Script>> failedScripts;
    } totals;

    const auto worker = [&](int slot) {
        for (;;) {
            if (!options.runs && !options.onlyRun && std::chrono::steady_clock::now() >= deadline)
                return;
            const std::uint64_t run = nextRun++;
            if (run >= lastRun) return;
            Script s = Generator(options.seed, run, pageKeys, menuKeys, options.keys).script();
            std::size_t repairs = 0;
            auto [o, c] = runner.repaired(s, slot, repairs);
            std::lock_guard<std::mutex> guard(lock);
            ++totals.runs;
            totals.keys += keyCount(s);
            totals.repairs += repairs;
            totals.maxRssKb = std::max(totals.maxRssKb, o.maxRssKb);
            ++totals.byVerdict[static_cast<int>(c.verdict)];
            if (failing(c.verdict)) {
                if (totals.failures.size() < 10) {
                    std::printf("run %llu: %s\n", static_cast<unsigned long long>(run),
                                verdictName(c.verdict));
                    std::fflush(stdout);
                }
                totals.failures.emplace_back(run, c);
                totals.failedScripts.emplace_back(run, s);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < options.jobs; ++j)
        threads.emplace_back(worker, static_cast<int>(j) + 1);
    for (std::thread& t : threads) t.join();

    std::printf(
        "runs %llu, keys %llu, repairs at the exit confirmation %llu, largest resident memory %.1f MB\n",
        static_cast<unsigned long long>(totals.runs), static_cast<unsigned long long>(totals.keys),
        static_cast<unsigned long long>(totals.repairs), totals.maxRssKb / 1024.0);
    std::printf(
        "crashes %llu, sanitizer reports %llu, stalls %llu, hangs %llu, other failures %llu\n",
        static_cast<unsigned long long>(totals.byVerdict[int(Verdict::Crash)]),
        static_cast<unsigned long long>(totals.byVerdict[int(Verdict::Sanitizer)]),
        static_cast<unsigned long long>(totals.byVerdict[int(Verdict::Stall)]),
        static_cast<unsigned long long>(totals.byVerdict[int(Verdict::Hang)]),
        static_cast<unsigned long long>(
            totals.failures.size() - totals.byVerdict[int(Verdict::Crash)] -
            totals.byVerdict[int(Verdict::Sanitizer)] - totals.byVerdict[int(Verdict::Stall)] -
            totals.byVerdict[int(Verdict::Hang)]));
    if (totals.failures.empty()) {
        if (options.work.empty()) fs::remove_all(work);
        return 0;
    }
    // The first few failures, shortened.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, totals.failures.size()); ++i) {
        const auto& [run, c] = totals.failures[i];
        const Script small = runner.minimised(totals.failedScripts[i].second, c.verdict, 0);
        const fs::path file = work / ("failure-" + std::to_string(run) + ".txt");
        {
            std::ofstream out(file);
            out << "# opamp-soak --seed " << options.seed << " --run " << run << ": "
                << verdictName(c.verdict) << "\n"
                << keysFileText(small);
        }
        std::printf("\nrun %llu (%s): %s\n", static_cast<unsigned long long>(run),
                    verdictName(c.verdict), c.detail.substr(0, 600).c_str());
        std::printf("shortened to %zu keys:\n  %s --keys %s --max-time %.0f --trace trace.txt\n",
                    keyCount(small), runner.snap.c_str(), shellQuoted(scriptText(small)).c_str(),
                    Runner::maxTimeFor(small));
        std::printf(
            "(also in %s; the whole run again: opamp-soak --snap %s --seed %llu --run %llu)\n",
            file.c_str(), options.snap.c_str(), static_cast<unsigned long long>(options.seed),
            static_cast<unsigned long long>(run));
    }
    return 1;
}
