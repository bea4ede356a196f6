// The pictures of the desktop's commands: every command bar button, the frame toolbar and the
// share strip have a picture of their own, with alpha, at every size they are drawn.

#include "crm/main/MainWindowTables.h"
#include "quarn/image/AlphaBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSuiteImage = 315; // the bar's own "Vantor Suite" button in every group

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

Picture Read(HBITMAP bitmap) {
    Picture picture;
    DIBSECTION dib = {};
    if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 32)
        return picture;
    picture.width = dib.dsBm.bmWidth;
    picture.height = dib.dsBm.bmHeight;
    auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    picture.pixels.assign(bits, bits + size_t(picture.width) * picture.height);
    return picture;
}

// A picture drawn with alpha: some pixels (see-through or smoothed edges) not opaque, most of
// it opaque, and more than eight colours (a placeholder square has one or two).
void ExpectDrawn(const Picture& picture) {
    size_t clear = 0, solid = 0;
    std::map<uint32_t, int> colours;
    for (uint32_t p : picture.pixels) {
        clear += (p >> 24) < 255;
        solid += (p >> 24) == 255;
        colours[p]++;
    }
    EXPECT_GT(clear, 0u);
    EXPECT_GT(solid, picture.pixels.size() / 8);
    EXPECT_GT(colours.size(), 8u);
}

// Each id's picture differs from every other id's.
void ExpectAllDifferent(const std::map<int, Picture>& pictures) {
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_NE(a->second.pixels, b->second.pixels) << a->first << " and " << b->first;
}

TEST(CommandIcons, EveryCommandBarButtonHasItsOwnIconAtEachSize) {
    std::map<int, int> imageOfCommand = {{98, kSuiteImage}};
    for (const LCommandGroupEntry* group = kMainCommandGroups; group->text; ++group)
        for (int i = 0; i < group->buttonCount; ++i) {
            const LCommandButtonEntry& button = group->buttons[i];
            if (button.flags & kButtonSeparator)
                continue;
            int image = button.imageId < 0 ? -button.imageId : button.imageId;
            auto known = imageOfCommand.emplace(button.commandId, image);
            EXPECT_EQ(known.first->second, image) << "command " << button.commandId;
        }
    ASSERT_GE(imageOfCommand.size(), 18u);
    for (int size : {16, 24, 32, 48}) {
        SCOPED_TRACE(size);
        std::map<int, Picture> pictures;
        for (const auto& [command, image] : imageOfCommand) {
            SCOPED_TRACE(command);
            EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(image), RT_GROUP_ICON), nullptr);
            LAlphaBitmapPair pair;
            ASSERT_TRUE(LoadAlphaPicture(pair, image, size));
            Picture picture = Read(pair.normal);
            EXPECT_EQ(picture.width, size);
            EXPECT_EQ(picture.height, size);
            ExpectDrawn(picture);
            pictures[command] = picture;
        }
        ExpectAllDifferent(pictures);
    }
}

// The toolbar's bitmaps (22 x 24, its bitmap size; the suite's small one for the compact bar)
// and the share icons (20 x 16, each with a hot look of its own).
TEST(CommandIcons, ToolbarAndShareBitmapsAreDrawnAtTheirSizes) {
    const struct {
        int first, last, width, height;
    } sets[] = {{320, 323, 22, 24}, {kSuiteImage, kSuiteImage, 22, 24}, {905, 905, 22, 24},
                {327, 336, 20, 16}};
    std::map<int, Picture> pictures;
    for (const auto& set : sets)
        for (int id = set.first; id <= set.last; ++id) {
            SCOPED_TRACE(id);
            LAlphaBitmapPair pair;
            ASSERT_TRUE(LoadAlphaBitmap(pair, id));
            Picture picture = Read(pair.normal);
            EXPECT_EQ(picture.width, set.width);
            EXPECT_EQ(picture.height, set.height);
            ExpectDrawn(picture);
            pictures[id] = picture;
        }
    ExpectAllDifferent(pictures);
}

} // namespace
