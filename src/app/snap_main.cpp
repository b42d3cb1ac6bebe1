// The snapshot tool: the whole program on the headless backend, with keys
// from a script, writing the last screen as an indexed PNG and a trace.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyScript.hpp"
#include "platform/OutputFile.hpp"
#include "backends/headless/Pdf.hpp"
#include "platform/IndexedPng.hpp"
#include "platform/Quoted.hpp"
#include "app/SnapRun.hpp"
#include "shell/Program.hpp"
#include "platform/Catalogue.hpp"

namespace {

using opamp::KeyScript;
using opamp::KeyScriptError;
using opamp::parseKeyScript;
using opamp::quoted;
using opamp::readKeysFile;
using opamp::headless::SnapPicture;
using opamp::headless::TraceRecord;
using opamp::headless::traceLine;
using opamp::headless::writePdf;

// The limits and defaults quoted here are plain text: the 2 and 3600 seconds come from SnapOptions
// and the scale limit from kMaxPictureScale, so a change there has to be repeated here by hand.
constexpr const char* kUsage =
    "Usage: opamp-snap [--keys SCRIPT | --keys-file FILE] [--png FILE] [--pdf FILE]\n"
    "                  [--scale N] [--scheme KEY] [--trace FILE] [--settle SECONDS]\n"
    "                  [--max-time SECONDS] [--lang de|en]\n"
    "\n"
    "Runs the program without a window, in program time (waits take no real time),\n"
    "types the keys of a script and writes what the screen shows at the end.\n"
    "\n"
    "Options:\n"
    "  --keys SCRIPT       the keys to type (see below); none when not given\n"
    "  --keys-file FILE    read the script from FILE: line ends separate tokens like\n"
    "                      blanks, a line starting with # is a comment\n"
    "  --png FILE          write the last screen as a 640 x 480 indexed PNG; with\n"
    "                      <snap>s in the script, one picture a snap instead, named\n"
    "                      FILE with a number before the extension (menu-01.png, ...)\n"
    "  --pdf FILE          write the same pictures as the pages of an A4 landscape PDF,\n"
    "                      each centred at its printed size (24 cm wide), pixels sharp\n"
    "  --scale N           enlarge the PNG pictures N times (1-8, whole pixels); they\n"
    "                      print 24 cm wide at any scale\n"
    "  --scheme KEY        start in a colour scheme, KEY as the colour selection takes\n"
    "                      it: s (black on white), w (white on black), f (black\n"
    "                      background), c (white background, the start scheme) or\n"
    "                      enter (full colours, for the screen)\n"
    "  --trace FILE        write the trace: every text drawn or printed, every tone,\n"
    "                      every key delivered, one tab-separated record a line\n"
    "  --settle SECONDS    program time to run on after the last key (default 2)\n"
    "  --max-time SECONDS  stop after this much program time (default 3600)\n"
    "  --lang de|en        the edition: German (de) or English (en); without it\n"
    "                      English when LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks\n"
    "                      for it (the first one set), German otherwise. The keys\n"
    "                      stay those of the pages (the menu's letters, \"n\" and\n"
    "                      \"j\" at the exit question; English also takes \"y\")\n"
    "  --help              show this text and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Script: tokens separated by blanks.\n"
    "  <name>      a named key: <enter> <esc> <bksp> <tab> <space> <up> <down>\n"
    "              <left> <right> <home> <end> <pgup> <pgdn> <ins> <del>\n"
    "              <f1> ... <f12>, and <plus> <lt> <gt> for + < >\n"
    "              (names in any case)\n"
    "  <wait:S>    let S seconds of program time pass before the next key\n"
    "  <snap>      take a picture of the screen at this point (when the next key\n"
    "              would be typed); at most 99 in a script\n"
    "  <tap:X,Y>   tap (click, touch) the picture at X 0-639, Y 0-479: it becomes\n"
    "              the key of what is drawn there, or none; it counts as a key\n"
    "  a+b         keys joined by + arrive together, as when typed quickly\n"
    "  anything    else is typed character by character (UTF-8; \xC3\xA4 types the\n"
    "              code page 437 \xC3\xA4)\n"
    "A key is typed when the program waits with no key in its buffer (or waits for\n"
    "a key press), and at least one second of program time after the previous key\n"
    "was taken. A script may be at most 16 MiB long; a keys file must be a regular\n"
    "file.\n"
    "\n"
    "Example: the colour selection, scheme \"s\", then the basics page:\n"
    "  opamp-snap --keys \"f s <wait:1> g\" --png basics.png --trace basics.txt\n"
    "\n"
    "Exit status: 0 done (after the settle time, or the program ended by itself);\n"
    "2 refused (bad option, value, key name or keys file, an output that is not a\n"
    "regular file, or one file named twice; nothing is written); 3 stopped at\n"
    "--max-time, or because the program went on without ever waiting (the outputs\n"
    "show the state then); 4 the program ended with keys of the script unused;\n"
    "1 an output (or standard output) could not be written, or the run failed.\n"
    "An output is written whole or not at all: until it is complete the file named\n"
    "stays as it was, also when a signal (Ctrl+C) stops the tool.\n";

// The option values as typed, not yet checked. An empty optional means the option was not given,
// which differs from an empty value: "--settle=" is refused later, while no --settle at all takes
// the default.
struct Options {
    std::optional<std::string> keys;
    std::optional<std::string> keysFile;
    std::optional<std::string> png;
    std::optional<std::string> pdf;
    std::optional<std::string> scale;
    std::optional<std::string> scheme;
    std::optional<std::string> trace;
    std::optional<std::string> settle;
    std::optional<std::string> maxTime;
    std::optional<std::string> lang;
    bool help = false;
    bool version = false;
};

// Every option that takes a value, with where it goes.
struct OptionSlot {
    std::string_view name;
    // A pointer to a member of Options, so one loop can fill whichever field belongs to the name
    // found.
    std::optional<std::string> Options::*slot;
};
// A new option with a value needs a member in Options and a row here; the names must differ, as
// the search keeps the last match.
constexpr OptionSlot kOptionSlots[] = {
    {"--keys", &Options::keys},        {"--keys-file", &Options::keysFile},
    {"--png", &Options::png},          {"--pdf", &Options::pdf},
    {"--scale", &Options::scale},      {"--scheme", &Options::scheme},
    {"--trace", &Options::trace},      {"--settle", &Options::settle},
    {"--max-time", &Options::maxTime}, {"--lang", &Options::lang},
};

// Why the tool does not run, and its exit status.
struct Refusal {
    std::string message;
    // 2 stands for a refused command line; prepareOutputs passes 1 when a temporary file cannot be
    // opened.
    int status = 2;
};

// Sorts the arguments into Options and throws a Refusal at the first that does not fit. Only
// names, repeats and missing values are judged here; the values themselves are checked by the
// functions that run calls afterwards.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so "--png=a=b.png" gives the name "--png" and the value
        // "a=b.png". A form like "--help=x" was not caught above and has no row in the table, so
        // it ends as an unknown option.
        if (const auto eq = arg.find('=');
            arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            inlineValue = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        std::optional<std::string>* slot = nullptr;
        for (const OptionSlot& s : kOptionSlots) {
            if (s.name == arg) slot = &(o.*s.slot);
        }
        if (slot == nullptr) throw Refusal{"unknown option " + quoted(argv[i]) + " (try --help)"};
        if (slot->has_value()) throw Refusal{"option " + quoted(arg) + " given twice"};
        // Without an inline value the next word is taken whatever it looks like, even if it starts
        // with two dashes; the ++i keeps the loop from reading it again.
        if (inlineValue) {
            *slot = *inlineValue;
        } else if (i + 1 < argc) {
            *slot = std::string(argv[++i]);
        } else {
            throw Refusal{"option " + quoted(arg) + " needs a value"};
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (o.keys && o.keysFile) throw Refusal{"give either --keys or --keys-file, not both"};
    return o;
}

// Turns the text of a time option into seconds, or gives the fallback when the option is absent.
// The caller passes the option's name for the message alone.
double seconds(const std::optional<std::string>& text, std::string_view option, double fallback) {
    if (!text) return fallback;
    double value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character that does not fit, so "2s" is caught by end != last.
    // It also accepts "inf" and "nan", which is why isfinite is needed before the range test.
    if (text->empty() || error != std::errc{} || end != last || !std::isfinite(value) ||
        value < 0 || value > 1e7) {
        throw Refusal{"bad value " + quoted(*text) + " for " + std::string(option) +
                      " (seconds of program time from 0 to 1e7, e.g. 2 or 0.5)"};
    }
    return value + 0.0;  // -0 counts as 0
}

int pictureScale(const std::optional<std::string>& text) {
    if (!text) return 1;
    int value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    // Parsing as an int stops "2.5" at the point, which leaves end short of last, and a number too
    // large for an int comes back as an error.
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || error != std::errc{} || end != last || value < 1 ||
        value > opamp::kMaxPictureScale) {
        throw Refusal{"bad value " + quoted(*text) + " for --scale (a whole number from 1 to 8)"};
    }
    return value;
}

// The key of the colour selection that --scheme names: a lower-case letter
// of the selection, or "enter" (in any case) for Enter.
std::string schemeKey(const std::optional<std::string>& text) {
    if (!text) return "c";
    std::string lower = *text;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "enter") return "\r";
    for (const char* key : {"s", "w", "f", "c"}) {
        // Compares the text as typed and not the lower-case copy, so "s" passes and "S" is
        // refused, while "Enter" was accepted above.
        if (*text == key) return *text;
    }
    throw Refusal{"bad value " + quoted(*text) +
                  " for --scheme (s, w, f, c or enter, as the colour selection takes them)"};
}

