#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace azelin::test {

// A scratch folder that lives as long as the test, with helpers for the small
// fixture files the tests write and read back.
class ScratchDir {
public:
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, const QByteArray& contents) const
    {
        const QString fullPath = file(name);
        QFile out(fullPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(contents);
        return fullPath;
    }

    static QByteArray read(const QString& fullPath)
    {
        QFile in(fullPath);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace azelin::test
