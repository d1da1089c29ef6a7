#pragma once

#include "platform/StderrMessages.h"

#include <QMap>
#include <QString>

namespace azelin::demo {

// The boxes, told on standard error as nobody is there to read them, and counted by
// text for the closing figures.
class CountedMessages : public StderrMessages {
public:
    void show(MessageIcon icon, const QString& text) override
    {
        StderrMessages::show(icon, text);
        ++m_shown[text];
        m_last = text;
        ++m_total;
    }

    const QMap<QString, int>& shown() const { return m_shown; }
    const QString& last() const { return m_last; }
    int total() const { return m_total; }

private:
    QMap<QString, int> m_shown;
    QString m_last;
    int m_total = 0;
};

} // namespace azelin::demo
