// gdi/text/face_cache.cpp — faces by file, index and synthetic style.
#include "gdi/text/face_cache.h"

#include <functional>
#include <mutex>
#include <string>

#include "gdi/text/lru_cache.h"

namespace wincompat::gdi {

namespace {

// Faces stay open while in use anyway; this many more are kept for reuse.
constexpr std::size_t kKeptFaces = 64;

// Two patterns share one face exactly when file, index, emboldening and slanting all match; the
// defaulted equality compares all four fields.
struct FaceKey {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool slanted = false;
    bool operator==(const FaceKey&) const = default;
};

struct FaceKeyHash {
    std::size_t operator()(const FaceKey& key) const {
        // The index and both flags are packed into one number before mixing with the file's hash:
        // index 2, emboldened and not slanted gives 2 * 4 + 2 + 0 = 10.
        const std::size_t style = static_cast<std::size_t>(key.index) * 4 + key.embolden * 2 + key.slanted;
        return mix_hash(std::hash<std::string>{}(key.file), style);
    }
};

FaceKey key_of(FcPattern* pattern) {
    FaceKey key;
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) key.file = reinterpret_cast<char*>(file);
    FcPatternGetInteger(pattern, FC_INDEX, 0, &key.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden);
    key.embolden = embolden;
    FcMatrix* matrix = nullptr;
    // Slanted only when the pattern has a matrix with a nonzero xy (shear) term; a pattern without
    // a matrix stays upright.
    key.slanted = FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0;
    return key;
}

}  // namespace

std::shared_ptr<const FontFace> cached_face(FcPattern* rendered) {
    static std::mutex mutex;
    static LruCache<FaceKey, std::shared_ptr<const FontFace>, FaceKeyHash, std::equal_to<>> faces(kKeptFaces);
    FaceKey key = key_of(rendered);
    // A pattern that names no file gives an empty key, and nothing is opened or cached.
    if (key.file.empty()) return nullptr;
    // The lock is held while the file is opened, so two threads asking for the same face open it
    // once; a failed open is not inserted and is tried again on the next call.
    std::lock_guard lock(mutex);
    if (auto* found = faces.find(key)) return *found;
    auto face = FontFace::open(rendered);
    // Each face is inserted with a cost of 1, against the cache's size of kKeptFaces.
    if (face) faces.insert(std::move(key), face, 1);
    return face;
}

}  // namespace wincompat::gdi
