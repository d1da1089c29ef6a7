#ifdef _WIN32

#include "platform/Win32SerialPort.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace azelin {

namespace {

HANDLE native(void* handle)
{
    return static_cast<HANDLE>(handle);
}

QString devicePath(const QString& name)
{
    return name.startsWith(QStringLiteral("\\\\.\\")) ? name : QStringLiteral("\\\\.\\") + name;
}

QString systemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed()
                                 : QStringLiteral("error %1").arg(code);
    if (text)
        LocalFree(text);
    return message;
}

BYTE parityCode(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::OddParity:
        return ODDPARITY;
    case QSerialPort::EvenParity:
        return EVENPARITY;
    case QSerialPort::MarkParity:
        return MARKPARITY;
    case QSerialPort::SpaceParity:
        return SPACEPARITY;
    default:
        return NOPARITY;
    }
}

BYTE stopBitsCode(QSerialPort::StopBits stopBits)
{
    switch (stopBits) {
    case QSerialPort::OneAndHalfStop:
        return ONE5STOPBITS;
    case QSerialPort::TwoStop:
        return TWOSTOPBITS;
    default:
        return ONESTOPBIT;
    }
}

} // namespace

Win32SerialPort::~Win32SerialPort()
{
    close();
}

bool Win32SerialPort::open(QIODevice::OpenMode)
{
    if (isOpen())
        return true;
    clearError();
    const std::wstring path = devicePath(m_name).toStdWString();
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        setError(code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? QSerialPort::DeviceNotFoundError
                 : code == ERROR_ACCESS_DENIED                              ? QSerialPort::PermissionError
                                                                            : QSerialPort::OpenError);
        return false;
    }
    m_handle = handle;
    m_readTotal = -1;
    if (!configure()) {
        const QSerialPort::SerialPortError failure = m_error;
        const QString reason = m_errorString;
        close();
        m_error = failure;
        m_errorString = reason;
        return false;
    }
    return true;
}

bool Win32SerialPort::configure()
{
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    // A driver that cannot report its state still takes a complete one.
    if (!GetCommState(native(m_handle), &dcb)) {
        dcb = DCB{};
        dcb.DCBlength = sizeof(dcb);
    }
    dcb.BaudRate = static_cast<DWORD>(m_baudRate);
    dcb.ByteSize = static_cast<BYTE>(m_dataBits);
    dcb.Parity = parityCode(m_parity);
    dcb.fParity = m_parity != QSerialPort::NoParity;
    dcb.StopBits = stopBitsCode(m_stopBits);
    dcb.fBinary = TRUE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fOutxCtsFlow = m_flow == QSerialPort::HardwareControl;
    dcb.fRtsControl = m_flow == QSerialPort::HardwareControl ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
    dcb.fOutX = dcb.fInX = m_flow == QSerialPort::SoftwareControl;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.XonLim = 128;
    dcb.XoffLim = 128;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    if (!SetCommState(native(m_handle), &dcb)) {
        setError(QSerialPort::UnsupportedOperationError);
        return false;
    }
    // Writes are bounded so that a line held up by flow control cannot hang the program.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutConstant = 1;
    timeouts.WriteTotalTimeoutMultiplier = static_cast<DWORD>(m_writePerCharMs);
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(m_writeConstantMs);
    if (!SetCommTimeouts(native(m_handle), &timeouts)) {
        setError(QSerialPort::UnsupportedOperationError);
        return false;
    }
    m_readTotal = 1;
    return true;
}

void Win32SerialPort::close()
{
    m_buffer.clear();
    if (m_handle)
        CloseHandle(native(m_handle));
    m_handle = nullptr;
}

bool Win32SerialPort::setDataTerminalReady(bool set)
{
    return isOpen() && EscapeCommFunction(native(m_handle), set ? SETDTR : CLRDTR);
}

bool Win32SerialPort::setRequestToSend(bool set)
{
    return isOpen() && EscapeCommFunction(native(m_handle), set ? SETRTS : CLRRTS);
}

