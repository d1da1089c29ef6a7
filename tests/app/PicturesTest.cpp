#include "app/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace azelin {
namespace {

TEST(PicturesTest, MarkerBarsHaveASilverTopRowOverTheirColour)
{
    struct Case {
        const char* name;
        QColor colour;
    };
    const Case cases[] = {{"green", QColor(0, 255, 0)}, {"red", QColor(255, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = markerPicture(c.colour).toImage();
        ASSERT_EQ(image.size(), QSize(6, 12));
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(image.pixelColor(x, 0), QColor(0xC0, 0xC0, 0xC0));
            for (int y = 1; y < 12; ++y)
                ASSERT_EQ(image.pixelColor(x, y), c.colour) << x << "," << y;
        }
    }
}

// Each arrow's head lies toward its direction and its shaft the other way.
TEST(PicturesTest, ArrowsPointTheirWayInBlackOnWhiteWithAGreyShadow)
{
    struct Case {
        const char* name;
        ArrowDirection direction;
        QPoint tip;  // a pixel on the arrow's head near its point
        QPoint tail; // a pixel of the shaft's end
        QPoint past; // just beyond the tip: ground or shadow, never black
    };
    const Case cases[] = {
        {"right", ArrowDirection::Right, {18, 12}, {5, 12}, {22, 12}},
        {"left", ArrowDirection::Left, {5, 12}, {19, 12}, {2, 12}},
        {"down", ArrowDirection::Down, {12, 18}, {12, 5}, {12, 22}},
        {"up", ArrowDirection::Up, {12, 5}, {12, 19}, {12, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = arrowPicture(c.direction).toImage();
        ASSERT_EQ(image.size(), QSize(25, 25));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(24, 24), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(c.tip), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(c.tail), QColor(Qt::black));
        EXPECT_NE(image.pixelColor(c.past), QColor(Qt::black));
        bool shadow = false;
        for (int y = 0; y < 25 && !shadow; ++y)
            for (int x = 0; x < 25 && !shadow; ++x)
                shadow = image.pixelColor(x, y) == QColor(Qt::gray);
        EXPECT_TRUE(shadow);
    }
}

} // namespace
} // namespace azelin
