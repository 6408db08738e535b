// image_cache_test.cpp — load_image shares one decoded picture per path while
// it is held, decodes again once it was released, and never remembers a
// failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "graphics/image.h"
#include "image_test_files.h"
#include "platform/utf.h"
#include "test_backend.h"

namespace {

using orvalume::graphics::Color;
using orvalume::graphics::Image;
using orvalume::graphics::load_image;
using orvalume::platform::to_utf16;

// Every picture file in these tests is written in this one opaque colour. The tests tell pictures
// apart by size and by pointer identity, so colour never matters here.
constexpr Color red{220, 20, 20, 255};

// An empty path must give a null pointer, not an Image object that holds no picture.
TEST(ImageCache, EmptyPathGivesNothing) { EXPECT_EQ(load_image(TEXT("")), nullptr); }

TEST(ImageCache, SharesWhileHeldAndReadsTheFileAgainAfterRelease) {
    ORVALUME_SKIP_ON_WINDOWS("GDI+ keeps a picture's file open and locked while the image exists, so the file cannot be rewritten meanwhile");
    const std::string path = image_test::write_png("shared.png", 4, 3, red);
    auto a = load_image(to_utf16(path));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 3);
    EXPECT_NE(a->native(), nullptr);

    // The file changes while the picture is held: the cache still hands out
    // the picture it decoded.
    image_test::write_png("shared.png", 7, 5, red);
    // The file on disk is now 7x5, yet `b` must be the very object `a` points to, still 4 wide. A
    // reload here would have made a second object.
    auto b = load_image(to_utf16(path));
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->width(), 4);

    // Both shared pointers are dropped. The cache must then no longer hand out the 4x3 picture,
    // and the next call reads the rewritten file.
    a.reset();
    b.reset();
    auto c = load_image(to_utf16(path));  // released: decoded anew from the file
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->width(), 7);
    EXPECT_EQ(c->height(), 5);
}

// The first two lookups fail. The third succeeds only if neither failure was kept: a remembered
// failure would keep returning null after the file appears.
TEST(ImageCache, FailuresAreReportedEveryTimeAndNotRemembered) {
    const auto missing = image_test::folder() / "appears-later.png";
    EXPECT_EQ(load_image(to_utf16(missing.string())), nullptr);
    EXPECT_EQ(load_image(to_utf16(missing.string())), nullptr);
    image_test::write_png("appears-later.png", 2, 2, red);
    auto loaded = load_image(to_utf16(missing.string()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 2);

    // A file that is not a picture and a path naming a directory must both fail with null rather
    // than throw.
    const auto junk = image_test::folder() / "not-a-picture.png";
    std::ofstream(junk) << "plain text";
    EXPECT_EQ(load_image(to_utf16(junk.string())), nullptr);
    EXPECT_EQ(load_image(to_utf16(image_test::folder().string())), nullptr);  // a directory
}

TEST(ImageCache, KeysArePathsAsGivenAndNonAsciiNamesLoad) {
    const std::string path = image_test::write_png("bild-\xC3\xA4\xE2\x9C\x93.png", 3, 2, red);
    auto direct = load_image(to_utf16(path));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->width(), 3);
    // Another spelling of the same file is another entry, another picture.
    const std::string dotted =
        image_test::utf8_text(image_test::folder() / "." / image_test::utf8_path("bild-\xC3\xA4\xE2\x9C\x93.png"));
    auto other = load_image(to_utf16(dotted));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, direct);
    // Loading through the dotted spelling added a second entry. The original spelling must still
    // map to the first picture, not to the newer one.
    EXPECT_EQ(load_image(to_utf16(path)), direct);
}

// Six threads request one path at once. Every slot must end up holding the same pointer as got[0],
// so only one decoded picture may be handed out.
TEST(ImageCache, ConcurrentRequestsShareOnePicture) {
    const std::string path = image_test::write_png("threads.png", 5, 5, red);
    std::vector<std::shared_ptr<Image>> got(6);
    std::vector<std::thread> threads;
    // Each thread is given its own slot, so no two threads assign the same shared_ptr. After the
    // joins every slot can be read without a lock.
    for (auto& slot : got) threads.emplace_back([&slot, &path] { slot = load_image(to_utf16(path)); });
    for (auto& t : threads) t.join();
    ASSERT_NE(got[0], nullptr);
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
}

// These checks call Image::load on a single object directly, without going through load_image and
// its cache.
TEST(ImageCache, AFailedLoadLeavesNothingLoaded) {
    Image image;
    EXPECT_FALSE(image.load(TEXT("")));
    ASSERT_TRUE(image.load(to_utf16(image_test::write_png("reloaded.png", 6, 4, red))));
    EXPECT_EQ(image.width(), 6);
    // A failed load drops what was held.
    EXPECT_FALSE(image.load(to_utf16((image_test::folder() / "missing.png").string())));
    EXPECT_EQ(image.native(), nullptr);
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 0);
}

}  // namespace
