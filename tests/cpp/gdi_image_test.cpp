// GDI+ start-up, images loaded from PNG/JPEG/BMP/GIF files, scaled drawing
// that covers exactly its rectangle within the clip, and icon decoding.
#include <cairo/cairo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../src/wincompat/src/common/shared.h"
#include "gdi_test_support.h"
#include "wincompat/gdiplus.h"

using namespace gdi_test;

namespace {

// Pixels outside a drawn rectangle are compared against this colour with zero tolerance, so any
// bleed past the rectangle's edges fails the check.
constexpr COLORREF white = rgb(255, 255, 255);

// The process id in the name keeps two test processes running at once from writing to the same
// file.
std::filesystem::path temp_file(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("orvalume-gdi-" + std::to_string(::getpid()) + "-" + name);
}

// A width x height PNG of one colour (straight r, g, b, a).
std::filesystem::path write_png(const std::string& name, int width, int height, double r, double g, double b,
                                double a = 1.0) {
    auto path = temp_file(name);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // SOURCE replaces every pixel, alpha included, so the file holds exactly the given colour and
    // alpha rather than a blend with the surface's initial contents.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// A PNG of vertical stripes, 4 x 2 pixels each, in the given straight
// colours, all with alpha `a`.
std::filesystem::path write_stripes_png(const std::string& name, const std::vector<COLORREF>& stripes, double a) {
    auto path = temp_file(name);
    // Each stripe is 4 pixels wide, so four stripes make a 16x2 image.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * static_cast<int>(stripes.size()), 2);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const COLORREF c = stripes[i];
        // COLORREF keeps red in the low byte, green in the next and blue in bits 16 to 23;
        // rgb(255, 0, 0) therefore gives cairo the source 1, 0, 0.
        cairo_set_source_rgba(cr, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c >> 16 & 0xFF) / 255.0, a);
        cairo_rectangle(cr, 4.0 * static_cast<double>(i), 0, 4, 2);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// `color` with alpha `a` over `background`.
COLORREF blend(COLORREF color, COLORREF background, double a) {
    // Each channel is mixed on its own and rounded to nearest. For example, rgb(255, 0, 0) at a =
    // 0.5 over white gives 255 for red, and 127.5 + 0.5 truncated to 128 for green and for blue.
    auto channel = [&](int shift) {
        const double c = (color >> shift & 0xFF) * a + (background >> shift & 0xFF) * (1 - a);
        return static_cast<COLORREF>(c + 0.5) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// put16 and put32 append little-endian bytes, low byte first, which is the byte order of BMP and
// ICO headers.
void put16(std::string& s, unsigned v) { s += {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
void put32(std::string& s, std::uint32_t v) {
    s += {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// A 24-bit BITMAPINFOHEADER (40 bytes) for a bottom-up DIB.
std::string info_header(int width, int height, unsigned bits) {
    std::string s;
    // The fields are written in this order: header size, width, height, one plane, bit count, and
    // compression 0 (uncompressed RGB).
    put32(s, 40), put32(s, width), put32(s, height), put16(s, 1), put16(s, bits), put32(s, 0);
    // Image size 0 is allowed for uncompressed data. These are followed by the two resolution
    // fields and zero counts of used and important colours.
    put32(s, 0), put32(s, 2835), put32(s, 2835), put32(s, 0), put32(s, 0);
    return s;
}

// Rows of 24-bit pixels, bottom-up, each padded to four bytes.
std::string rows24(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::string s;
    for (int y = 0; y < height; ++y) {
        // Bytes go in blue, green, red order. Because every row is a single colour, bottom-up and
        // top-down data are identical.
        for (int x = 0; x < width; ++x) s += {char(b), char(g), char(r)};
        while (s.size() % 4) s += '\0';
    }
    return s;
}

std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
    auto path = temp_file(name);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the path is returned. Binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A negative height stores the rows top-down.
std::filesystem::path write_bmp(const std::string& name, int width, int height, std::uint8_t r, std::uint8_t g,
                                std::uint8_t b) {
    // Rows are built for the absolute height, while the signed height goes into the header. For
    // example, write_bmp(name, 2, -3, …) gives 24 bytes of pixels and a file size of 78.
    std::string pixels = rows24(width, std::abs(height), r, g, b);
    std::string s = "BM";
    // This is the 14-byte file header: "BM", total size, a reserved zero, and the offset 54 at
    // which the pixels begin.
    put32(s, static_cast<std::uint32_t>(14 + 40 + pixels.size())), put32(s, 0), put32(s, 14 + 40);
    return write_file(name, s + info_header(width, height, 24) + pixels);
}

bool near(COLORREF c, COLORREF expected, int tolerance) {
    // Only the three colour bytes are compared, and bits 24 to 31 are ignored. A tolerance of 0
    // demands an exact match.
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((c >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// GDI+ is started before each test and shut down after it. Files registered through keep are
// deleted after shutdown, so images load only while the library is running.
class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        // A fatal failure in SetUp stops the test body from running.
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override {
        Gdiplus::GdiplusShutdown(token_);
        for (const auto& path : files_) std::filesystem::remove(path);
    }
    // The path is returned so that file creation and registration fit into an initializer list.
    std::filesystem::path keep(std::filesystem::path path) {
        files_.push_back(path);
        return path;
    }

    // Draws the image file into (x, y, w, h) of a white 40x40 canvas.
    void draw(MemoryCanvas& canvas, const std::filesystem::path& file, int x, int y, int w, int h,
              Gdiplus::InterpolationMode mode = Gdiplus::InterpolationModeHighQualityBicubic) {
        Gdiplus::Image image(file.u16string().c_str());
        // An ASSERT inside a helper leaves only the helper. The calling test goes on, and its
        // pixel checks then report the untouched canvas.
        ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok) << file;
        Gdiplus::GpGraphics* graphics = nullptr;
        // The graphics object draws through the canvas's DC, so output lands in the canvas bitmap
        // and follows the DC's current clip.
        ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), Gdiplus::Ok);
        EXPECT_EQ(GdipSetInterpolationMode(graphics, mode), Gdiplus::Ok);
        EXPECT_EQ(GdipDrawImageRectI(graphics, image.native(), x, y, w, h), Gdiplus::Ok);
        // The graphics object is deleted while the image is still alive; the image is destroyed at
        // the end of this function.
        EXPECT_EQ(GdipDeleteGraphics(graphics), Gdiplus::Ok);
    }

    ULONG_PTR token_ = 0;
    std::vector<std::filesystem::path> files_;
};

}  // namespace

TEST(Gdiplus, StartupTokensAndVersions) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR first = 0, second = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&first, &input, nullptr), Gdiplus::Ok);
    ASSERT_EQ(Gdiplus::GdiplusStartup(&second, &input, nullptr), Gdiplus::Ok);
    EXPECT_NE(first, 0u);
    // Each startup gets its own non-zero token, even while another is still open.
    EXPECT_NE(first, second);
    Gdiplus::GdiplusShutdown(first);
    Gdiplus::GdiplusShutdown(second);

    // Without a started GDI+ nothing is loaded.
    Gdiplus::GpImage* image = nullptr;
    auto path = write_png("unstarted.png", 2, 2, 1, 0, 0);
    // Once both tokens are shut down, loading fails with GdiplusNotInitialized and the output
    // pointer stays null.
    EXPECT_EQ(GdipLoadImageFromFile(path.u16string().c_str(), &image), Gdiplus::GdiplusNotInitialized);
    EXPECT_EQ(image, nullptr);
    std::filesystem::remove(path);

    input.GdiplusVersion = 2;
    ULONG_PTR third = 0;
    // A requested version of 2 is refused, so third is never shut down.
    EXPECT_EQ(Gdiplus::GdiplusStartup(&third, &input, nullptr), Gdiplus::UnsupportedGdiplusVersion);
}

TEST_F(GdiplusTest, LoadsEveryFormatAndDrawsItScaledIntoTheRectangle) {
    const std::string data = ORVALUME_TEST_DATA "/gdi/";
    // The tolerance is per channel. Only the JPEG case gets a non-zero tolerance (12), because its
    // red is lossily coded.
    struct Case { std::filesystem::path file; UINT width, height; COLORREF color; int tolerance; };
    const Case cases[] = {
        {keep(write_png("green.png", 3, 2, 0, 1, 0)), 3, 2, rgb(0, 255, 0), 0},
        {keep(write_bmp("yellow.bmp", 2, 3, 255, 255, 0)), 2, 3, rgb(255, 255, 0), 0},
        {keep(write_bmp("yellow_top_down.bmp", 2, -3, 255, 255, 0)), 2, 3, rgb(255, 255, 0), 0},
        {data + "red_4x3.jpg", 4, 3, rgb(255, 0, 0), 12},
        {data + "blue_5x2.gif", 5, 2, rgb(0, 0, 255), 0},
    };
    for (const Case& c : cases) {
        Gdiplus::Image image(c.file.u16string().c_str());
        ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok) << c.file;
        EXPECT_EQ(image.GetWidth(), c.width) << c.file;
        EXPECT_EQ(image.GetHeight(), c.height) << c.file;

        MemoryCanvas canvas(40, 40);
        // The rectangle at (7, 5), sized 20x13, covers x 7 to 26 and y 5 to 17, which are exactly
        // the bounds tested below.
        draw(canvas, c.file, 7, 5, 20, 13);
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                bool in = x >= 7 && x < 27 && y >= 5 && y < 18;
                // Inside the rectangle the whole area must show the image colour, even at the
                // edges where a bicubic filter reads across the border. Outside it must stay
                // exactly white.
                wrong += near(canvas.at(x, y), in ? c.color : white, in ? c.tolerance : 0) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << c.file;
    }
}

TEST_F(GdiplusTest, DrawingRespectsTheClipAndBlendsAlpha) {
    auto opaque = keep(write_png("opaque.png", 4, 4, 1, 0, 0));
    MemoryCanvas canvas(40, 40);
    SaveDC(canvas.dc());
    // The clip [0, 20) x [0, 20) overlaps the 20x20 draw at (10, 10) only in [10, 20) x [10, 20).
    // RestoreDC below drops the clip again.
    IntersectClipRect(canvas.dc(), 0, 0, 20, 20);
    draw(canvas, opaque, 10, 10, 20, 20, Gdiplus::InterpolationModeNearestNeighbor);
    RestoreDC(canvas.dc(), -1);
    EXPECT_EQ(canvas.mismatches([](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20; }, rgb(255, 0, 0)),
              "");

    auto half = keep(write_png("half.png", 2, 2, 1, 0, 0, 0.5));
    MemoryCanvas blue(10, 10, rgb(0, 0, 255));
    draw(blue, half, 0, 0, 10, 10);
    // Half-alpha red over blue is about 127.5 in both red and blue. The tolerance of 3 absorbs how
    // the half alpha is stored in 8 bits and rounded.
    EXPECT_TRUE(near(blue.at(5, 5), rgb(128, 0, 127), 3)) << std::hex << blue.at(5, 5);
}

// One picture drawn again and again, as a frame after frame does: each draw
// shows the picture at the size asked for now, within that draw's clip and
// over that canvas's background, whether the size is new, repeated, back
// again, wholly clipped away, or too large for a kept copy. Checked at the middle of each
// stripe, where the filter sees that stripe's colour alone.
TEST_F(GdiplusTest, RepeatedDrawsOfOnePictureFollowEachSizeClipAndBackground) {
    const std::vector<COLORREF> stripes{rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
    constexpr COLORREF black = rgb(0, 0, 0);
    struct Draw { int x, y, w, h; COLORREF background; int clip_right; };
    // The draws repeat a size, change size and background, clip at 12 so part shows, and clip at 3
    // so nothing of a draw starting at x = 4 shows. They then return to the larger size and
    // finally use a 2000x5000 draw whose visible part is deep inside one stripe.
    const Draw draws[] = {
        {4, 4, 20, 10, white, 40}, {4, 4, 20, 10, white, 40},  {2, 6, 36, 30, black, 40},
        {4, 4, 20, 10, black, 12}, {4, 4, 20, 10, black, 3},   {2, 6, 36, 30, white, 40},
        {-1230, 0, 2000, 5000, white, 40},
    };
    for (const double alpha : {1.0, 0.5}) {
        // Each alpha gets its own file name, so both files are kept and deleted in TearDown.
        const auto file = keep(write_stripes_png(alpha < 1 ? "stripes_half.png" : "stripes.png", stripes, alpha));
        Gdiplus::Image image(file.u16string().c_str());
        ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok);
        for (const Draw& d : draws) {
            MemoryCanvas canvas(40, 40, d.background);
            SaveDC(canvas.dc());
            // Only the right side is clipped: [0, clip_right) across the full height.
            IntersectClipRect(canvas.dc(), 0, 0, d.clip_right, 40);
            Gdiplus::GpGraphics* graphics = nullptr;
            ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), Gdiplus::Ok);
            GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
            EXPECT_EQ(GdipDrawImageRectI(graphics, image.native(), d.x, d.y, d.w, d.h), Gdiplus::Ok);
            GdipDeleteGraphics(graphics);
            RestoreDC(canvas.dc(), -1);
            int wrong = 0, checked = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool in = x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h && x < d.clip_right;
                    // across is the source x, from 0 to 16, of the pixel's centre. For the first
                    // draw, x = 6 gives (2.5) * 16 / 20 = 2.0, which is the centre of stripe 0. In
                    // the last draw, x = 0 gives 1230.5 * 16 / 2000 ≈ 9.84, which is within 0.5 of
                    // stripe 2's centre at 10.
                    const double across = (x - d.x + 0.5) * 4.0 * static_cast<double>(stripes.size()) / d.w;
                    const int stripe = static_cast<int>(across / 4);
                    // Inside pixels more than half a source pixel from a stripe's centre are
                    // skipped, because the filter mixes neighbouring stripes there. Outside pixels
                    // are always checked, with exact matching.
                    if (in && std::abs(across - (4 * stripe + 2)) > 0.5) continue;  // near a stripe's edge
                    const COLORREF expected = in ? blend(stripes[stripe], d.background, alpha) : d.background;
                    wrong += near(canvas.at(x, y), expected, in ? 3 : 0) ? 0 : 1;
                    // checked counts only inside pixels that were actually compared.
                    checked += in;
                }
            // If clip_right is at or left of x, no column of the picture is visible, so zero
            // checked pixels is correct.
            if (d.clip_right > d.x) {
                EXPECT_GT(checked, 0);  // else wholly clipped away
            }
            EXPECT_EQ(wrong, 0) << "alpha " << alpha << ", draw at " << d.x << "," << d.y << " " << d.w << "x"
                                << d.h << " clipped at " << d.clip_right;
        }
    }
}

