/*
 * Turns a screen into PNG bytes and writes them to a stream or a named file. encodeIndexedPng
 * scales the pixels into rows, deflates them with zlibCompress and wraps the results in
 * checksummed chunks; the two writeIndexedPng functions only deliver that buffer. In the
 * compressor, BitWriter appends to the same vector that receives the plain header and checksum
 * bytes, so its bits have to be flushed before bytes are pushed directly again. The CRC and
 * Huffman tables are built at compile time.
 */
#include "platform/IndexedPng.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/OutputFile.hpp"

namespace opamp {
namespace {

// Entry n is the CRC register after the eight bits of n have been shifted through, lowest bit
// first, so crcUpdate can take a whole byte per lookup. For n = 128, seven plain shifts leave 1
// and the eighth yields the polynomial itself, 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Works on the raw register: the caller supplies the starting 0xFFFFFFFF and does the final
// inversion.
std::uint32_t crcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Deflate's bits go out least significant first; Huffman codes are defined
// most significant first, so the writer takes them reversed.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The value is ORed in unmasked, so it must have no bits set at or above `count`. Fewer than 8
    // bits stay pending between calls: put(1, 1) then put(1, 2) leaves binary 011 and writes no
    // byte yet.
    void put(std::uint32_t value, int count) {
        buffer_ |= std::uint64_t{value} << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    // Pads the last partial byte with zero bits; does nothing to the output when the bits already
    // end on a byte boundary.
    void flush() {
        if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

struct Code {
    std::uint16_t bits;  // already reversed for the writer
    std::uint8_t length;
};

// Bit i moves to length - 1 - i: 0x30 in 8 bits, 00110000, becomes 00001100, or 0x0C.
constexpr std::uint16_t reversed(std::uint32_t code, int length) {
    std::uint32_t r = 0;
    for (int i = 0; i < length; ++i) r |= ((code >> i) & 1U) << (length - 1 - i);
    return static_cast<std::uint16_t>(r);
}

// The fixed literal/length code: 0-143 in 8 bits from 0x30, 144-255 in 9
// bits from 0x190, 256-279 in 7 bits from 0, 280-287 in 8 bits from 0xC0.
constexpr std::array<Code, 288> kFixedCodes = [] {
    std::array<Code, 288> codes{};
    for (int s = 0; s < 288; ++s) {
        std::uint32_t code = 0;
        int length = 0;
        if (s < 144) {
            code = 0x30 + s, length = 8;
        } else if (s < 256) {
            code = 0x190 + (s - 144), length = 9;
        } else if (s < 280) {
            code = s - 256, length = 7;
        } else {
            code = 0xC0 + (s - 280), length = 8;
        }
        codes[s] = {reversed(code, length), static_cast<std::uint8_t>(length)};
    }
    return codes;
}();

// Index l stands for symbol 257 + l: the shortest length it covers, with the number of extra bits
// that select a longer one in the table below.
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                      4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kHashBits = 15;
// Caps the candidates examined per position, trading some compression for a bounded search.
constexpr int kChainDepth = 16;

void putSymbol(BitWriter& bits, int symbol) {
    bits.put(kFixedCodes[symbol].bits, kFixedCodes[symbol].length);
}

// Needs length 3 to 258 and distance 1 to 32768; the downward scans rely on the first table
// entries to stop. Length 20 at distance 641 gives symbol 269 (base 19) with 1 in 2 extra bits,
// then distance code 18 (base 513) with 128 in 8 extra bits.
void putMatch(BitWriter& bits, int length, std::size_t distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    putSymbol(bits, 257 + l);
    if (kLengthExtra[l] > 0) bits.put(length - kLengthBase[l], kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    // Distance codes are Huffman codes, hence reversed; the extra bits are plain numbers and go
    // out as they are.
    bits.put(reversed(d, 5), 5);
    if (kDistanceExtra[d] > 0)
        bits.put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              std::span<const std::uint8_t> data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    const std::size_t typeAt = out.size();
    // Four characters only: the array's fifth is the string's terminating null.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const std::uint32_t crc = crcUpdate(0xFFFFFFFFU, std::span(out).subspan(typeAt)) ^ 0xFFFFFFFFU;
    putBigEndian(out, crc);
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    return crcUpdate(0xFFFFFFFFU, bytes) ^ 0xFFFFFFFFU;
}

// `a` is one plus the sum of the bytes and `b` the sum of the successive values of `a`; the single
// byte 97 gives 0x00620062, and empty input gives 1.
std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kBase = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // 5552 bytes is the most that can be summed before b may overflow.
    for (std::size_t start = 0; start < bytes.size(); start += 5552) {
        const std::size_t end = std::min(bytes.size(), start + 5552);
        for (std::size_t i = start; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, int rowLength) {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() / 16 + 64);
    // CMF: deflate with a 32 KiB window; FLG: the fastest level, no
    // dictionary, and the check bits that make CMF * 256 + FLG divisible by 31.
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter bits(out);
    bits.put(1, 1);  // the final block
    bits.put(1, 2);  // fixed Huffman codes

    const std::size_t n = bytes.size();
    // Heads hold the newest position for each hash, and `previous` links a position to the one
    // before it with the same hash; -1 means none.
    std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int32_t> previous(kWindow, -1);
    // Reads three bytes, so p + 2 must be inside the input; both callers check this first.
    const auto hashAt = [&](std::size_t p) {
        const std::uint32_t h =
            (std::uint32_t{bytes[p]} << 16) | (std::uint32_t{bytes[p + 1]} << 8) | bytes[p + 2];
        return (h * 2654435761U) >> (32 - kHashBits);
    };
    const auto insert = [&](std::size_t p) {
        if (p + kMinMatch > n) return;
        const std::uint32_t h = hashAt(p);
        // The old head has to be saved before the next line replaces it, or the chain is lost.
        previous[p % kWindow] = head[h];
        head[h] = static_cast<std::int32_t>(p);
    };
    std::size_t i = 0;
    while (i < n) {
        const std::size_t most = std::min<std::size_t>(kMaxMatch, n - i);
        std::size_t best = 0;
        std::size_t bestDistance = 0;
        // Keeps the longest match so far, and on a tie the earlier distance tried. A match may
        // overlap its own source: ten equal bytes become one literal and a match of length 9 at
        // distance 1.
        const auto tryDistance = [&](std::size_t distance) {
            if (distance == 0 || distance > i || distance > kWindow || best >= most) return;
            const std::uint8_t* here = bytes.data() + i;
            const std::uint8_t* there = here - distance;
            if (there[best] != here[best]) return;  // cannot be longer than the best
            std::size_t length = 0;
            while (length < most && here[length] == there[length]) ++length;
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        };
        if (most >= kMinMatch) {
            // Runs of one colour and rows like the one above make up most of
            // a screen: those two distances first.
            tryDistance(1);
            if (rowLength > 0) tryDistance(static_cast<std::size_t>(rowLength));
            std::int32_t candidate = head[hashAt(i)];
            for (int depth = 0; depth < kChainDepth && candidate >= 0 && best < most; ++depth) {
                const std::size_t at = static_cast<std::size_t>(candidate);
                // Candidates come newest first, so once one is too far back the rest of the chain
                // is too.
                if (at >= i || i - at > kWindow) break;
                tryDistance(i - at);
                const std::int32_t next = previous[at % kWindow];
                if (next >= candidate) break;
                candidate = next;
            }
        }
        // Matches of one or two bytes have no length code, so such a byte goes out as a literal.
        if (best >= kMinMatch) {
            putMatch(bits, static_cast<int>(best), bestDistance);
            // Positions inside the match are indexed too, so later matches can start there.
            for (std::size_t k = 0; k < best; ++k) insert(i + k);
            i += best;
        } else {
            putSymbol(bits, bytes[i]);
            insert(i);
            ++i;
        }
    }
    putSymbol(bits, 256);  // end of block
    // Must precede the checksum, which starts on a byte boundary and covers the uncompressed
    // bytes.
    bits.flush();
    putBigEndian(out, adler32(bytes));
    return out;
}

// Rounded to a whole number: scale 1 gives 640 / 0.24, or 2667.
int pixelsPerMetre(int scale) {
    return static_cast<int>(std::lround(kScreenWidth * scale / kPrintedWidthMetres));
}

std::vector<std::uint8_t> encodeIndexedPng(const Screen& screen, int scale) {
    if (scale < 1 || scale > kMaxPictureScale) return {};
    const std::size_t width = std::size_t{kScreenWidth} * static_cast<std::size_t>(scale);
    const std::size_t height = std::size_t{kScreenHeight} * static_cast<std::size_t>(scale);
    // Each row: filter type 0 (none), then one byte a pixel; every screen
    // pixel becomes a block of scale x scale (nearest neighbour).
    std::vector<std::uint8_t> raw((width + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = &raw[y * (width + 1)];
        row[0] = 0;
        // Integer division repeats each source row: at scale 2, output rows 0 and 1 both read
        // screen row 0.
        const std::uint8_t* source = screen.row(static_cast<int>(y) / scale);
        for (std::size_t x = 0; x < width; ++x)
            row[1 + x] = source[x / static_cast<std::size_t>(scale)];
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits, colour type 3 (palette), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    // Chunk order matters: the header comes first, the palette and resolution precede the image
    // data, and IEND closes the file.
    putChunk(png, "IHDR", header);
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = screen.rgbOf(i);
        palette.insert(palette.end(), {c.r, c.g, c.b});
    }
    putChunk(png, "PLTE", palette);
    std::vector<std::uint8_t> physical;
    const auto resolution = static_cast<std::uint32_t>(pixelsPerMetre(scale));
    putBigEndian(physical, resolution);
    putBigEndian(physical, resolution);
    physical.push_back(1);  // the unit is the metre
    putChunk(png, "pHYs", physical);
    // The row length includes the filter byte, so that distance lands on the same column one row
    // up.
    putChunk(png, "IDAT", zlibCompress(raw, static_cast<int>(width + 1)));
    putChunk(png, "IEND", {});
    return png;
}

// An empty encoding means a bad scale, and nothing is written then. The stream is left open for
// the caller.
bool writeIndexedPng(std::FILE* file, const Screen& screen, int scale) {
    const std::vector<std::uint8_t> png = encodeIndexedPng(screen, scale);
    if (png.empty()) return false;
    return std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::ferror(file) == 0;
}

bool writeIndexedPng(const std::string& path, const Screen& screen, int scale) {
    std::string message;
    // A refused target is turned away before anything is opened.
    if (checkOutputTarget(path).refused) return false;
    OutputFile out;
    if (!out.open(path, message) || !writeIndexedPng(out.stream(), screen, scale)) return false;
    // Reached only after the whole picture was written, so a failed write never gets committed.
    return out.commit(message);
}

}  // namespace opamp
