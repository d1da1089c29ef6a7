#include "app/TSpeedButton.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace azelin {
namespace {

// A radio set of two visible buttons and a hidden partner, each recording its clicks.
class SpeedButtonTest : public ::testing::Test {
protected:
    SpeedButtonTest()
    {
        for (TSpeedButton* button : {&first, &second, &partner})
            button->SetOnClick([this](TSpeedButton* sender) { clicks << sender->objectName(); });
        first.setObjectName(QStringLiteral("first"));
        second.setObjectName(QStringLiteral("second"));
        partner.setObjectName(QStringLiteral("partner"));
        groupSpeedButtons(&form, {&first, &second, &partner});
        partner.hide();
        partner.SetDown(true);
        form.show();
    }

    QWidget form;
    TSpeedButton first{&form};
    TSpeedButton second{&form};
    TSpeedButton partner{&form};
    QStringList clicks;
};

TEST_F(SpeedButtonTest, ClickingLeavesTheButtonDownAndReleasesTheOthers)
{
    first.click();
    EXPECT_TRUE(first.Down());
    EXPECT_FALSE(partner.Down());
    second.click();
    EXPECT_TRUE(second.Down());
    EXPECT_FALSE(first.Down());
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(SpeedButtonTest, ClickingTheButtonAlreadyDownKeepsItDownAndStillFires)
{
    first.click();
    first.click();
    EXPECT_TRUE(first.Down());
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("first"), QStringLiteral("first")}));
}

TEST_F(SpeedButtonTest, SettingThePartnerDownReleasesWithoutAClick)
{
    first.click();
    clicks.clear();
    partner.SetDown(true);
    EXPECT_FALSE(first.Down());
    EXPECT_TRUE(partner.Down());
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(SpeedButtonTest, SwappedHandlerRunsOnTheNextClick)
{
    first.SetOnClick([this](TSpeedButton* sender) {
        clicks << QStringLiteral("swapped ") + sender->objectName();
    });
    first.click();
    EXPECT_EQ(clicks, QStringList{QStringLiteral("swapped first")});
}

TEST_F(SpeedButtonTest, RunOnClickRunsTheHandlerEvenWhenDisabledAndLeavesTheDownState)
{
    first.setEnabled(false);
    first.RunOnClick();
    EXPECT_EQ(clicks, QStringList{QStringLiteral("first")});
    EXPECT_FALSE(first.Down());
    EXPECT_TRUE(partner.Down());
}

TEST_F(SpeedButtonTest, ButtonsTakeNoKeyboardFocus)
{
    EXPECT_EQ(first.focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace azelin
