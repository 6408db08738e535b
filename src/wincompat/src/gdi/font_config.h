// gdi/font_config.h — the fontconfig configuration that font matching uses,
// with the font files this process added privately. Its generation counts
// the changes to the set of fonts, so that what was derived from an earlier
// set (fallback lists, shaped text) is not used again.
#pragma once

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace wincompat::gdi {

class FontConfig {
public:
    static FontConfig& instance();

    // The best match for `pattern` (consumed is not: the caller keeps it);
    // the result belongs to the caller (FcPatternDestroy). Null on failure.
    FcPattern* match(FcPattern* pattern);
    // Every font, best first for `pattern` (substituted in place, as for
    // match), leaving out those that add no character to the ones before
    // them. The result belongs to the caller (FcFontSetDestroy).
    FcFontSet* sort(FcPattern* pattern);
    // `font` (one of sort's) made ready to open for the substituted
    // request `pattern`; the caller owns the result.
    FcPattern* render_prepare(FcPattern* pattern, FcPattern* font);
    // Number of faces the file added; 0 when it is no font, or no regular
    // file of at most kMaxFileBytes (bounded_file.h).
    int add_private_file(const std::string& path);
    // False when the file was never added.
    bool remove_private_file(const std::string& path);

    // Changes with every font file added or removed.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    // How many matches and sorts ran: what caches save shows here.
    std::uint64_t queries() const { return queries_.load(std::memory_order_relaxed); }

private:
    FontConfig();
    ~FontConfig();
    // Counts the query and applies the substitutions every query needs;
    // false without a configuration. Needs mutex_.
    bool prepare_query(FcPattern* pattern);
    int application_face_count() const;
    void rebuild_application_fonts();

    std::mutex mutex_;
    FcConfig* config_ = nullptr;
    std::vector<std::string> private_files_;  // in the order added; may repeat
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<std::uint64_t> queries_{0};
};

}  // namespace wincompat::gdi
