/*
 * Follows a picture name to the device texture made for it and to the path the recording device
 * saw. The resource manager hands out one shared texture per name, and a picture that cannot be
 * used is replaced by the error picture, with the texture's missing flag set and the reason
 * written to standard error.
 */
#include "engine/graphics/Texture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/DX9Handles.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::Texture;
using DEVizedu2::ResourceManager::get;
using testsupport::GraphicsTestBed;

TEST(TextureTest, OneFileNameGivesOneTexture)
{
    GraphicsTestBed bed;
    // The copy has a path of its own, so a fall back to the error picture would show up in the
    // recorded path.
    const std::string picture = bed.copy("Resources/error.png", "picture.png");

    std::shared_ptr<Texture> first = get<Texture>(picture);
    std::shared_ptr<Texture> second = get<Texture>(picture);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->missing);
    const auto* device = DEVizedu2::deviceTexture(first.get());
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->width, 0);
    EXPECT_EQ(bed.recorder().texture(device->texture)->path, picture);
}

class MissingTextureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MissingTextureTest, DrawsTheErrorPicture)
{
    GraphicsTestBed bed;
    DEVizedu2::Objects::TexturedNode::create(GetParam(), 10.0f, 10.0f, true);

    bed.frame();

    ASSERT_EQ(bed.meshDraws().size(), 1u);
    EXPECT_EQ(bed.texturePath(bed.meshDraws()[0]), "Resources/error.png");
}

INSTANTIATE_TEST_SUITE_P(Names, MissingTextureTest, ::testing::Values("", "Resources/no such picture.png"));

TEST(TextureTest, MadeDirectlyFromAMissingFileItLoadsTheErrorPicture)
{
    GraphicsTestBed bed;
    // Built without the resource manager, so the fallback seen here is the constructor's own work.
    Texture texture("Resources/no such picture.png");

    EXPECT_TRUE(texture.missing);
    const auto* device = DEVizedu2::deviceTexture(&texture);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(bed.recorder().texture(device->texture)->path, "Resources/error.png");
}

TEST(TextureTest, AMissingOrDamagedPictureIsNamedOnStandardErrorOnceWithTheReason)
{
    GraphicsTestBed bed;
    const std::string missing = bed.files.file("missing.png");
    // The file opens and begins like a PNG, so it is rejected for its content and not for being
    // absent.
    const std::string damaged = bed.files.write("damaged.png", "\x89PNG but nothing after");
    testing::internal::CaptureStderr();
    for (int use = 0; use < 2; ++use) {
        EXPECT_NE(get<Texture>(missing), nullptr);
        // Over both passes the missing file is tried through the manager and directly, and
        // unloadAll empties the cache in between, yet the output may name it only once.
        const Texture direct(missing);
        EXPECT_TRUE(direct.missing);
        EXPECT_NE(get<Texture>(damaged), nullptr);
        DEVizedu2::ResourceManager::unloadAll();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Zarkin Vask: cannot use \"" + missing + "\": does not open (No such file or directory)\n"
                    "Zarkin Vask: cannot use \"" + damaged + "\": no PNG or JPEG picture\n");
}

TEST(TextureTest, WithoutAGraphicsSystemATextureHasNoDeviceTexture)
{
    // No test bed exists here, so there is no device to make a texture on; construction must still
    // succeed.
    Texture texture("Resources/error.png");

    EXPECT_EQ(texture.handle, nullptr);
}

} // namespace
