// box_font.h — a TrueType font written from scratch for the text tests: one
// family whose glyphs are filled rectangles at code points the test picks,
// so that what a glyph paints follows from its geometry alone.
//
//   BoxGlyph     a rectangle in font units (1000 per em) and its advance
//   box_font()   the bytes of the font file: the tables every TrueType
//                reader needs (cmap format 12, glyf/loca, head, hhea,
//                hmtx, maxp, name, post), with correct checksums
//   BoxFontFile  such a font written to a temporary file, removed again
//                with the object
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace box_font_detail {

class Bytes {
public:
    void u16(unsigned v) {
        out_ += static_cast<char>((v >> 8) & 0xFF);
        out_ += static_cast<char>(v & 0xFF);
    }
    void i16(int v) { u16(static_cast<unsigned>(v) & 0xFFFF); }
    void u32(std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void raw(std::string_view bytes) { out_ += bytes; }
    void pad4() {
        while (out_.size() % 4) out_ += '\0';
    }
    std::size_t size() const { return out_.size(); }
    const std::string& str() const { return out_; }

private:
    std::string out_;
};

inline std::uint32_t checksum(const std::string& table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? static_cast<unsigned char>(table[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

inline std::string utf16_be(std::string_view ascii) {
    std::string out;
    for (char c : ascii) out += {'\0', c};
    return out;
}

}  // namespace box_font_detail

struct BoxGlyph {
    char32_t code;
    int left, bottom, right, top;  // font units; y grows upwards from the baseline
    int advance;
};

// `family` is ASCII. Ascent 800, descent 200 units; glyph 0 (.notdef) is empty.
inline std::string box_font(std::string_view family, std::vector<BoxGlyph> glyphs) {
    using namespace box_font_detail;
    std::sort(glyphs.begin(), glyphs.end(), [](const BoxGlyph& a, const BoxGlyph& b) { return a.code < b.code; });
    const unsigned count = static_cast<unsigned>(glyphs.size()) + 1;
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0, widest = 500;
    for (const auto& g : glyphs) {
        x_min = std::min(x_min, g.left), y_min = std::min(y_min, g.bottom);
        x_max = std::max(x_max, g.right), y_max = std::max(y_max, g.top);
        widest = std::max(widest, g.advance);
    }

    Bytes glyf, loca, hmtx, cmap, head, hhea, maxp, name, post;
    loca.u32(0);  // .notdef starts and ends here: no outline
    hmtx.u16(500), hmtx.i16(0);
    for (const auto& g : glyphs) {
        loca.u32(static_cast<std::uint32_t>(glyf.size()));
        glyf.i16(1);  // one contour
        glyf.i16(g.left), glyf.i16(g.bottom), glyf.i16(g.right), glyf.i16(g.top);
        glyf.u16(3);  // its last point
        glyf.u16(0);  // no instructions
        for (int i = 0; i < 4; ++i) glyf.raw(std::string(1, '\x01'));  // on-curve, 16-bit deltas
        // Clockwise: bottom left, top left, top right, bottom right.
        glyf.i16(g.left), glyf.i16(0), glyf.i16(g.right - g.left), glyf.i16(0);
        glyf.i16(g.bottom), glyf.i16(g.top - g.bottom), glyf.i16(0), glyf.i16(g.bottom - g.top);
        glyf.pad4();
        hmtx.u16(static_cast<unsigned>(g.advance)), hmtx.i16(g.left);
    }

    loca.u32(static_cast<std::uint32_t>(glyf.size()));  // the end of the last glyph

    cmap.u16(0), cmap.u16(1);                     // version, one subtable
    cmap.u16(3), cmap.u16(10), cmap.u32(12);      // Windows, full Unicode
    cmap.u16(12), cmap.u16(0);                    // format 12
    cmap.u32(static_cast<std::uint32_t>(16 + 12 * glyphs.size()));
    cmap.u32(0), cmap.u32(static_cast<std::uint32_t>(glyphs.size()));
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        cmap.u32(glyphs[i].code), cmap.u32(glyphs[i].code), cmap.u32(static_cast<std::uint32_t>(i + 1));

    head.u32(0x00010000), head.u32(0x00010000), head.u32(0), head.u32(0x5F0F3CF5);
    head.u16(0x000B), head.u16(1000);             // flags, units per em
    for (int i = 0; i < 4; ++i) head.u32(0);      // created, modified
    head.i16(x_min), head.i16(y_min), head.i16(x_max), head.i16(y_max);
    head.u16(0), head.u16(8), head.i16(2), head.i16(1), head.i16(0);  // long loca offsets

    hhea.u32(0x00010000), hhea.i16(800), hhea.i16(-200), hhea.i16(0);
    hhea.u16(static_cast<unsigned>(widest)), hhea.i16(x_min), hhea.i16(0), hhea.i16(x_max);
    hhea.i16(1), hhea.i16(0), hhea.i16(0);
    for (int i = 0; i < 5; ++i) hhea.i16(0);      // reserved, metric data format
    hhea.u16(count);

    maxp.u32(0x00010000), maxp.u16(count), maxp.u16(4), maxp.u16(1), maxp.u16(0), maxp.u16(0);
    maxp.u16(2);
    for (int i = 0; i < 8; ++i) maxp.u16(0);

    const std::string names[] = {utf16_be(family), utf16_be("Regular"), utf16_be(family), utf16_be("BoxFont-Regular")};
    const unsigned ids[] = {1, 2, 4, 6};
    name.u16(0), name.u16(4), name.u16(6 + 4 * 12);
    unsigned offset = 0;
    for (int i = 0; i < 4; ++i) {
        name.u16(3), name.u16(1), name.u16(0x409), name.u16(ids[i]);
        name.u16(static_cast<unsigned>(names[i].size())), name.u16(offset);
        offset += static_cast<unsigned>(names[i].size());
    }
    for (const auto& s : names) name.raw(s);

    post.u32(0x00030000), post.u32(0), post.i16(-100), post.i16(50);
    for (int i = 0; i < 5; ++i) post.u32(0);

    const std::pair<const char*, const Bytes*> tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head},
                                                           {"hhea", &hhea}, {"hmtx", &hmtx}, {"loca", &loca},
                                                           {"maxp", &maxp}, {"name", &name}, {"post", &post}};
    constexpr unsigned table_count = 9;
    Bytes file;
    file.u32(0x00010000), file.u16(table_count), file.u16(128), file.u16(3), file.u16(table_count * 16 - 128);
    std::uint32_t at = 12 + 16 * table_count;
    for (const auto& [tag, table] : tables) {
        file.raw(tag);
        file.u32(checksum(table->str())), file.u32(at), file.u32(static_cast<std::uint32_t>(table->size()));
        at += static_cast<std::uint32_t>((table->size() + 3) / 4 * 4);
    }
    for (const auto& [tag, table] : tables) {
        file.raw(table->str());
        file.pad4();
    }
    return file.str();
}

class BoxFontFile {
public:
    BoxFontFile(std::string_view family, std::vector<BoxGlyph> glyphs)
        : path_(std::filesystem::temp_directory_path() /
                ("orvalume-" + std::string(family) + "-" + std::to_string(::getpid()) + ".ttf")) {
        std::ofstream(path_, std::ios::binary) << box_font(family, std::move(glyphs));
    }
    ~BoxFontFile() { std::filesystem::remove(path_); }
    BoxFontFile(const BoxFontFile&) = delete;
    BoxFontFile& operator=(const BoxFontFile&) = delete;

    // As AddFontResourceExW and RemoveFontResourceExW take it.
    std::u16string path() const { return path_.u16string(); }

private:
    std::filesystem::path path_;
};
