// gdi/gdiplus.cpp — the flat GDI+ calls: start-up tokens, images decoded
// from files, graphics on a DC and scaled drawing (through each image's kept
// scaled copy, gdi/scaled_copy.h); and the Image and Graphics wrappers over
// them.
#include "wincompat/gdiplus.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/image_decode.h"
#include "gdi/scaled_copy.h"
#include "common/text.h"

namespace Gdiplus {

// A decoded picture as a premultiplied ARGB32 cairo surface, and the copy
// of it scaled to the size it was last drawn at (shared with draws that are
// still running when the image is disposed).
struct GpImage {
    // Owned by this image and destroyed in the destructor; a draw in progress takes its own cairo
    // reference, so disposal does not pull the pixels out from under it.
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    // Worked out once at load from the top byte of every decoded word and handed to the scaled
    // copy on each draw; an image with no pixels counts as opaque.
    bool opaque = false;  // no pixel has alpha below 255
    // Made with every image, so a draw that copies this pointer out never finds it null.
    std::shared_ptr<wincompat::gdi::ScaledCopy> scaled = std::make_shared<wincompat::gdi::ScaledCopy>();
    ~GpImage() {
        if (surface) cairo_surface_destroy(surface);
    }
};

struct GpGraphics {
    // Checked against the DC table only when the graphics is created; whether the DC can still be
    // painted is left to paint_dc at draw time.
    HDC dc = nullptr;
    InterpolationMode mode = InterpolationModeDefault;
};

}  // namespace Gdiplus

namespace {

using namespace Gdiplus;

// Start-up tokens and the flat API's objects, which callers know by address.
struct GdiplusState {
    // Guards the tokens, both tables and the spares. GdipCreateFromHDC releases gdi_mutex() before
    // taking this one, so the two are never held together there.
    std::mutex mutex;
    // Tokens start at 1 and grow by one per successful start-up.
    ULONG_PTR next_token = 1;
    // Loading an image needs at least one live token here; a shutdown removes only its own token
    // and ignores an unknown one.
    std::set<ULONG_PTR> tokens;
    // Each key is the address of the object it owns, so a caller's pointer is checked by lookup
    // before it is ever dereferenced.
    std::unordered_map<GpImage*, std::unique_ptr<GpImage>> images;
    using GraphicsTable = std::unordered_map<GpGraphics*, std::unique_ptr<GpGraphics>>;
    GraphicsTable graphics;
    // Deleted graphics with their entries, for the next GdipCreateFromHDC: a
    // renderer makes one for every picture it draws.
    static constexpr std::size_t kSpareGraphics = 8;
    // A node keeps both the key and the allocated GpGraphics, so reusing one costs no allocation
    // and the reused object's address becomes the new handle.
    std::vector<GraphicsTable::node_type> spare_graphics;
};

// A function-local static: built on the first call, with initialisation the language makes
// thread-safe.
GdiplusState& state() {
    static GdiplusState s;
    return s;
}

// Any mode not named below, InterpolationModeDefault included, gets CAIRO_FILTER_GOOD.
cairo_filter_t filter_for(InterpolationMode mode) {
    switch (mode) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeLowQuality:
    case InterpolationModeBilinear: return CAIRO_FILTER_BILINEAR;
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBicubic: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_GOOD;
    }
}

Status to_status(wincompat::gdi::DecodeResult result) {
    using wincompat::gdi::DecodeResult;
    switch (result) {
    case DecodeResult::ok: return Ok;
    case DecodeResult::not_found: return FileNotFound;
    case DecodeResult::out_of_memory: return OutOfMemory;
    case DecodeResult::unknown_format: return UnknownImageFormat;
    }
    // Reached only for a DecodeResult outside the four named values.
    return GenericError;
}

}  // namespace

namespace Gdiplus {

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input) return InvalidParameter;
    // Only version 1 is accepted; output, when given, is filled with two null pointers.
    if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
    if (output) *output = GdiplusStartupOutput{nullptr, nullptr};
    std::lock_guard lock(state().mutex);
    *token = state().next_token++;
    state().tokens.insert(*token);
    return Ok;
}

