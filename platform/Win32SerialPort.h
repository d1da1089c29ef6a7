#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSerialPort>
#include <QString>

namespace azelin {

// A serial port driven by the plain Win32 communications calls (CreateFile on
// "\\.\COMn", SetCommState, SetCommTimeouts, ReadFile, WriteFile), with the calls of
// QSerialPort that the rotator's port uses. QSerialPort's overlapped reads never see
// a reply on Wine's serial ports, while blocking reads bounded by comm time-outs work
// there and on every Windows serial driver alike.
//
// Writes are synchronous (nothing is ever left to write). Characters that arrive
// while nobody reads wait in the driver's input queue for the next read.
class Win32SerialPort {
public:
    Win32SerialPort() = default;
    ~Win32SerialPort();

    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    // "COM5", or a device path such as "\\.\COM12".
    void setPortName(const QString& name) { m_name = name; }
    QString portName() const { return m_name; }

    // Line settings take effect at the next open.
    void setBaudRate(qint32 rate) { m_baudRate = rate; }
    void setDataBits(QSerialPort::DataBits bits) { m_dataBits = bits; }
    void setParity(QSerialPort::Parity parity) { m_parity = parity; }
    void setStopBits(QSerialPort::StopBits stopBits) { m_stopBits = stopBits; }
    void setFlowControl(QSerialPort::FlowControl flow) { m_flow = flow; }
    // A write of n characters ends after constantMs + perCharMs × n at the latest.
    void setWriteTimeouts(int constantMs, int perCharMs)
    {
        m_writeConstantMs = constantMs;
        m_writePerCharMs = perCharMs;
    }

    bool open(QIODevice::OpenMode mode);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    qintptr handle() const { return reinterpret_cast<qintptr>(m_handle); }

    bool setDataTerminalReady(bool set);
    bool setRequestToSend(bool set);
    bool clear(QSerialPort::Directions directions = QSerialPort::AllDirections);

    // What has arrived, without waiting.
    qint64 bytesAvailable();
    QByteArray read(qint64 maxSize);
    QByteArray readAll();
    // Waits up to `milliseconds` for a first character; true when one is there.
    bool waitForReadyRead(int milliseconds);

    qint64 write(const QByteArray& data);
    qint64 bytesToWrite() const { return 0; }
    bool waitForBytesWritten(int) { return false; }

    QSerialPort::SerialPortError error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    void clearError();

private:
    bool configure();
    bool setReadTimeouts(unsigned long interval, unsigned long total);
    qint64 queued();
    bool fill(qint64 count);
    void setError(QSerialPort::SerialPortError error);

    QString m_name;
    qint32 m_baudRate = 9600;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl m_flow = QSerialPort::NoFlowControl;
    void* m_handle = nullptr;
    QByteArray m_buffer;       // read from the port, not yet taken
    long long m_readTotal = -1; // the total read time-out in force, -1 unknown
    int m_writeConstantMs = 0;
    int m_writePerCharMs = 0;
    QSerialPort::SerialPortError m_error = QSerialPort::NoError;
    QString m_errorString;
};

} // namespace azelin
