// gdi/font_config.h — the fontconfig configuration that font matching uses,
// with the font files this process added privately.
#pragma once

#include <fontconfig/fontconfig.h>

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
    // Number of faces the file added; 0 when it is no font, or no regular
    // file of at most kMaxFileBytes (bounded_file.h).
    int add_private_file(const std::string& path);
    // False when the file was never added.
    bool remove_private_file(const std::string& path);

private:
    FontConfig();
    ~FontConfig();
    int application_face_count() const;
    void rebuild_application_fonts();

    std::mutex mutex_;
    FcConfig* config_ = nullptr;
    std::vector<std::string> private_files_;  // in the order added; may repeat
};

}  // namespace wincompat::gdi