bool Win32SerialPort::clear(QSerialPort::Directions directions)
{
    if (!isOpen())
        return false;
    DWORD flags = 0;
    if (directions & QSerialPort::Input) {
        flags |= PURGE_RXABORT | PURGE_RXCLEAR;
        m_buffer.clear();
    }
    if (directions & QSerialPort::Output)
        flags |= PURGE_TXABORT | PURGE_TXCLEAR;
    if (!PurgeComm(native(m_handle), flags)) {
        setError(QSerialPort::UnknownError);
        return false;
    }
    return true;
}

bool Win32SerialPort::setReadTimeouts(unsigned long interval, unsigned long total)
{
    if (m_readTotal == static_cast<long long>(total) && interval == 0)
        return true;
    COMMTIMEOUTS timeouts{};
    if (!GetCommTimeouts(native(m_handle), &timeouts))
        timeouts = COMMTIMEOUTS{};
    timeouts.ReadIntervalTimeout = interval;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = total;
    if (!SetCommTimeouts(native(m_handle), &timeouts)) {
        m_readTotal = -1;
        setError(QSerialPort::UnknownError);
        return false;
    }
    m_readTotal = interval == 0 ? static_cast<long long>(total) : -1;
    return true;
}

// The driver's count of characters waiting; reading exactly that many never blocks.
qint64 Win32SerialPort::queued()
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(native(m_handle), &errors, &status)) {
        setError(QSerialPort::ResourceError);
        return -1;
    }
    return static_cast<qint64>(status.cbInQue);
}

// Reads `count` characters into the buffer, bounded by the time-outs in force.
bool Win32SerialPort::fill(qint64 count)
{
    if (count <= 0)
        return true;
    const qsizetype before = m_buffer.size();
    m_buffer.resize(before + count);
    DWORD got = 0;
    const BOOL done = ReadFile(native(m_handle), m_buffer.data() + before, static_cast<DWORD>(count), &got, nullptr);
    m_buffer.resize(before + static_cast<qsizetype>(done ? got : 0));
    if (!done) {
        setError(QSerialPort::ReadError);
        return false;
    }
    return true;
}

qint64 Win32SerialPort::bytesAvailable()
{
    if (!isOpen())
        return m_buffer.size();
    const qint64 waiting = queued();
    if (waiting > 0 && setReadTimeouts(0, 1))
        fill(std::min<qint64>(waiting, INT_MAX));
    return m_buffer.size();
}

QByteArray Win32SerialPort::read(qint64 maxSize)
{
    bytesAvailable();
    const QByteArray taken = m_buffer.left(maxSize);
    m_buffer.remove(0, taken.size());
    return taken;
}

QByteArray Win32SerialPort::readAll()
{
    bytesAvailable();
    return std::exchange(m_buffer, {});
}

bool Win32SerialPort::waitForReadyRead(int milliseconds)
{
    if (!isOpen())
        return false;
    if (bytesAvailable() > 0)
        return true;
    if (m_error != QSerialPort::NoError)
        return false;
    // A blocking read of one character, ended by the total time-out when none comes.
    if (milliseconds <= 0 || !setReadTimeouts(0, static_cast<unsigned long>(milliseconds)) || !fill(1))
        return false;
    if (m_buffer.isEmpty()) {
        setError(QSerialPort::TimeoutError);
        return false;
    }
    bytesAvailable();
    return true;
}

qint64 Win32SerialPort::write(const QByteArray& data)
{
    if (!isOpen())
        return -1;
    DWORD written = 0;
    if (!WriteFile(native(m_handle), data.constData(), static_cast<DWORD>(data.size()), &written, nullptr)) {
        setError(QSerialPort::WriteError);
        return -1;
    }
    if (static_cast<qsizetype>(written) < data.size())
        setError(QSerialPort::TimeoutError);
    return static_cast<qint64>(written);
}

void Win32SerialPort::setError(QSerialPort::SerialPortError error)
{
    m_error = error;
    m_errorString = error == QSerialPort::TimeoutError ? QStringLiteral("time-out") : systemMessage(GetLastError());
}

void Win32SerialPort::clearError()
{
    m_error = QSerialPort::NoError;
    m_errorString.clear();
}

} // namespace azelin

#endif
