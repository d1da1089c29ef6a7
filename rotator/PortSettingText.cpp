#include "rotator/PortSettingText.h"

namespace azelin::port_text {

int Table::indexOf(const QString& text) const
{
    const QString wanted = text.toUpper();
    for (int index = 0; index < size; ++index) {
        if (QString::fromLatin1(entries[index]).toUpper() == wanted)
            return index;
    }
    return fallback;
}

FlowFlags flowFlagsFor(int flowControlIndex, const FlowFlags& current)
{
    switch (flowControlIndex) {
    case fcHardware: return {true, true, false, false};
    case fcSoftware: return {false, false, true, true};
    case fcNone: return {};
    default: return current;
    }
}

int flowControlIndexOf(const FlowFlags& flags)
{
    if (flags.rtsHandshake && flags.outCtsFlow && !flags.xonXoffIn && !flags.xonXoffOut)
        return fcHardware;
    if (!flags.rtsHandshake && !flags.outCtsFlow && flags.xonXoffIn && flags.xonXoffOut)
        return fcSoftware;
    const bool anyOn = flags.rtsHandshake || flags.outCtsFlow || flags.xonXoffIn || flags.xonXoffOut;
    return anyOn ? fcCustom : fcNone;
}

} // namespace azelin::port_text
