// gdi/gdi_object.h — the GDI objects (bitmaps, pens, brushes, fonts) and the
// process-wide table that turns handles back into objects.
//
// A handle is the address of its object. The table owns every object through
// a shared_ptr; device contexts hold further references while an object is
// selected (or saved by SaveDC), which is how DeleteObject recognises an
// object still in use. Everything here is guarded by gdi_mutex().
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/font_request.h"
#include "gdi/text/scaled_font.h"
#include "wincompat/types.h"

namespace wincompat::gdi {

enum class ObjectKind { bitmap, pen, brush, font };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind kind;
    bool stock = false;
};

// Its pixels as 0x??RRGGBB words (cairo's RGB24), stride = width, black
// when made.
struct Bitmap : GdiObject {
    Bitmap(int w, int h);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct Pen : GdiObject {
    Pen() : GdiObject(ObjectKind::pen) {}
    int style = 0;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : GdiObject {
    Brush() : GdiObject(ObjectKind::brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

class FontFace;

// A realised font: the face fontconfig matched for the request, the pixel
// size of its em and its cell metrics. Characters the face lacks come from
// the request's fallback list. Immutable once made, so shared freely.
struct Font : GdiObject {
    Font() : GdiObject(ObjectKind::font) {}
    FontRequest request;
    std::shared_ptr<const FontFace> face;
    double em_size = 16.0;
    ScaledFontPtr scaled;            // the face at em_size
    int ascent = 0, descent = 0;     // whole pixels, rounded up: the cell is their sum
    std::uint64_t serial = 0;        // unique to this realisation, never reused
};

std::mutex& gdi_mutex();

// All of these need gdi_mutex() held.
void* register_object(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> find_object(void* handle);
// The 1x1 monochrome bitmap every new memory DC starts with.
std::shared_ptr<Bitmap> stock_bitmap();
std::shared_ptr<GdiObject> stock_object(int index);

}  // namespace wincompat::gdi
