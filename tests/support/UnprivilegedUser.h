#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <unistd.h>

namespace azelin::test {

// Root ignores file and folder permissions. While this lives, a test started as
// root acts as the user nobody, as the program run by a user would; for any other
// user it changes nothing. Folders on the way must let others in (openToOthers).
class UnprivilegedUser {
public:
    UnprivilegedUser()
    {
        if (geteuid() == 0)
            m_switched = seteuid(65534) == 0;
    }
    ~UnprivilegedUser()
    {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    static void openToOthers(const QString& folder)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }

private:
    bool m_switched = false;
};

} // namespace azelin::test
