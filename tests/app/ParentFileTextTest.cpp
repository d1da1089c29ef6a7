#include "app/ParentFileText.h"
#include "tests/support/RecordedMessages.h"

#include <gtest/gtest.h>

namespace azelin {
namespace {

TEST(ParentFileTextTest, TheBoxesOfEachFailure)
{
    const QString file = QStringLiteral("/home/op/CALSAT32/ELEM.TXT");
    const struct {
        ParentFileFailure failure;
        QString fileName;
        QStringList boxes;
    } cases[] = {
        {ParentFileFailure::FileMissing, file, {file + QStringLiteral(" Not found")}},
        {ParentFileFailure::FileMissing, QString(), {QStringLiteral(" Not found")}},
        {ParentFileFailure::IsFolder, QStringLiteral("/home/op"), {QStringLiteral("/home/op Not found (a folder, not a file)")}},
        {ParentFileFailure::Line1Checksum, file,
         {QStringLiteral("Line 1 of the element set of 'ISS (ZARYA) ' fails its checksum (/home/op/CALSAT32/ELEM.TXT)")}},
        {ParentFileFailure::Line2Checksum, file,
         {QStringLiteral("Line 2 of the element set of 'ISS (ZARYA) ' fails its checksum (/home/op/CALSAT32/ELEM.TXT)")}},
        {ParentFileFailure::NoOrbit, file, {QStringLiteral("The orbit of 'ISS (ZARYA) ' runs through the Earth: no pass to predict")}},
        {ParentFileFailure::InvalidFormat, file,
         {QStringLiteral("ELEM.Txt Invalid format. (no element set of 'ISS (ZARYA) ' in /home/op/CALSAT32/ELEM.TXT)")}},
        {ParentFileFailure::TooLarge, file, {file + QStringLiteral(" Too large (over 16 MiB), not read")}},
        {ParentFileFailure::ReadError, file, {}},
        {ParentFileFailure::BadFields, file, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.failure) << " " << c.fileName.toStdString());
        test::RecordedMessages messages;
        showParentFileFailure(messages, c.failure, c.fileName, QStringLiteral("ISS (ZARYA) "));
        EXPECT_EQ(messages.texts(), c.boxes);
        for (const auto& entry : messages.entries)
            EXPECT_EQ(entry.icon, MessageIcon::Error);
    }
}

} // namespace
} // namespace azelin
