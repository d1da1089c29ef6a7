#pragma once

#include "rotator/RotatorFailure.h"
#include "rotator/RotatorSettings.h"
#include "rotator/TCPortX.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace azelin {

// The command link to the rotator controller. Open opens a fresh port with the line
// settings it is given each time, so new settings take effect at the next open; Send
// adds the carriage return that ends a command.
//
// Operations on a closed link, and port errors, are raised as EComPort.
class TCommX_Ex : public QObject {
    Q_OBJECT
public:
    explicit TCommX_Ex(RotatorFailureHandler onFailure, QObject* owner = nullptr);
    ~TCommX_Ex() override;

    // False (after reporting PortWillNotOpen) when the port will not open.
    bool Open(const SerialLineSettings& line);
    void Close();
    void Clear();
    QString Recv(int MaxLen, const std::function<bool(const QString&)>& complete = {},
                 const std::function<bool()>& abandoned = {});
    void Send(const QString& str);
    // As Send, until `abandoned` holds: then the partial line is ended with a CR and
    // false returned.
    bool Send(const QString& str, const std::function<bool()>& abandoned);
    // Ends a line part of which went out (TCPortX::EndLine).
    void EndLine();

    bool Opened() const { return CPortX != nullptr; }
    // The open port, for its line settings and the characters nobody asked for.
    const TCPortX* Port() const { return CPortX.get(); }
    TCPortX* Port() { return CPortX.get(); }

private:
    TCPortX& openPort();

    RotatorFailureHandler FOnFailure;
    std::unique_ptr<TCPortX> CPortX;
};

} // namespace azelin