void WINAPI GdiplusShutdown(ULONG_PTR token) {
    std::lock_guard lock(state().mutex);
    state().tokens.erase(token);
}

namespace DllExports {

// The token check and the final insert each take the lock briefly; decoding runs without it, so
// other calls are not held up by a slow file.
Status WINAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image) {
    if (!filename || !image) return InvalidParameter;
    *image = nullptr;
    {
        std::lock_guard lock(state().mutex);
        if (state().tokens.empty()) return GdiplusNotInitialized;
    }
    wincompat::PixelImage pixels;
    Status status = to_status(wincompat::gdi::decode_image(wincompat::to_utf8(filename), pixels));
    if (status != Ok) return status;

    auto decoded = std::make_unique<GpImage>();
    decoded->width = pixels.width;
    decoded->height = pixels.height;
    decoded->opaque = std::all_of(pixels.pixels.begin(), pixels.pixels.end(),
                                  [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    decoded->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    // On failure the unique_ptr frees the image, and its destructor destroys the error surface
    // cairo returned.
    if (cairo_surface_status(decoded->surface) != CAIRO_STATUS_SUCCESS) return OutOfMemory;
    // Cairo needs a flush before its pixel memory is written directly and mark_dirty afterwards;
    // both bracket the row copy.
    cairo_surface_flush(decoded->surface);
    unsigned char* data = cairo_image_surface_get_data(decoded->surface);
    int stride = cairo_image_surface_get_stride(decoded->surface);
    // Rows are copied one at a time with the surface's own stride rather than assuming it equals
    // width * 4; both sides hold premultiplied ARGB words, so the bytes go across unchanged.
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    pixels.pixels.data() + static_cast<std::size_t>(y) * pixels.width,
                    static_cast<std::size_t>(pixels.width) * 4);
    cairo_surface_mark_dirty(decoded->surface);

    std::lock_guard lock(state().mutex);
    *image = decoded.get();
    state().images.emplace(decoded.get(), std::move(decoded));
    return Ok;
}

Status WINAPI GdipLoadImageFromFileICM(const WCHAR* filename, GpImage** image) {
    return GdipLoadImageFromFile(filename, image);
}

Status WINAPI GdipGetImageWidth(GpImage* image, UINT* width) {
    std::lock_guard lock(state().mutex);
    if (!width || !state().images.count(image)) return InvalidParameter;
    *width = static_cast<UINT>(image->width);
    return Ok;
}

Status WINAPI GdipGetImageHeight(GpImage* image, UINT* height) {
    std::lock_guard lock(state().mutex);
    if (!height || !state().images.count(image)) return InvalidParameter;
    *height = static_cast<UINT>(image->height);
    return Ok;
}

Status WINAPI GdipDisposeImage(GpImage* image) {
    std::lock_guard lock(state().mutex);
    // Erasing destroys the GpImage; a draw that already copied its surface and scaled copy out
    // keeps them alive.
    return state().images.erase(image) ? Ok : InvalidParameter;
}

Status WINAPI GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
    if (!graphics) return InvalidParameter;
    *graphics = nullptr;
    {
        std::lock_guard lock(wincompat::gdi::gdi_mutex());
        if (!wincompat::gdi::find_dc(dc)) return InvalidParameter;
    }
    std::lock_guard lock(state().mutex);
    auto& spares = state().spare_graphics;
    // A spare node is reused: its object is reset to the new DC with the default mode, and its
    // unchanged key is the handle returned.
    if (!spares.empty()) {
        auto node = std::move(spares.back());
        spares.pop_back();
        *node.mapped() = GpGraphics{dc, InterpolationModeDefault};
        *graphics = node.key();
        state().graphics.insert(std::move(node));
        return Ok;
    }
    auto created = std::make_unique<GpGraphics>();
    created->dc = dc;
    *graphics = created.get();
    state().graphics.emplace(created.get(), std::move(created));
    return Ok;
}

