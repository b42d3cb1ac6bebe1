// The snapshot tool: the whole program on the headless backend, with keys
// from a script, writing the last screen as an indexed PNG and a trace.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/KeyScript.hpp"
#include "backends/headless/Pdf.hpp"
#include "backends/headless/Png.hpp"
#include "backends/headless/SnapRun.hpp"

namespace {

constexpr const char* kUsage =
    "Usage: opamp-snap [--keys SCRIPT | --keys-file FILE] [--png FILE] [--pdf FILE]\n"
    "                  [--scale N] [--trace FILE] [--settle SECONDS] [--max-time SECONDS]\n"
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
    "  --trace FILE        write the trace: every text drawn or printed, every tone,\n"
    "                      every key delivered, one tab-separated record a line\n"
    "  --settle SECONDS    program time to run on after the last key (default 2)\n"
    "  --max-time SECONDS  stop after this much program time (default 3600)\n"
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
    "              would be typed)\n"
    "  a+b         keys joined by + arrive together, as when typed quickly\n"
    "  anything    else is typed character by character (UTF-8; \xC3\xA4 types the\n"
    "              code page 437 \xC3\xA4)\n"
    "A key is typed when the program waits with no key in its buffer, and at least\n"
    "one second of program time after the previous key was taken.\n"
    "\n"
    "Example: the colour selection, scheme \"s\", then the basics page:\n"
    "  opamp-snap --keys \"f s <wait:1> g\" --png basics.png --trace basics.txt\n"
    "\n"
    "Exit status: 0 done (after the settle time, or the program ended by itself);\n"
    "2 refused (bad option, value, key name or keys file; nothing is written);\n"
    "3 stopped at --max-time, or because the program went on without ever waiting\n"
    "(the outputs show the state then); 4 the program ended with keys of the script\n"
    "unused; 1 an output could not be written.\n";

struct Options {
    std::optional<std::string> keys;
    std::optional<std::string> keysFile;
    std::optional<std::string> png;
    std::optional<std::string> pdf;
    std::optional<std::string> scale;
    std::optional<std::string> trace;
    std::optional<std::string> settle;
    std::optional<std::string> maxTime;
    bool help = false;
    bool version = false;
};

struct Refusal {
    std::string message;
};

std::optional<std::string>* slotFor(Options& o, std::string_view name) {
    if (name == "--keys") return &o.keys;
    if (name == "--keys-file") return &o.keysFile;
    if (name == "--png") return &o.png;
    if (name == "--pdf") return &o.pdf;
    if (name == "--scale") return &o.scale;
    if (name == "--trace") return &o.trace;
    if (name == "--settle") return &o.settle;
    if (name == "--max-time") return &o.maxTime;
    return nullptr;
}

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
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            inlineValue = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        std::optional<std::string>* slot = slotFor(o, arg);
        if (slot == nullptr) throw Refusal{"unknown option '" + std::string(argv[i]) + "' (try --help)"};
        if (slot->has_value()) throw Refusal{"option '" + std::string(arg) + "' given twice"};
        if (inlineValue) {
            *slot = *inlineValue;
        } else if (i + 1 < argc) {
            *slot = std::string(argv[++i]);
        } else {
            throw Refusal{"option '" + std::string(arg) + "' needs a value"};
        }
    }
    if (o.keys && o.keysFile) throw Refusal{"give either --keys or --keys-file, not both"};
    if (o.pdf && ((o.png && *o.png == *o.pdf) || (o.trace && *o.trace == *o.pdf))) {
        throw Refusal{"the PDF would overwrite another output: give each output its own file"};
    }
    return o;
}

double seconds(const std::optional<std::string>& text, std::string_view option, double fallback) {
    if (!text) return fallback;
    double value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || error != std::errc{} || end != last || !std::isfinite(value) ||
        value < 0 || value > 1e7) {
        throw Refusal{"bad value '" + *text + "' for " + std::string(option) +
                      " (seconds of program time, e.g. 2 or 0.5)"};
    }
    return value;
}

int pictureScale(const std::optional<std::string>& text) {
    if (!text) return 1;
    int value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || error != std::errc{} || end != last || value < 1 ||
        value > opamp::kMaxPictureScale) {
        throw Refusal{"bad value '" + *text + "' for --scale (a whole number from 1 to 8)"};
    }
    return value;
}

// The name of picture `number` of a series of `count`: the number, two
// digits at least, before the extension ("menu.png" gives "menu-01.png").
std::string seriesName(const std::string& path, std::size_t number, std::size_t count) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::size_t cut = hasExtension ? dot : path.size();
    std::string digits = std::to_string(number);
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return path.substr(0, cut) + "-" + digits + path.substr(cut);
}

bool writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace opamp;
    Options options;
    KeyScript script;
    SnapOptions snap;
    int scale = 1;
    try {
        options = parseOptions(argc, argv);
        if (options.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (options.version) {
            std::puts("opamp-snap " OPAMP_VERSION);
            return 0;
        }
        scale = pictureScale(options.scale);
        snap.settle = seconds(options.settle, "--settle", snap.settle);
        snap.maxTime = seconds(options.maxTime, "--max-time", snap.maxTime);
        if (options.keysFile) script = readKeysFile(*options.keysFile);
        if (options.keys) script = parseKeyScript(*options.keys);
    } catch (const Refusal& r) {
        std::fprintf(stderr, "opamp-snap: %s\n", r.message.c_str());
        return 2;
    } catch (const KeyScriptError& e) {
        std::fprintf(stderr, "opamp-snap: %s\n", e.what());
        return 2;
    }

    SnapResult result;
    try {
        result = runSnap(std::move(script), snap);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "opamp-snap: the program failed: %s\n", e.what());
        return 1;
    }
    for (const std::string& error : result.errors) std::fprintf(stderr, "opamp-snap: the program says: %s\n", error.c_str());

    int status = result.exitStatus;
    // The pictures: one a <snap>, or the last screen when the script has none.
    std::vector<const Screen*> pictures;
    for (const SnapPicture& snapPicture : result.snaps) pictures.push_back(&snapPicture.screen);
    const bool series = !pictures.empty();
    if (!series) pictures.push_back(&result.screen);
    if (options.png) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string path = series ? seriesName(*options.png, i + 1, pictures.size()) : *options.png;
            if (!writeIndexedPng(path, *pictures[i], scale)) {
                std::fprintf(stderr, "opamp-snap: cannot write the picture '%s'\n", path.c_str());
                status = 1;
                break;
            }
        }
    }
    if (options.pdf) {
        const std::string& title = series ? result.snaps.front().title : result.pageTitle;
        if (!writePdf(*options.pdf, pictures, title)) {
            std::fprintf(stderr, "opamp-snap: cannot write the PDF '%s'\n", options.pdf->c_str());
            status = 1;
        }
    }
    if (options.trace && !writeTextFile(*options.trace, result.traceText())) {
        std::fprintf(stderr, "opamp-snap: cannot write the trace '%s'\n", options.trace->c_str());
        status = 1;
    }
    if (!result.message.empty()) {
        std::fprintf(stderr, "opamp-snap: %s%s\n", result.message.c_str(),
                     result.exitStatus == 3 ? "; the outputs show the state then" : "");
    }
    return status;
}
