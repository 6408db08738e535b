// gdi/text/line_shaper.cpp — itemising a line (face, script and
// bidirectional level per character), ordering its runs for display
// (rule L2 of the bidirectional algorithm, run by run) and shaping each run.
//
// Positions are rounded to whole pixels glyph by glyph, as text with
// hinted metrics is: a glyph's advance is its rounded advance, so text of
// the same characters is drawn the same wherever it starts.
#include "gdi/text/line_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "gdi/gdi_object.h"

namespace wincompat::gdi {

namespace {

hb_unicode_funcs_t* unicode() { return hb_unicode_funcs_get_default(); }

// Invisible format characters (joiners, directional marks, variation
// selectors): HarfBuzz hides them, so no face needs to have them.
bool is_format(char32_t c) {
    return hb_unicode_general_category(unicode(), c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Marks and modifiers belong to the character before them and should come
// from the same face.
bool is_mark(char32_t c) {
    switch (hb_unicode_general_category(unicode(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return c >= 0x1F3FB && c <= 0x1F3FF;  // skin-tone modifiers
    }
}

bool is_neutral_script(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

struct Item {
    std::size_t start, end;  // characters [start, end)
    std::size_t face;        // index into the line's faces
    hb_script_t script;
    int level;               // odd: right to left
};

// The scratch arrays of one thread's shaping, kept between lines.
struct Scratch {
    std::vector<std::size_t> chosen;  // per character: index into the line's faces
    std::vector<hb_script_t> scripts;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<Item> items;
    std::vector<std::size_t> order;
    hb_buffer_t* buffer = hb_buffer_create();
    ~Scratch() { hb_buffer_destroy(buffer); }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Which face draws each character: the font's own when it has the
// character, else the first of the fallback list that has it, else the
// font's own (its missing-glyph box). Marks stay with the face of their
// base when it has them; format characters stay with the face before them.
void choose_faces(const Font& font, std::u32string_view text, const std::function<const FallbackChain*()>& fallback,
                  std::vector<std::shared_ptr<const FontFace>>& faces, std::vector<std::size_t>& chosen) {
    faces.assign(1, font.face);
    chosen.assign(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const std::size_t previous = i > 0 ? chosen[i - 1] : 0;
        if (is_format(c) || (i > 0 && is_mark(c) && faces[previous]->has(c))) {
            chosen[i] = previous;
            continue;
        }
        if (font.face->has(c)) continue;
        const FallbackChain* chain = fallback();
        std::shared_ptr<const FontFace> face = chain ? chain->face_for(c) : nullptr;
        if (!face) continue;
        auto known = std::find(faces.begin(), faces.end(), face);
        chosen[i] = static_cast<std::size_t>(known - faces.begin());
        if (known == faces.end()) faces.push_back(std::move(face));
    }
}

// Characters of no script of their own (spaces, digits, punctuation,
// marks) take the script of the run they are in: the one before them, or
// at the start of the line the first one after them.
void resolve_scripts(std::u32string_view text, std::vector<hb_script_t>& scripts) {
    scripts.resize(text.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    std::size_t pending = 0;  // leading neutral characters still without a script
    for (std::size_t i = 0; i < text.size(); ++i) {
        hb_script_t script = hb_unicode_script(unicode(), text[i]);
        if (is_neutral_script(script)) {
            scripts[i] = last;
            continue;
        }
        if (is_neutral_script(last))
            for (; pending < i; ++pending) scripts[pending] = script;
        scripts[i] = last = script;
        pending = i + 1;
    }
}

// Embedding levels for a left-to-right paragraph; all 0 when the line has
// nothing that reads right to left.
void resolve_levels(std::u32string_view text, Scratch& s) {
    s.levels.assign(text.size(), 0);
    if (std::none_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x0590; })) return;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    s.types.resize(text.size());
    s.brackets.resize(text.size());
    fribidi_get_bidi_types(chars, n, s.types.data());
    fribidi_get_bracket_types(chars, n, s.types.data(), s.brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), n, &direction, s.levels.data())) {
        std::fill(s.levels.begin(), s.levels.end(), 0);
        return;
    }
    // Rule L1: white space at the end of the line goes back to the paragraph's level.
    constexpr FriBidiCharType trailing =
        FRIBIDI_MASK_EXPLICIT | FRIBIDI_MASK_ISOLATE | FRIBIDI_MASK_BN | FRIBIDI_MASK_WS;
    for (std::size_t i = text.size(); i-- > 0 && (s.types[i] & trailing);) s.levels[i] = 0;
}

void split_items(std::size_t length, Scratch& s) {
    s.items.clear();
    for (std::size_t i = 0; i < length; ++i) {
        const int level = s.levels[i];
        if (!s.items.empty()) {
            Item& last = s.items.back();
            if (last.face == s.chosen[i] && last.script == s.scripts[i] && last.level == level) {
                last.end = i + 1;
                continue;
            }
        }
        s.items.push_back({i, i + 1, s.chosen[i], s.scripts[i], level});
    }
}

// Rule L2: from the highest level down to the lowest odd one, every stretch
// of runs at that level or above is reversed.
void order_items(Scratch& s) {
    s.order.resize(s.items.size());
    for (std::size_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
    int highest = 0, lowest_odd = 1 << 30;
    for (const Item& item : s.items) {
        highest = std::max(highest, item.level);
        if (item.level % 2) lowest_odd = std::min(lowest_odd, item.level);
    }
    for (int level = highest; level >= lowest_odd; --level) {
        for (std::size_t i = 0; i < s.order.size();) {
            if (s.items[s.order[i]].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < s.order.size() && s.items[s.order[end]].level >= level) ++end;
            const auto first = s.order.begin();
            std::reverse(first + static_cast<std::ptrdiff_t>(i), first + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

}  // namespace

std::shared_ptr<const ShapedLine> shape_line(const Font& font, std::u32string_view text,
                                             const std::function<const FallbackChain*()>& fallback) {
    auto line = std::make_shared<ShapedLine>();
    if (text.empty() || !font.face) return line;
    Scratch& s = scratch();
    std::vector<std::shared_ptr<const FontFace>> faces;
    choose_faces(font, text, fallback, faces, s.chosen);
    resolve_scripts(text, s.scripts);
    resolve_levels(text, s);
    split_items(text.size(), s);
    order_items(s);

    double pen = 0;
    for (std::size_t index : s.order) {
        const Item& item = s.items[index];
        const FontFace& face = *faces[item.face];
        hb_buffer_t* buffer = s.buffer;
        hb_buffer_clear_contents(buffer);
        // The whole line goes in as context, so that letters join across runs.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                            static_cast<unsigned>(item.start), static_cast<int>(item.end - item.start));
        hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, item.script);
        hb_buffer_set_language(buffer, hb_language_get_default());
        // GDI's text output places each glyph at the advance of the one
        // before it: pair kerning is left to the caller (GetKerningPairs).
        static const hb_feature_t no_kerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                             HB_FEATURE_GLOBAL_END};
        hb_shape(face.shaper(), buffer, &no_kerning, 1);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const double scale = font.em_size / face.units_per_em();
        // Runs follow each other in display order; one face's neighbours merge.
        if (line->runs.empty() || line->runs.back().face != faces[item.face]) {
            GlyphRun run;
            run.face = faces[item.face];
            run.font = item.face == 0 ? ScaledFontPtr(cairo_scaled_font_reference(font.scaled.get()))
                                      : face.at_size(font.em_size);
            line->runs.push_back(std::move(run));
        }
        GlyphRun& run = line->runs.back();
        for (unsigned g = 0; g < count; ++g) {
            const double x = pen + std::round(positions[g].x_offset * scale);
            const double y = -std::round(positions[g].y_offset * scale);
            run.glyphs.push_back({infos[g].codepoint, x, y});
            run.masks.push_back(glyph_mask(face, run.font.get(), font.em_size, infos[g].codepoint));
            pen += std::round(positions[g].x_advance * scale);
        }
    }
    line->width = static_cast<int>(std::clamp(pen, 0.0, double{INT_MAX}));
    return line;
}

}  // namespace wincompat::gdi
