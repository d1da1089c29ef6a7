#pragma once

#include "dialogs/VersionInfo.h"
#include "platform/UserMessages.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace azelin {

// The version information of the running program: product name, version,
// copyright line, comment and author, read from its version resource when the box
// is created.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // A failure to read the version information is reported through `messages`;
    // the box is created all the same, with the labels it could not fill empty.
    explicit TAboutBox(UserMessages& messages, QWidget* parent = nullptr,
                       VersionReader read = ReadVersionResource);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* lblCopyRight = nullptr;
    QLabel* Comments = nullptr;
    QLabel* lblComment = nullptr;
    QLabel* CompanyName = nullptr;
    QLabel* lblCompanyName = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void FormCreate();

    VersionReader m_read;
};

} // namespace azelin
