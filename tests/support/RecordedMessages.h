#pragma once

#include "platform/UserMessages.h"

#include <QStringList>
#include <vector>

namespace azelin::test {

// Stands in for the message boxes: keeps every message in the order shown.
class RecordedMessages : public UserMessages {
public:
    struct Entry {
        MessageIcon icon;
        QString text;
    };

    void show(MessageIcon icon, const QString& text) override { entries.push_back({icon, text}); }

    QStringList texts() const
    {
        QStringList all;
        for (const Entry& entry : entries)
            all << entry.text;
        return all;
    }

    std::vector<Entry> entries;
};

} // namespace azelin::test
