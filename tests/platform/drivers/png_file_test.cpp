// Screenshots survive the trip to a PNG file and back.

#include "platform/drivers/gl/png_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes a generated texture to a temporary PNG and reads it back for an exact comparison, then
// feeds the reader a text file to see it refused with a null result and a message.
TEST(PngFile, WritesAndReadsBackEveryPixel) {
    engine::Texture t;
    t.width = 37;
    t.height = 21;
    t.rgba.resize(37 * 21 * 4);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            t.set_pixel(x, y,
                        {static_cast<float>(x) / 36.0f, static_cast<float>(y) / 20.0f,
                         static_cast<float>((x * y) % 7) / 6.0f, 1});
    auto path = std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()) + ".png");
    std::string err;
    ASSERT_TRUE(drivers::write_png(path, t, err)) << err;
    auto back = drivers::read_png(path, err);
    // Removed before the result is checked, because a failing ASSERT leaves the test at once and
    // would otherwise leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << err;
    ASSERT_EQ(back->width, t.width);
    ASSERT_EQ(back->height, t.height);
    EXPECT_EQ(back->rgba, t.rgba);
}

TEST(PngFile, RejectsFilesThatAreNotPictures) {
    auto path = std::filesystem::temp_directory_path() / ("png_bad_" + std::to_string(::getpid()) + ".png");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("not a picture", f);
        // Closing flushes the buffered text, so the reader sees the whole content.
        std::fclose(f);
    }
    std::string err;
    EXPECT_EQ(drivers::read_png(path, err), nullptr);
    EXPECT_NE(err.find("not a PNG"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