// Help and version go to standard output; a write that fails there (a full
// disk, a closed pipe) is an error too.
int wroteStandardOutput() {
    // Cleared first, so that a value left by an earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    // The flush brings out errors of text still in the buffer; ferror also remembers a write that
    // failed earlier, during the fputs or puts itself.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, "opamp-snap: cannot write to standard output: %s\n",
                 error != 0 ? std::strerror(error) : "a write failed");
    return 1;
}

// A signal that ends the tool (Ctrl+C, a closed terminal, kill, a closed
// pipe) takes the temporary files with it; every output named stays as it
// was. Then the signal ends the tool as it would have.
extern "C" void stopBySignal(int signal) {
    // The files go first, while the process is sure to be still running. Resetting the action to
    // the default before raising makes the parent process see a death by signal and not an
    // ordinary exit.
    opamp::removeTemporaryFiles();
    constexpr char kMessage[] = "opamp-snap: stopped by a signal; every output stays as it was\n";
    // write may be called from a signal handler, the stdio functions may not. The - 1 leaves out
    // the terminating null.
    [[maybe_unused]] const ssize_t ignored = ::write(2, kMessage, sizeof kMessage - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);  // delivered once the handler returns
}

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void cleanUpOnSignals() {
    struct sigaction action {};
    action.sa_handler = stopBySignal;
    sigemptyset(&action.sa_mask);
    // Blocks the other stopping signals while the handler runs, so a second one cannot enter it
    // halfway through the removal.
    for (const int s : kStoppingSignals) sigaddset(&action.sa_mask, s);
    for (const int s : kStoppingSignals) sigaction(s, &action, nullptr);
}