Status WINAPI GdipDeleteGraphics(GpGraphics* graphics) {
    std::lock_guard lock(state().mutex);
    // Extracting keeps the allocation. Up to kSpareGraphics nodes are kept; any further node is
    // freed when it leaves scope.
    auto node = state().graphics.extract(graphics);
    if (node.empty()) return InvalidParameter;
    auto& spares = state().spare_graphics;
    // Reserved once up front, so the pushes up to the limit do not reallocate.
    if (spares.capacity() < GdiplusState::kSpareGraphics) spares.reserve(GdiplusState::kSpareGraphics);
    if (spares.size() < GdiplusState::kSpareGraphics) spares.push_back(std::move(node));
    return Ok;
}

Status WINAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    std::lock_guard lock(state().mutex);
    // The range check relies on the modes being numbered from InterpolationModeDefault to
    // InterpolationModeHighQualityBicubic.
    if (!state().graphics.count(graphics) || mode < InterpolationModeDefault ||
        mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    graphics->mode = mode;
    return Ok;
}

Status WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    HDC dc = nullptr;
    cairo_surface_t* picture = nullptr;
    std::shared_ptr<wincompat::gdi::ScaledCopy> scaled;
    InterpolationMode mode = InterpolationModeDefault;
    int picture_width = 0, picture_height = 0;
    bool opaque = false;
    {
        // Everything the draw needs is copied out under the lock; the filtering and painting below
        // run without it.
        std::lock_guard lock(state().mutex);
        if (!state().graphics.count(graphics) || !state().images.count(image)) return InvalidParameter;
        dc = graphics->dc;
        mode = graphics->mode;
        picture = cairo_surface_reference(image->surface);  // stays alive if disposed meanwhile
        scaled = image->scaled;
        picture_width = image->width;
        picture_height = image->height;
        opaque = image->opaque;
    }
    const cairo_filter_t filter = filter_for(mode);
    // Filtered once per size; each further draw at that size is a copy.
    cairo_surface_t* copy = scaled->get(picture, picture_width, picture_height, opaque, width, height, filter);
    BOOL drawn = wincompat::gdi::paint_dc(dc, [&](wincompat::gdi::DeviceContext&, wincompat::gdi::DrawTarget& target) {
        // A zero-sized rectangle or an empty picture paints nothing but still counts as drawn.
        if (width == 0 || height == 0 || picture_width <= 0 || picture_height <= 0) return true;
        // The whole picture stretched over the rectangle, aspect not kept.
        if (copy)
            wincompat::gdi::paint_copy(target.raster(), copy, x, y);
        else
            wincompat::gdi::paint_stretched(target.cairo(), picture, picture_width, picture_height, x, y, width, height,
                                            filter);
        return true;
    });
    if (copy) cairo_surface_destroy(copy);
    cairo_surface_destroy(picture);
    // A DC that paint_dc could not paint gives InvalidParameter.
    return drawn ? Ok : InvalidParameter;
}

}  // namespace DllExports

// The BOOL argument is ignored; native_ stays null when loading fails, and the status is kept.
Image::Image(const WCHAR* filename, BOOL) { last_status_ = DllExports::GdipLoadImageFromFile(filename, &native_); }

Image::~Image() {
    if (native_) DllExports::GdipDisposeImage(native_);
}

// Gives 0 when the image never loaded or the handle is no longer known.
UINT Image::GetWidth() {
    UINT width = 0;
    if (native_) DllExports::GdipGetImageWidth(native_, &width);
    return width;
}

UINT Image::GetHeight() {
    UINT height = 0;
    if (native_) DllExports::GdipGetImageHeight(native_, &height);
    return height;
}

Graphics::Graphics(HDC dc) { keep(DllExports::GdipCreateFromHDC(dc, &native_)); }

Graphics::~Graphics() {
    if (native_) DllExports::GdipDeleteGraphics(native_);
}

// Only failures are recorded, so last_status_ keeps the most recent error even after later calls
// succeed.
Status Graphics::keep(Status status) {
    if (status != Ok) last_status_ = status;
    return status;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
    return keep(DllExports::GdipSetInterpolationMode(native_, mode));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    // A null Image goes through as a null handle, which the table lookup rejects with
    // InvalidParameter.
    return keep(DllExports::GdipDrawImageRectI(native_, image ? image->native() : nullptr, x, y, width, height));
}

}  // namespace Gdiplus
