#pragma once

#include <QString>

#include <array>

namespace azelin::port_text {

// The line settings travel as text (settings file, combo boxes). Each is a lookup in
// a fixed table: case-insensitive, first match wins, unknown text gives the fallback
// entry; reading back always gives the table's own spelling.
struct Table {
    const char* const* entries;
    int size;
    int fallback;

    int indexOf(const QString& text) const;
    QString text(int index) const { return QString::fromLatin1(entries[index]); }
};

inline constexpr std::array baudRateEntries{"Custom", "110", "300", "600", "1200", "2400", "4800", "9600",
                                            "14400", "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
inline constexpr std::array dataBitsEntries{"5", "6", "7", "8"};
inline constexpr std::array stopBitsEntries{"1", "1.5", "2"};
inline constexpr std::array parityEntries{"None", "Odd", "Even", "Mark", "Space"};
inline constexpr std::array flowControlEntries{"Hardware", "Software", "None", "Custom"};

inline constexpr Table baudRates{baudRateEntries.data(), int(baudRateEntries.size()), 7};
inline constexpr Table dataBits{dataBitsEntries.data(), int(dataBitsEntries.size()), 3};
inline constexpr Table stopBits{stopBitsEntries.data(), int(stopBitsEntries.size()), 0};
inline constexpr Table parities{parityEntries.data(), int(parityEntries.size()), 0};
inline constexpr Table flowControls{flowControlEntries.data(), int(flowControlEntries.size()), 3};

inline constexpr int customBaudIndex = 0;
inline constexpr int customBaudRate = 9600; // what "Custom" runs at; nothing changes it

enum FlowControlIndex { fcHardware = 0, fcSoftware = 1, fcNone = 2, fcCustom = 3 };

// The four switches behind the flow-control text; all off on a fresh port.
struct FlowFlags {
    bool outCtsFlow = false;
    bool rtsHandshake = false;
    bool xonXoffIn = false;
    bool xonXoffOut = false;
    friend bool operator==(const FlowFlags&, const FlowFlags&) = default;
};

// The switches that a flow-control entry sets; "Custom" keeps the current ones.
FlowFlags flowFlagsFor(int flowControlIndex, const FlowFlags& current);
// The entry that names the switches as they stand.
int flowControlIndexOf(const FlowFlags& flags);

} // namespace azelin::port_text
