#include "rotator/PortSettingText.h"

#include <gtest/gtest.h>

namespace azelin::port_text {
namespace {

TEST(PortSettingText, LookupIsCaseInsensitiveWithAFallback)
{
    struct Case {
        const Table* table;
        const char* written;
        const char* readBack;
    };
    const Case cases[] = {
        {&parities, "none", "None"},       {&parities, "NONE", "None"},     {&parities, "None", "None"},
        {&parities, "even", "Even"},       {&parities, "SPACE", "Space"},   {&parities, "parity", "None"},
        {&baudRates, "9601", "9600"},      {&baudRates, "custom", "Custom"}, {&baudRates, "115200", "115200"},
        {&baudRates, "", "9600"},          {&dataBits, "7", "7"},           {&dataBits, "9", "8"},
        {&stopBits, "1.5", "1.5"},         {&stopBits, "2", "2"},           {&stopBits, "3", "1"},
        {&flowControls, "hardware", "Hardware"}, {&flowControls, "NONE", "None"}, {&flowControls, "rts", "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(c.table->text(c.table->indexOf(QString::fromLatin1(c.written))), QString::fromLatin1(c.readBack));
    }
}

TEST(PortSettingText, FlowControlSwitchesAndTheirName)
{
    const FlowFlags hardware{true, true, false, false};
    const FlowFlags software{false, false, true, true};
    EXPECT_EQ(flowFlagsFor(fcHardware, {}), hardware);
    EXPECT_EQ(flowFlagsFor(fcSoftware, hardware), software);
    EXPECT_EQ(flowFlagsFor(fcNone, hardware), FlowFlags{});
    EXPECT_EQ(flowFlagsFor(fcCustom, software), software);
    EXPECT_EQ(flowFlagsFor(fcCustom, {}), FlowFlags{});

    EXPECT_EQ(flowControlIndexOf(hardware), fcHardware);
    EXPECT_EQ(flowControlIndexOf(software), fcSoftware);
    EXPECT_EQ(flowControlIndexOf({}), fcNone);
    EXPECT_EQ(flowControlIndexOf({true, false, false, false}), fcCustom);
    EXPECT_EQ(flowControlIndexOf({true, true, true, false}), fcCustom);
    EXPECT_EQ(flowControlIndexOf({false, false, false, true}), fcCustom);
}

} // namespace
} // namespace azelin::port_text