// While the outputs replace their files, a signal waits: either every
// output is written or none.
class SignalsHeld {
public:
    // Blocks the stopping signals and keeps the mask that was in force; a signal sent meanwhile
    // stays pending and is not lost.
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int s : kStoppingSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    // Puts the saved mask back instead of unblocking the four signals, so one that was blocked
    // before stays blocked. A pending signal is delivered at this point.
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    // A copy would restore the mask a second time, at the wrong moment.
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// Without the option the environment decides; a value that names no language is refused and does
// not fall back to the environment.
opamp::Language edition(const std::optional<std::string>& text) {
    if (!text) return opamp::languageOfEnvironment();
    const std::optional<opamp::Language> named = opamp::languageNamed(*text);
    if (!named) throw Refusal{"bad value " + quoted(*text) + " for --lang (de or en)"};
    return *named;
}

// The name of picture `number` of a series of `count`: the number, two
// digits at least, before the extension ("menu.png" gives "menu-01.png").
std::string seriesName(const std::string& path, std::size_t number, std::size_t count) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only when it lies in the last part of the path: in "a.b/menu" the dot is at 1
    // and the slash at 3, so there is no extension and the name becomes "a.b/menu-01".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::size_t cut = hasExtension ? dot : path.size();
    std::string digits = std::to_string(number);
    // The width follows the largest number of the series, so the names sort in the order of the
    // pictures.
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // Without an extension cut is the length of the path, and the last piece is empty.
    return path.substr(0, cut) + "-" + digits + path.substr(cut);
}

