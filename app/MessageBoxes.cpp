#include "app/MessageBoxes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace azelin {

namespace {

// A message box settles its size only while it is being shown, so it centres
// itself on the screen then.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
};

} // namespace

void MessageBoxes::show(MessageIcon icon, const QString& text)
{
    const bool error = icon == MessageIcon::Error;
    CentredMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                          error ? QCoreApplication::translate("azelin::MessageBoxes", "Error") : QCoreApplication::translate("azelin::MessageBoxes", "Information"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace azelin
