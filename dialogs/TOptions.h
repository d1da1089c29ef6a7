#pragma once

#include "dialogs/TOptionsForm.h"
#include "plan/Direction.h"
#include "platform/UserMessages.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace azelin {

// What the Options dialog needs from the program around it.
struct OptionsServices {
    QString settingsFile;   // full path of the settings file
    QString registryFolder; // where the registry stand-in keeps its hive (unused on Windows)
    // Asks the rotator for the antenna's present position; the answer comes later,
    // nothing when the query failed. Empty: no rotator to ask.
    using PositionAnswer = std::function<void(std::optional<plan::Direction> antenna)>;
    std::function<void(PositionAnswer)> askPosition;
    bool isDebug = false;
    // Where the system keeps the stable names of USB serial adapters, which stay the
    // same when an adapter comes back under another number.
    QString stablePortFolder = QStringLiteral("/dev/serial/by-id");
};

// The Options dialog: names the parent program, its INI file and the elements file,
// sets up the serial port, and describes the rotator. It loads its controls once,
// when created, saves them on OK and checks the entries before it lets itself close.
class TOptions : public TOptionsForm {
    Q_OBJECT
public:
    TOptions(OptionsServices services, UserMessages& messages, QWidget* parent = nullptr);

    // Any request to close: allowed only when the entries pass the checks.
    bool FormCloseQuery();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ConnectHandlers();
    void ListComPorts();
    void LoadOptions();
    void SaveWindowState();
    void SaveOptions();
    bool ValidateOptions();
    bool CheckParentFile(const QString& FileName);
    bool PortListed() const;
    bool RotctldChosen() const;
    bool CheckRotctldAddress();
    bool CheckStation();
    // The entries when they pass their checks.
    std::optional<QString> RotctldHost() const;
    std::optional<int> RotctldPort() const;
    bool CheckRotctldLimits();
    std::optional<QString> RotctldLimitsFault() const;
    void fail(const QString& text);

    void btnOk0Click();
    void btnCancel0Click();
    void btnFile1Click();
    void btnFile2Click();
    void cmbAppChange();
    void cmbPortChange();
    void btnGetPositionClick();
    void showParking(plan::Direction antenna);
    void closeWith(int result);
    std::optional<QString> chooseFile(const QString& current, const QString& suffix, const QString& filter);

    const OptionsServices m_services;
    const QString XMLIniFile;
    UserMessages& m_messages;
    bool m_shownBefore = false;
    std::optional<QPoint> m_placeAtClose;
};

} // namespace azelin