// One output file of the tool: what it is called in messages, the path, and
// the file that receives it until it is complete.
struct Output {
    const char* what;
    std::string path;
    opamp::OutputFile file;
};

// Refuses outputs that are no regular files or that name a file twice, then
// creates their temporary files.
void prepareOutputs(std::vector<Output*>& outputs, const Options& options) {
    // All checks on all outputs come before the first open, so a refused command line has created
    // no temporary file.
    for (const Output* out : outputs) {
        const opamp::OutputCheck check = opamp::checkOutputTarget(out->path);
        if (check.refused) {
            throw Refusal{std::string("the ") + out->what + " " + quoted(out->path) + " " +
                          check.message};
        }
        if (options.keysFile && opamp::sameFile(out->path, *options.keysFile)) {
            throw Refusal{std::string("the ") + out->what + " " + quoted(out->path) +
                          " is the keys file"};
        }
    }
    // Starting j after i compares each pair once and no output with itself.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (opamp::sameFile(outputs[i]->path, outputs[j]->path)) {
                throw Refusal{std::string("the ") + outputs[i]->what + " and the " +
                              outputs[j]->what + " name the same file " + quoted(outputs[i]->path)};
            }
        }
    }
    for (Output* out : outputs) {
        std::string why;
        if (!out->file.open(out->path, why)) {
            throw Refusal{
                std::string("cannot write the ") + out->what + " " + quoted(out->path) + ": " + why,
                1};
        }
    }
}

