// Screenshot files: the pixels read back go out as a PNG that reads back the same, and a file
// that cannot be written is reported, not lost.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "engine/render/PixelImage.h"

namespace {

using namespace engine;

TEST(PixelImageTest, WritesPngsThatReadBackAndReportsWhatFails) {
    PixelImage image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
    EXPECT_EQ(image.At(2, 0), Color::Blue);
    EXPECT_EQ(image.At(0, 1), Color::FromBytes(10, 20, 30));
    EXPECT_EQ(image.At(5, 5), Color::Black);

    const auto dir = std::filesystem::path(testing::TempDir()) / "pixel_image_test";
    const auto file = dir / "nested" / "shot.png";
    std::string error;
    ASSERT_TRUE(image.WritePng(file, &error)) << error;
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* back = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 24), image.rgba) << "rows top-down, as drawn";
    stbi_image_free(back);

    // A folder cannot be made under a plain file, whoever runs the test.
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(image.WritePng(dir / "plain" / "shot.png", &error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos);
    EXPECT_FALSE(PixelImage{}.WritePng(dir / "empty.png", &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
