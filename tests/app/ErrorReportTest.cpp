#include "app/MessageBoxes.h"
#include "platform/StandardErrorReport.h"
#include "tests/support/RecordedMessages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace azelin {
namespace {

TEST(StandardErrorReportTest, ShowsTheTextOfWhatEscapesAHandler)
{
    struct Case {
        const char* name;
        std::function<void()> handler;
        QStringList shown;
    };
    const Case cases[] = {
        {"nothing thrown", [] {}, {}},
        {"system error", [] { throw AzelinError(QStringLiteral("COM3: ポートが開けません")); }, {QStringLiteral("COM3: ポートが開けません")}},
        {"library error", [] { throw std::invalid_argument("stoi"); }, {QStringLiteral("stoi")}},
        {"anything else", [] { throw 42; }, {QStringLiteral("Unknown error")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordedMessages messages;
        runReported(messages, c.handler);
        EXPECT_EQ(messages.texts(), c.shown);
        for (const auto& entry : messages.entries)
            EXPECT_EQ(entry.icon, MessageIcon::Error);
    }
}

// The box is modal; a timer inspects it while it is open and presses OK.
TEST(MessageBoxesTest, ShowsAModalCentredBoxWithOneOkButton)
{
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon expected;
    };
    const Case cases[] = {{MessageIcon::Error, QMessageBox::Critical}, {MessageIcon::Information, QMessageBox::Information}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no modal box open";
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->close();
                return;
            }
            inspected = true;
            EXPECT_EQ(box->text(), QStringLiteral("親APPのInifileが読めません"));
            EXPECT_EQ(box->icon(), c.expected);
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE((box->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            box->button(QMessageBox::Ok)->click();
        });
        MessageBoxes boxes;
        boxes.show(c.icon, QStringLiteral("親APPのInifileが読めません"));
        EXPECT_TRUE(inspected);
    }
}

} // namespace
} // namespace azelin
