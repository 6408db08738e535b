// image_widget_test.cpp — the Image widget: its source resolved through the
// resource search paths, its picture shared through the cache, its size
// taken from the picture only when it has none, and its scaled paint.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graphics/image.h"
#include "image_test_files.h"
#include "platform/utf.h"
#include "resources/resource_paths.h"
#include "widgets/image_widget.h"
#include "widgets_test_window.h"
#include "test_backend.h"

namespace {

using orvalume::graphics::Color;
using orvalume::resources::add_resource_path;
using orvalume::resources::clear_resource_paths;
using orvalume::widgets::Image;
using widgets_test::same_rgb;

constexpr Color clear_c{1, 2, 3, 255};
constexpr Color box_c{200, 30, 40, 255};
constexpr Color border_c{250, 250, 20, 255};
constexpr Color picture_c{30, 200, 60, 255};

class ImageWidget : public testing::Test {
protected:
    void TearDown() override { clear_resource_paths(); }
};

TEST_F(ImageWidget, WithoutAPictureKeepsItsSizeAndTheResolvedPath) {
    Image empty("");
    EXPECT_EQ(empty.source(), "");
    EXPECT_EQ(empty.image(), nullptr);
    EXPECT_EQ(empty.width(), 240);
    EXPECT_EQ(empty.height(), 160);
    EXPECT_FALSE(empty.style().use_surface);

    const std::string missing = (image_test::folder() / "nowhere.png").string();
    Image broken(missing);
    EXPECT_EQ(broken.source(), missing);
    EXPECT_EQ(broken.image(), nullptr);
    EXPECT_EQ(broken.width(), 240);

    // Even a widget without a size keeps it when nothing loads.
    broken.set_size(0, 0);
    broken.set_source(missing);
    EXPECT_EQ(broken.width(), 0);
}

TEST_F(ImageWidget, TakesThePicturesSizeOnlyWhenItHasNone) {
    const std::string path = image_test::write_png("size_64x48.png", 64, 48, picture_c);
    auto w = std::make_shared<Image>(path);
    ASSERT_NE(w->image(), nullptr);
    EXPECT_EQ(w->width(), 240);  // a positive size is kept: the picture is scaled
    EXPECT_EQ(w->height(), 160);
    for (auto [width, height] : {std::pair{0, 0}, {100, 0}, {-5, 30}}) {
        w->set_size(width, height);
        w->set_source(path);
        EXPECT_EQ(w->width(), 64) << width << "x" << height;
        EXPECT_EQ(w->height(), 48) << width << "x" << height;
    }
}

TEST_F(ImageWidget, ResolvesThroughTheSearchPathsAndSharesThePicture) {
    image_test::write_png("found \xC3\xA9.png", 8, 8, picture_c);
    add_resource_path(image_test::utf8_text(image_test::folder() / "missing-dir"));
    add_resource_path(image_test::utf8_text(image_test::folder()));
    Image a("found \xC3\xA9.png");
    Image b("found \xC3\xA9.png");
    EXPECT_EQ(image_test::utf8_path(a.source()), image_test::folder() / image_test::utf8_path("found \xC3\xA9.png"));
    ASSERT_NE(a.image(), nullptr);
    EXPECT_EQ(a.image(), b.image());  // one decoded picture for both widgets
    // The UTF-8 source names the file that its UTF-16 form names.
    const auto wide = orvalume::platform::to_utf16(image_test::utf8_text(image_test::folder())) +
                      static_cast<WCHAR>(std::filesystem::path::preferred_separator) + TEXT("found \u00e9.png");
    EXPECT_EQ(orvalume::graphics::load_image(wide), a.image());
}

TEST_F(ImageWidget, RejectedTextChangesNothing) {
    const std::string path = image_test::write_png("kept.png", 4, 4, picture_c);
    Image w(path);
    const auto picture = w.image();
    ASSERT_NE(picture, nullptr);
    EXPECT_THROW(w.set_source("bad \xFF name"), std::filesystem::filesystem_error);
    EXPECT_EQ(w.source(), path);
    EXPECT_EQ(w.image(), picture);
}

TEST_F(ImageWidget, PaintsTheBoxThenThePictureOverIt) {
    ORVALUME_SKIP_ON_WINDOWS("GDI+ blends the picture's edge pixels with transparency when it scales with bicubic filtering; our layer repeats the edge");
    widgets_test::TestWindow window{320, 240};
    window.begin(clear_c);
    auto w = std::make_shared<Image>(image_test::write_png("paint.png", 3, 3, picture_c));
    w->style().background = box_c;
    w->style().border_color = border_c;
    w->style().border_radius = 0;
    w->style().border_width = 1;
    w->set_bounds(20, 30, 100, 60);
    w->paint(window.renderer());
    EXPECT_PRED2(same_rgb, window.pixel(20, 30), picture_c);  // the picture covers the box
    EXPECT_PRED2(same_rgb, window.pixel(119, 89), picture_c);
    EXPECT_PRED2(same_rgb, window.pixel(120, 60), clear_c);
    EXPECT_PRED2(same_rgb, window.pixel(70, 90), clear_c);

    w->set_source("");  // no picture: only the box and its border
    window.renderer().clear(clear_c);
    w->paint(window.renderer());
    EXPECT_PRED2(same_rgb, window.pixel(70, 60), box_c);
    EXPECT_PRED2(same_rgb, window.pixel(20, 60), border_c);
}

}  // namespace
