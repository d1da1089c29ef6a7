#pragma once

#include "platform/SerialDevice.h"
#include "rotator/PortSettingText.h"

#include <QSerialPort>
#include <QString>

#include <functional>

namespace azelin {

// Serial-line time-outs in milliseconds, with the usual meaning: a read ends when the
// gap after a received character exceeds ReadInterval, and in any case after
// ReadTotalConstant + ReadTotalMultiplier × requested characters; a write of n
// characters must be done within WriteTotalConstant + WriteTotalMultiplier × n.
// The values are the GS-232 row's of the table of controller kinds.
struct TComTimeouts {
    int ReadInterval = 0;
    int ReadTotalMultiplier = 0;
    int ReadTotalConstant = 0;
    int WriteTotalMultiplier = 0;
    int WriteTotalConstant = 0;
};

// A serial port whose line settings are read and written as text, with blocking
// reads and writes bounded by fixed time-outs.
//
// Everything runs on the thread that owns the port. A blocking RecvStr keeps every
// character that arrives while it runs and drops what it leaves over; what arrives
// after it is dropped when the next SendStr begins. An answer belongs to the command
// before it, so a late one never reaches the read of a later command.
class TCPortX {
public:
    TCPortX();
    ~TCPortX();

    TCPortX(const TCPortX&) = delete;
    TCPortX& operator=(const TCPortX&) = delete;

    // The name as given: "ttyUSB0" (under /dev) or a full device path.
    QString Port() const { return FPort; }
    void SetPort(const QString& name);

    void Open();   // throws EComPort
    void Close();
    void Clear();  // discards what waits to be read; throws EComPort
    // Up to Len characters; the read also ends as soon as `complete` holds for what
    // has arrived. Throws EComPort.
    // Given `abandoned`, it also ends soon after that holds.
    QString RecvStr(int Len, const std::function<bool(const QString&)>& complete = {},
                    const std::function<bool()>& abandoned = {});
    void SendStr(const QString& str);  // throws EComPort
    // As SendStr, a few characters at a time: once `abandoned` holds, the rest stays
    // unsent and the partial line is ended with a CR. False when it was abandoned.
    bool SendStr(const QString& str, const std::function<bool()>& abandoned);
    // Ends a line part of which went out: what is still queued for the line is thrown
    // away and a CR sent. Throws EComPort.
    void EndLine();

    QString BaudRate() const { return port_text::baudRates.text(FBaudRate); }
    void SetBaudRate(const QString& value);
    QString DataBits() const { return port_text::dataBits.text(FDataBits); }
    void SetDataBits(const QString& value);
    QString Parity() const { return port_text::parities.text(FParity); }
    void SetParity(const QString& value);
    QString StopBits() const { return port_text::stopBits.text(FStopBits); }
    void SetStopBits(const QString& value);
    QString FlowControl() const;
    void SetFlowControl(const QString& value);

    // The operating system's descriptor of the open port (-1 when closed), for checking
    // what the line really runs at.
    int Handle() const { return FComPort.isOpen() ? int(FComPort.handle()) : -1; }

private:
    void write(const QByteArray& bytes);
    // The rate the port runs at ("Custom" runs at the custom rate).
    qint32 ActualBaudRate() const;
    // The time the line takes to carry a character: start, data, parity and stop bits.
    double msPerCharacter() const;
    void applySettings();
    void dropUnasked();
    void requireOpen(const char* operation) const;
    [[noreturn]] void fail(const QString& what);
    bool waitForData(int milliseconds);

    SerialDevice FComPort;
    QString FPort;
    TComTimeouts FTimeouts;
    int FBaudRate = port_text::baudRates.fallback;
    int FDataBits = port_text::dataBits.fallback;
    int FParity = port_text::parities.fallback;
    int FStopBits = port_text::stopBits.fallback;
    port_text::FlowFlags FFlowFlags;
    // When the line will have carried all that was written (steady ms). A write is
    // done once the system holds it, a page or more before the line has sent it, and
    // no answer can begin before the controller has the whole command.
    qint64 FLineCarriedAtMs = 0;
};

} // namespace azelin
