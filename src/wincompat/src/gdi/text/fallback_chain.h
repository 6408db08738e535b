// gdi/text/fallback_chain.h — the fonts that stand in for characters a
// font lacks: fontconfig's ordered list for the requested family, style and
// the process's language, each font with the characters it has, opened only
// when a character first needs it.
//
// fallback_chain() keeps the lists of recent requests (bounded, thread-safe),
// each for one generation of the font set, so that fonts added privately
// take part from the next text shaped on and leave again on removal.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/font_request.h"
#include "gdi/text/font_face.h"

namespace wincompat::gdi {

class FallbackChain {
public:
    explicit FallbackChain(const FontRequest& request);
    ~FallbackChain();
    FallbackChain(const FallbackChain&) = delete;
    FallbackChain& operator=(const FallbackChain&) = delete;

    // The first font of the list that has `c`; null when none has it.
    std::shared_ptr<const FontFace> face_for(char32_t c) const;

private:
    struct Candidate {
        FcPattern* font;     // owned reference
        FcCharSet* charset;  // the font's, borrowed
        std::shared_ptr<const FontFace> face;
        bool opened = false;
    };

    FcPattern* request_ = nullptr;  // substituted; owned
    mutable std::mutex mutex_;      // guards the lazy opening of candidates
    mutable std::vector<Candidate> candidates_;
};

// The pattern fontconfig matches for a request (family, weight, slant); the
// caller owns it.
FcPattern* request_pattern(const FontRequest& request);

// The list for `request` in font-set generation `generation`.
std::shared_ptr<const FallbackChain> fallback_chain(const FontRequest& request, std::uint64_t generation);

}  // namespace wincompat::gdi