// Does the work in three stages: check the command line and open the outputs, run the program,
// then write the pictures and commit everything. An early return in the first two stages comes
// before any commit, so the files named are not replaced.
int run(int argc, char** argv) {
    using namespace opamp;
    Options options;
    KeyScript script;
    SnapOptions snap;
    int scale = 1;
    // The pictures: one a <snap> of the script, or one of the last screen
    // when the script has none.
    std::vector<Output> pngs;
    Output pdf{"PDF", {}, {}};
    Output trace{"trace", {}, {}};
    // Points into pngs and at pdf and trace; the order of this list is also the index into
    // failures further down.
    std::vector<Output*> outputs;
    std::size_t snapCount = 0;
    std::string scheme;
    // Comes before prepareOutputs, so no temporary file exists without the handler that removes
    // it.
    cleanUpOnSignals();
    try {
        options = parseOptions(argc, argv);
        if (options.help) {
            // Help comes before version when both are given, and before the values of the other
            // options are checked.
            std::fputs(kUsage, stdout);
            return wroteStandardOutput();
        }
        if (options.version) {
            std::puts("opamp-snap " OPAMP_VERSION);
            return wroteStandardOutput();
        }
        scale = pictureScale(options.scale);
        scheme = schemeKey(options.scheme);
        // The default of SnapOptions doubles as the fallback, so it is set in one place for the
        // code.
        snap.settle = seconds(options.settle, "--settle", snap.settle);
        snap.maxTime = seconds(options.maxTime, "--max-time", snap.maxTime);
        snap.language = edition(options.lang);
        // At most one of these two lines runs, as parseOptions refuses both options together; with
        // neither, the script stays empty.
        if (options.keysFile) script = readKeysFile(*options.keysFile);
        if (options.keys) script = parseKeyScript(*options.keys);
        // Taken now because the script is moved into runSnap later, and needed afterwards to tell
        // how many snaps were missed.
        snapCount = script.snapCount();
        if (options.png) {
            if (snapCount == 0) pngs.push_back(Output{"picture", *options.png, {}});
            for (std::size_t i = 0; i < snapCount; ++i) {
                pngs.push_back(Output{"picture", seriesName(*options.png, i + 1, snapCount), {}});
            }
            // A separate loop after pngs is complete: taking addresses while it still grows would
            // leave pointers to elements that have moved.
            for (Output& png : pngs) outputs.push_back(&png);
        }
        if (options.pdf) {
            pdf.path = *options.pdf;
            outputs.push_back(&pdf);
        }
        if (options.trace) {
            trace.path = *options.trace;
            outputs.push_back(&trace);
        }
        prepareOutputs(outputs, options);
    } catch (const Refusal& r) {
        std::fprintf(stderr, "opamp-snap: %s\n", r.message.c_str());
        return r.status;
    } catch (const KeyScriptError& e) {
        std::fprintf(stderr, "opamp-snap: %s\n", e.what());
        return 2;
    }

    // Trace records go to the file as they come; none is kept.
    snap.keepTrace = false;
    if (trace.file.isOpen()) {
        // The sink captures the bare stream pointer, so trace has to outlive the run; it does,
        // being a local of this function.
        std::FILE* stream = trace.file.stream();
        snap.traceSink = [stream](const TraceRecord& r) {
            std::string line = traceLine(r);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stream);
        };
    }
    SnapResult result;
    try {
        // The scheme is captured by reference, which holds because runSnap returns before scheme
        // goes out of scope.
        result = runSnap(std::move(script), snap,
                         [&scheme](Platform& platform) { runProgram(platform, SIZE_MAX, scheme); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "opamp-snap: the program failed: %s\n", e.what());
        return 1;
    }
    // These messages are shown but leave the exit status as it is.
    for (const std::string& error : result.errors) {
        std::fprintf(stderr, "opamp-snap: the program says: %s\n", quoted(error).c_str());
    }

    int status = result.exitStatus;
    // Pointers into result, which must stay unchanged until the pictures are written.
    std::vector<const Screen*> pictures;
    for (const SnapPicture& snapPicture : result.snaps) pictures.push_back(&snapPicture.screen);
    if (snapCount == 0) pictures.push_back(&result.screen);
    // A picture that could not be made: why, for its message.
    std::vector<std::string> failures(outputs.size());
    // Finds an output by its address. It is called for outputs in the list, since a missing one
    // would give an index past the end of failures.
    const auto indexOf = [&outputs](const Output& out) {
        return static_cast<std::size_t>(std::find(outputs.begin(), outputs.end(), &out) -
                                        outputs.begin());
    };
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const std::size_t at = indexOf(pngs[i]);
        errno = 0;
        // With three snaps in the script and one taken, the first picture is still written and the
        // other two fail with this reason.
        if (i >= pictures.size()) {
            failures[at] = "the run stopped before its snap";
        } else if (!writeIndexedPng(pngs[i].file.stream(), *pictures[i], scale)) {
            failures[at] = errno != 0 ? std::strerror(errno) : "the picture could not be made";
        }
        if (!failures[at].empty()) pngs[i].file.abandon();
    }
    if (pdf.file.isOpen()) {
        // The document is named after the page of its first snap, or after the last page shown
        // when there is none.
        const std::string& title =
            !result.snaps.empty() ? result.snaps.front().title : result.pageTitle;
        errno = 0;
        // Unlike the PNG files, the PDF is given up as a whole when a snap is missing: one taken
        // of three gives "before snap 2".
        if (result.snaps.size() < snapCount) {
            failures[indexOf(pdf)] =
                "the run stopped before snap " + std::to_string(result.snaps.size() + 1);
        } else if (!writePdf(pdf.file.stream(), pictures, title)) {
            failures[indexOf(pdf)] =
                errno != 0 ? std::strerror(errno) : "the document could not be made";
        }
        if (!failures[indexOf(pdf)].empty()) pdf.file.abandon();
    }
    // Declared after the slow work, so Ctrl+C acts at once until here; from here to the return it
    // waits.
    const SignalsHeld held;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        Output* out = outputs[i];
        // Starts with the reason noted above, which is the one printed when the file is no longer
        // open; otherwise commit gets the string for its own reason.
        std::string why = failures[i];
        if (!out->file.isOpen() || !out->file.commit(why)) {
            std::fprintf(stderr, "opamp-snap: cannot write the %s %s: %s\n", out->what,
                         quoted(out->path).c_str(), why.c_str());
            // Replaces the status of the run, even 3 or 4, and the loop goes on with the remaining
            // outputs.
            status = 1;
        }
    }
    if (!result.message.empty()) {
        // Asks result.exitStatus and not status, which a failed write may have set to 1.
        std::fprintf(stderr, "opamp-snap: %s%s\n", result.message.c_str(),
                     result.exitStatus == 3 ? "; the outputs show the state then" : "");
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Catches what run lets through, such as an allocation failure while the outputs are being
    // prepared.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // A fixed text without quoted, since building a string could fail again when memory is
        // short.
        std::fputs("opamp-snap: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "opamp-snap: failed: %s\n", quoted(e.what()).c_str());
    } catch (...) {
        std::fputs("opamp-snap: failed\n", stderr);
    }
    return 1;
}