TEST_F(GdiplusTest, FailuresReportTheirCause) {
    Gdiplus::GpImage* image = nullptr;
    // These calls run inside the fixture with GDI+ started. Without it they would report
    // GdiplusNotInitialized instead of the file's own cause.
    EXPECT_EQ(GdipLoadImageFromFile(u"/nonexistent/picture.png", &image), Gdiplus::FileNotFound);
    auto garbage = keep(write_file("garbage.png", "this is not a picture at all"));
    EXPECT_EQ(GdipLoadImageFromFile(garbage.u16string().c_str(), &image), Gdiplus::UnknownImageFormat);
    EXPECT_EQ(image, nullptr);
    Gdiplus::Image missing(u"/nonexistent/picture.png");
    EXPECT_EQ(missing.GetLastStatus(), Gdiplus::FileNotFound);
    // An Image that failed to load reports width 0.
    EXPECT_EQ(missing.GetWidth(), 0u);
    Gdiplus::GpGraphics* graphics = nullptr;
    EXPECT_EQ(GdipCreateFromHDC(nullptr, &graphics), Gdiplus::InvalidParameter);
}

namespace {

// An .ico with the given entries (width, height, bits, data).
struct IconEntry { int width, height; unsigned bits; std::string data; };

std::string ico(const std::vector<IconEntry>& entries) {
    std::string s;
    // The directory header holds a reserved zero, type 1, and the entry count.
    put16(s, 0), put16(s, 1), put16(s, static_cast<unsigned>(entries.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per image. With two entries,
    // the first data begins at 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const auto& e : entries) {
        // Widths and heights are single bytes: width, height, then a colour count of 0 and a
        // reserved 0.
        s += {char(e.width & 0xFF), char(e.height & 0xFF), 0, 0};
        put16(s, 1), put16(s, e.bits), put32(s, static_cast<std::uint32_t>(e.data.size())), put32(s, offset);
        offset += static_cast<std::uint32_t>(e.data.size());
    }
    // Data follows in entry order, which keeps each running offset pointing at its own bytes.
    for (const auto& e : entries) s += e.data;
    return s;
}

// A 24-bit 4x4 icon DIB of one colour whose AND mask makes the left column
// transparent.
std::string dib_with_mask(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The header height is 8, twice the 4 pixel rows, because an icon DIB's height also covers the
    // AND mask that follows the colour rows.
    std::string s = info_header(4, 8, 24) + rows24(4, 4, r, g, b);
    // Each mask row has one bit per pixel padded to 4 bytes. 0x80 sets the leftmost pixel's bit,
    // which marks that pixel transparent.
    for (int y = 0; y < 4; ++y) s += {char(0x80), 0, 0, 0};
    return s;
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses make this a variable holding the file's bytes rather than a function
    // declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(IconDecoding, LargestEntryPngOrMaskedDib) {
    auto png = write_png("icon-part.png", 6, 6, 0, 0, 1);
    // The entries give a 4x4 red DIB and a 6x6 blue PNG. The width of 6 shows that the larger
    // entry is chosen.
    auto both = write_file("both.ico", ico({{4, 4, 24, dib_with_mask(255, 0, 0)}, {6, 6, 32, file_bytes(png)}}));
    auto dib = write_file("dib.ico", ico({{4, 4, 24, dib_with_mask(255, 0, 0)}}));
    // Five bytes of data are far shorter than one DIB header.
    auto broken = write_file("broken.ico", ico({{4, 4, 24, "short"}}));

    wincompat::PixelImage image;
    ASSERT_TRUE(wincompat::decode_icon_file(both.string(), image));
    EXPECT_EQ(image.width, 6);
    // The expectations here read pixels as 0xAARRGGBB: the blue PNG gives 0xFF0000FF and the red
    // DIB gives 0xFFFF0000.
    EXPECT_EQ(image.pixels.at(0), 0xFF0000FFu);

    // The same PixelImage is reused, and its size must come from the new file alone.
    ASSERT_TRUE(wincompat::decode_icon_file(dib.string(), image));
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(image.pixels.at(y * 4 + 0), 0u) << y;  // masked out
        EXPECT_EQ(image.pixels.at(y * 4 + 1), 0xFFFF0000u) << y;
    }
    EXPECT_FALSE(wincompat::decode_icon_file(broken.string(), image));
    EXPECT_TRUE(wincompat::decode_icon_file(png.string(), image));  // a plain image serves as an icon too
    EXPECT_FALSE(wincompat::decode_image_file("/nonexistent.png", image));
    // These files were not registered with the fixture, so they are deleted here.
    for (const auto& path : {png, both, dib, broken}) std::filesystem::remove(path);
}

// A picture file cut short loads neither as a picture nor as an icon, at any
// length short of its end marker (a GIF's trailer, a PNG's end chunk), whose
// loss leaves the whole picture. The readers never look past the end of what
// they were given: CI runs this under AddressSanitizer, over every length.
TEST(PictureDecoding, FilesCutShortFailAtEveryLength) {
    const std::string data = ORVALUME_TEST_DATA "/gdi/";
    struct Whole { std::filesystem::path file; std::size_t end_marker; };
    // end_marker is the number of trailing bytes whose loss may still leave a readable picture:
    // the 12-byte PNG end chunk and the 1-byte GIF trailer. A value of 0 means every shorter
    // length must fail.
    const Whole wholes[] = {
        {write_png("whole.png", 3, 2, 0, 1, 0), 12}, {write_bmp("whole.bmp", 2, 3, 255, 255, 0), 0},
        {write_file("whole.ico", ico({{4, 4, 24, dib_with_mask(255, 0, 0)}})), 0}, {data + "red_4x3.jpg", 0},
        {data + "blue_5x2.gif", 1}};
    wincompat::PixelImage image;
    for (const auto& [whole, end_marker] : wholes) {
        // The whole file must decode first, so any failure below comes from the cut alone.
        ASSERT_TRUE(wincompat::decode_icon_file(whole.string(), image)) << whole;
        const std::string bytes = file_bytes(whole);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            // The single file "cut" is rewritten for every length.
            const auto cut = write_file("cut", bytes.substr(0, length));
            // Both readers run at every length, even where the result goes unchecked, so every
            // prefix passes through the reading code.
            const bool image_read = wincompat::decode_image_file(cut.string(), image);
            const bool icon_read = wincompat::decode_icon_file(cut.string(), image);
            // For example, with a PNG of N bytes, lengths from N - 12 onward may still decode.
            if (length + end_marker >= bytes.size()) continue;
            EXPECT_FALSE(image_read) << whole << " cut to " << length;
            EXPECT_FALSE(icon_read) << whole << " cut to " << length;
        }
    }
    std::filesystem::remove(temp_file("cut"));
    for (const auto& whole : wholes) {
        // data ends in '/', which is dropped here to compare with parent_path. Only generated
        // files are removed, and the shared test data stays.
        if (whole.file.parent_path() != data.substr(0, data.size() - 1)) std::filesystem::remove(whole.file);
    }
}
