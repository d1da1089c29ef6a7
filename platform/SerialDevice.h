#pragma once

#include <QSerialPort>

#ifdef _WIN32
#include "platform/Win32SerialPort.h"
#endif

namespace azelin {

// The serial device under the rotator's port. On Windows the plain Win32 calls, which
// read replies on Wine's serial ports too, where QSerialPort's reads never end.
#ifdef _WIN32
using SerialDevice = Win32SerialPort;
#else
using SerialDevice = QSerialPort;
#endif

// The bound a write of n characters must keep: constantMs + perCharMs × n. On
// Windows the driver's own write time-outs keep it, since a write blocks there;
// elsewhere writes return at once and the caller's wait keeps it.
#ifdef _WIN32
inline void setWriteBound(SerialDevice& port, int constantMs, int perCharMs)
{
    port.setWriteTimeouts(constantMs, perCharMs);
}
#else
inline void setWriteBound(SerialDevice&, int, int) {}
#endif

} // namespace azelin
