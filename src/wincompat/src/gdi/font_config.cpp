// gdi/font_config.cpp — one fontconfig configuration of our own: the system
// fonts plus the application fonts added with AddFontResourceExW. Fontconfig
// cannot forget a single application font, so removing one clears them all
// and adds the others back.
#include "gdi/font_config.h"

#include <algorithm>

#include "gdi/bounded_file.h"

namespace wincompat::gdi {

FontConfig& FontConfig::instance() {
    static FontConfig config;
    return config;
}

FontConfig::FontConfig() { config_ = FcInitLoadConfigAndFonts(); }

FontConfig::~FontConfig() {
    if (config_) FcConfigDestroy(config_);
}

bool FontConfig::prepare_query(FcPattern* pattern) {
    if (!config_) return false;
    queries_.fetch_add(1, std::memory_order_relaxed);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return true;
}

FcPattern* FontConfig::match(FcPattern* pattern) {
    std::lock_guard lock(mutex_);
    FcResult result = FcResultNoMatch;
    return prepare_query(pattern) ? FcFontMatch(config_, pattern, &result) : nullptr;
}

FcFontSet* FontConfig::sort(FcPattern* pattern) {
    std::lock_guard lock(mutex_);
    FcResult result = FcResultNoMatch;
    return prepare_query(pattern) ? FcFontSort(config_, pattern, FcTrue, nullptr, &result) : nullptr;
}

FcPattern* FontConfig::render_prepare(FcPattern* pattern, FcPattern* font) {
    std::lock_guard lock(mutex_);
    return config_ ? FcFontRenderPrepare(config_, pattern, font) : nullptr;
}

int FontConfig::application_face_count() const {
    FcFontSet* set = FcConfigGetFonts(config_, FcSetApplication);
    return set ? set->nfont : 0;
}

int FontConfig::add_private_file(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Fontconfig would open a FIFO and wait, or scan a whole directory tree.
    if (!config_ || !is_bounded_regular_file(path)) return 0;
    int before = application_face_count();
    if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(path.c_str()))) return 0;
    int added = application_face_count() - before;
    if (added > 0) private_files_.push_back(path);
    generation_.fetch_add(1, std::memory_order_release);
    return added;
}

bool FontConfig::remove_private_file(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = std::find(private_files_.begin(), private_files_.end(), path);
    if (found == private_files_.end()) return false;
    private_files_.erase(found);
    rebuild_application_fonts();
    generation_.fetch_add(1, std::memory_order_release);
    return true;
}

void FontConfig::rebuild_application_fonts() {
    FcConfigAppFontClear(config_);
    for (const auto& file : private_files_) {
        // Read again, so checked again: it may have been replaced meanwhile.
        if (is_bounded_regular_file(file))
            FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
}

}  // namespace wincompat::gdi
