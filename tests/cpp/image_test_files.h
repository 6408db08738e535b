// image_test_files.h — small picture files made at test time (cairo writes
// the PNGs) in a folder of this test process, removed at its end.
#pragma once

#include <cairo/cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/color.h"

namespace image_test {

inline const std::filesystem::path& folder() {
    static const struct Folder {
        std::filesystem::path path;
        Folder()
            : path(std::filesystem::temp_directory_path() / ("orvalume-images-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } f;
    return f.path;
}

// A width x height opaque PNG named `name` (UTF-8), the left `split`
// columns in `left` and the rest in `right` (split = width: one colour).
inline std::string write_png(const std::string& name, int width, int height, orvalume::graphics::Color left,
                             orvalume::graphics::Color right, int split) {
    const std::filesystem::path path = folder() / name;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, right.r / 255.0, right.g / 255.0, right.b / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, left.r / 255.0, left.g / 255.0, left.b / 255.0);
    cairo_rectangle(cr, 0, 0, split, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path.string();
}

inline std::string write_png(const std::string& name, int width, int height, orvalume::graphics::Color c) {
    return write_png(name, width, height, c, c, width);
}

}  // namespace image_test
