#pragma once

#include "dialogs/TOptions.h"
#include "platform/RegistryHive.h"
#include "settings/TXMLIniFile.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace azelin::test {

// An Options dialog on a settings file and a registry hive of a scratch folder, with
// the parent program's files at hand.
class OptionsFixture : public ::testing::Test {
protected:
    ScratchDir dir;
    const QString settingsFile = dir.file(QStringLiteral("azelin.xml"));
    const QString hive = registryFolderBeside(settingsFile);
    // Stands in for /dev/serial/by-id: the tests never read the machine's own.
    const QString stablePortFolder = dir.file(QStringLiteral("by-id"));
    const QString iniFile = dir.write(QStringLiteral("CALSAT32.INI"), "[Observer]\n");
    const QString elementsFile = dir.write(QStringLiteral("elements.txt"), "ISS\n");
    RecordedMessages messages;

    // Registry export text for one .reg file of the hive.
    void writeHive(const QString& name, const QByteArray& body) const
    {
        QDir().mkpath(hive);
        dir.write(QStringLiteral("registry/") + name, "Windows Registry Editor Version 5.00\r\n\r\n" + body);
    }

    void registerPorts(const QByteArray& values) const
    {
        writeHive(QStringLiteral("serialcomm.reg"), "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n" + values);
    }

    void addUserKey(const QByteArray& path) const
    {
        writeHive(QStringLiteral("parent-") + QString::number(qHash(path)) + QStringLiteral(".reg"),
                  "[HKEY_CURRENT_USER\\" + path + "]\r\n\"Satellite\"=\"ISS\"\r\n");
    }

    // The settings file as an installation prepares it: the parent programs' keys.
    void writeRegistryNode(const QString& calsat32Key, const QString& calsat99Key) const
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Registry"), true);
        ini.WriteString(QStringLiteral("CALSAT32"), calsat32Key);
        ini.WriteString(QStringLiteral("CALSAT99"), calsat99Key);
        ini.UpdateFile();
    }

    std::unique_ptr<TOptions> create(std::function<void(OptionsServices::PositionAnswer)> askPosition = {})
    {
        OptionsServices services;
        services.settingsFile = settingsFile;
        services.registryFolder = hive;
        services.askPosition = std::move(askPosition);
        services.stablePortFolder = stablePortFolder;
        return std::make_unique<TOptions>(services, messages, nullptr);
    }

    // What the file holds now, read the way the program reads it.
    QString stored(const char* node, const char* key) const
    {
        TXMLIniFile ini(settingsFile);
        if (!ini.OpenNode(QString::fromLatin1(node), false))
            return QStringLiteral("<no node>");
        return ini.ReadString(QString::fromLatin1(key), QStringLiteral("<no key>"));
    }

    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    static void typeInto(QComboBox* box, const QString& text) { typeInto(box->lineEdit(), text); }

    // Fills every field so that all checks pass.
    void fillValid(TOptions& options, const QByteArray& userKey = "Software\\Parent\\CALSAT32")
    {
        addUserKey(userKey);
        options.edtInifile->setText(iniFile);
        options.edtElements->setText(elementsFile);
        options.edtRegKey->setText(QString::fromLatin1(userKey));
    }
};

} // namespace azelin::test
