#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"
#include "platform/SingleInstance.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace azelin {
namespace {

// A Windows mutex belongs to the thread that took it, so another thread of this process
// stands for another instance. Every guard that may acquire is taken on a thread of
// its own, which ends without releasing it, so that no test leaves a mutex owned by
// the test's thread for the next one.
class Holder {
public:
    explicit Holder(const QString& settingsFile)
        : m_thread([this, settingsFile] {
              SingleInstance guard(settingsFile);
              const bool acquired = guard.acquire();
              std::unique_lock lock(m_mutex);
              m_acquired = acquired;
              m_ready = true;
              m_changed.notify_all();
              m_changed.wait(lock, [this] { return m_release; });
          })
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready; });
    }

    // The thread ends without releasing: as an instance that dies does.
    ~Holder()
    {
        {
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    bool acquired() const { return m_acquired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;
    bool m_acquired = false;
    bool m_release = false;
    std::thread m_thread;
};

// Whether another instance holds the named mutex: this thread cannot take it.
bool heldElsewhere(const wchar_t* name)
{
    HANDLE handle = CreateMutexW(nullptr, FALSE, name);
    const DWORD result = WaitForSingleObject(handle, 0);
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
        ReleaseMutex(handle);
    CloseHandle(handle);
    return result == WAIT_TIMEOUT;
}

QString besideProgram()
{
    return settingsFileBesideExecutable(executablePath());
}

TEST(WindowsSingleInstanceTest, SecondInstanceIsRefusedWhileTheFirstLivesAndStartsAfterItDied)
{
    {
        Holder first(besideProgram());
        ASSERT_TRUE(first.acquired());
        EXPECT_TRUE(heldElsewhere(L"MutexAzelinEx")) << "the guard's name of old, for the file beside the program";
        SingleInstance second(besideProgram());
        EXPECT_FALSE(second.acquire()) << "the named mutex is held by another instance";
    }
    // The holder ended without releasing the mutex: abandoned, it lets the next one start.
    Holder next(besideProgram());
    EXPECT_TRUE(next.acquired());
}

// Two rotators from one PC: a copy on another settings file runs beside the first; one
// on the first's file, in another letter case, does not.
TEST(WindowsSingleInstanceTest, GuardsOnDifferentSettingsFilesDoNotMeet)
{
    test::ScratchDir scratch;
    const QString dish = scratch.file(QStringLiteral("dish.xml"));
    Holder first(besideProgram());
    Holder second(dish);
    ASSERT_TRUE(first.acquired());
    EXPECT_TRUE(second.acquired());
    SingleInstance third(dish.toUpper());
    EXPECT_FALSE(third.acquire());
    const std::wstring name = SingleInstance::guardName(dish).toStdWString();
    EXPECT_TRUE(heldElsewhere(name.c_str()));
}

// A settings file elsewhere leaves the old name to a copy beside its program.
TEST(WindowsSingleInstanceTest, AFileElsewhereLeavesTheOldNameFree)
{
    test::ScratchDir scratch;
    Holder elsewhere(scratch.file(QStringLiteral("dish.xml")));
    ASSERT_TRUE(elsewhere.acquired());
    EXPECT_FALSE(heldElsewhere(L"MutexAzelinEx"));
}

} // namespace
} // namespace azelin
