#include "orbit/OrbitConstants.h"
#include "orbit/TOrbit.h"
#include "parent/ElementsFile.h"
#include "parent/TOrbitFiles.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/UnprivilegedUser.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace azelin {
namespace {

using test::ScratchDir;
using test::UnprivilegedUser;

const QByteArray kLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const QByteArray kLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
const QByteArray kOther1 = "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990";
const QByteArray kOther2 = "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916";

constexpr auto kInvalid = ParentFileFailure::InvalidFormat;
constexpr auto kBadFields = ParentFileFailure::BadFields;
constexpr auto kLine1Checksum = ParentFileFailure::Line1Checksum;
constexpr auto kLine2Checksum = ParentFileFailure::Line2Checksum;
constexpr auto kNoOrbit = ParentFileFailure::NoOrbit;

// The line with `replacement` from column `first`, and the checksum made again for
// what it now holds.
QByteArray edited(const QByteArray& line, int first, const QByteArray& replacement)
{
    QByteArray changed = QByteArray(line).replace(first - 1, replacement.size(), replacement).left(68);
    int sum = 0;
    for (const char c : changed)
        sum += c >= '0' && c <= '9' ? c - '0' : c == '-' ? 1 : 0;
    return changed + QByteArray::number(sum % 10);
}

struct LookupCase {
    const char* what;
    QByteArray file;
    const char* sat;
    int epochRev;                            // of the set found
    std::optional<ParentFileFailure> failure; // nothing: found
};

const LookupCase kLookupCases[] = {
    {"plain, CR LF", "ISS\r\n" + kLine1 + "\r\n" + kLine2 + "\r\n", "ISS", 9561, std::nullopt},
    {"plain, LF, no final line end", "ISS\n" + kLine1 + "\n" + kLine2, "ISS", 9561, std::nullopt},
    {"name with blanks and tab around", "  ISS \t \r\n" + kLine1 + "\r\n" + kLine2 + "\r\n", "ISS", 9561,
     std::nullopt},
    {"second of two sets, lines between", "AO-7\n" + kOther1 + "\n" + kOther2 + "\n\n\nISS\n" + kLine1 + "\n" + kLine2,
     "ISS", 9561, std::nullopt},
    {"first of two matches", "ISS\n" + kOther1 + "\n" + kOther2 + "\nISS\n" + kLine1 + "\n" + kLine2, "ISS",
     97591, std::nullopt},
    {"name inside a longer name", "ISS (ZARYA)\n" + kLine1 + "\n" + kLine2, "ISS", 0, kInvalid},
    {"name in other letter case", "ISS\n" + kLine1 + "\n" + kLine2, "iss", 0, kInvalid},
    {"name with a trailing blank", "ISS \n" + kLine1 + "\n" + kLine2, "ISS ", 0, kInvalid},
    {"name on the last line", kOther1 + "\n" + kOther2 + "\nISS", "ISS", 0, kInvalid},
    {"name on the last line, line end", kOther1 + "\n" + kOther2 + "\nISS\r\n", "ISS", 0, kInvalid},
    {"only line 1 follows", "ISS\n" + kLine1 + "\n", "ISS", 0, kInvalid},
    {"empty line after the name", "ISS\n\n" + kLine1 + "\n" + kLine2, "ISS", 0, kInvalid},
    {"empty file", "", "ISS", 0, kInvalid},
    {"line 2 too short", "ISS\n" + kLine1 + "\n" + kLine2.left(60), "ISS", 0, kLine2Checksum},
    {"line 1 of blanks", "ISS\n   \n" + kLine2, "ISS", 0, kLine1Checksum},
    {"field not a number", "ISS\n" + kLine1 + "\n" + QByteArray(kLine2).replace(10, 1, "x"), "ISS", 0,
     kLine2Checksum},
    {"field not a number, checksum made for it", "ISS\n" + kLine1 + "\n" + edited(kLine2, 11, "x"), "ISS", 0, kBadFields},
    // A digit changed on its way: the inclination 51.6 read as 57.6 would predict another pass.
    {"inclination digit changed", "ISS\n" + kLine1 + "\n" + QByteArray(kLine2).replace(10, 1, "7"), "ISS", 0,
     kLine2Checksum},
    {"epoch digit changed", "ISS\n" + QByteArray(kLine1).replace(20, 1, "9") + "\n" + kLine2, "ISS", 0, kLine1Checksum},
    {"checksum digit changed", "ISS\n" + kLine1 + "\n" + kLine2.left(68) + "5", "ISS", 0, kLine2Checksum},
    {"no checksum", "ISS\n" + kLine1.left(68) + "\n" + kLine2, "ISS", 0, kLine1Checksum},
    {"a minus sign counts one", "ISS\n" + edited(kLine1, 34, "-.00002078") + "\n" + kLine2, "ISS", 9561, std::nullopt},
    // Orbits that cannot give a pass.
    {"eccentricity 0.9999999", "ISS\n" + kLine1 + "\n" + edited(kLine2, 27, "9999999"), "ISS", 0, kNoOrbit},
    {"perigee below the surface", "ISS\n" + kLine1 + "\n" + edited(kLine2, 27, "0600000"), "ISS", 0, kNoOrbit},
    {"perigee just above the surface", "ISS\n" + kLine1 + "\n" + edited(kLine2, 27, "0500000"), "ISS", 9561, std::nullopt},
};

class ElementsLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(ElementsLookupTest, FindsTheSetByName)
{
    const LookupCase& c = GetParam();
    ScratchDir dir;
    TOrbit orbit;
    const QString path = dir.write(QStringLiteral("elements.txt"), c.file);
    const QString reference = dir.write(QStringLiteral("reference.txt"), "REF\n" + kLine1 + "\n" + kLine2 + "\n");
    ASSERT_EQ(SetOrbitaEle(orbit, reference, QStringLiteral("REF")), std::nullopt);

    EXPECT_EQ(SetOrbitaEle(orbit, path, QString::fromLatin1(c.sat)), c.failure);
    if (!c.failure) {
        EXPECT_EQ(orbit.KeplerEle().EpochRev, c.epochRev);
        EXPECT_GT(orbit.KeplerEle().MeanMotion, 0);
    } else {
        // The set loaded before is gone, so nothing is predicted under the new name.
        EXPECT_EQ(orbit.KeplerEle().MeanMotion, 0);
        EXPECT_EQ(orbit.KeplerEle().EpochRev, 0);
        EXPECT_EQ(std::get<ParentFileFailure>(ReadElementSet(path, QString::fromLatin1(c.sat))), *c.failure);
    }
    // The file is only read.
    EXPECT_EQ(ScratchDir::read(path), c.file);
}

INSTANTIATE_TEST_SUITE_P(Files, ElementsLookupTest, testing::ValuesIn(kLookupCases));

TEST(ElementsFileTest, MissingFile)
{
    ScratchDir dir;
    TOrbit orbit;
    const QString missing = dir.file(QStringLiteral("nothing.txt"));
    for (const QString& name : {missing, QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(SetOrbitaEle(orbit, name, QStringLiteral("ISS")), ParentFileFailure::FileMissing);
    }
    EXPECT_EQ(SetOrbitaEle(orbit, dir.path(), QStringLiteral("ISS")), ParentFileFailure::IsFolder);
}

TEST(ElementsFileTest, UnreadableFile)
{
    ScratchDir dir;
    TOrbit orbit;
    const QString path = dir.write(QStringLiteral("elements.txt"), "ISS\n" + kLine1 + "\n" + kLine2 + "\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    UnprivilegedUser::openToOthers(dir.path());
    UnprivilegedUser asUser;
    ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly)) << "the file is unreadable for this user";
    EXPECT_EQ(SetOrbitaEle(orbit, path, QStringLiteral("ISS")), ParentFileFailure::ReadError);
}

// The 35 real element sets kept for tests: every one is found under its name
// and converts to a plausible orbit whose epoch is the one their source lists.
TEST(ElementsFileTest, RealMultiSatelliteFile)
{
    const QString data = qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/");
    const QString path = data + QStringLiteral("elements.txt");
    QFile sources(data + QStringLiteral("elements-sources.tsv"));
    ASSERT_TRUE(sources.open(QIODevice::ReadOnly)) << sources.fileName().toStdString();
    // name, norad, kind, epoch as written, epoch in UTC, source
    QList<QByteArray> rows = sources.readAll().split('\n');
    rows.removeFirst();
    rows.removeAll(QByteArray());
    ASSERT_EQ(rows.size(), 35);

    TOrbit orbit;
    for (const QByteArray& row : rows) {
        const QList<QByteArray> columns = row.split('\t');
        ASSERT_GE(columns.size(), 5);
        const QString name = QString::fromUtf8(columns[0]);
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(SetOrbitaEle(orbit, path, name), std::nullopt);
        const Elements& set = orbit.KeplerEle();

        QDateTime epoch = QDateTime::fromString(QString::fromLatin1(columns[4]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        epoch.setTimeZone(QTimeZone::utc());
        ASSERT_TRUE(epoch.isValid());
        const double unixDays = double(epoch.toMSecsSinceEpoch()) / 86400000.0;
        EXPECT_NEAR(set.Epoch_MJD, unixDays + 40587, 1.0 / 86400); // listed to the second
        EXPECT_EQ(set.Epoch_Y, epoch.date().year());

        EXPECT_GT(set.MeanMotion, 0.9 * kTwoPi);
        EXPECT_LT(set.MeanMotion, 17 * kTwoPi);
        EXPECT_GE(set.Eccentricity, 0);
        EXPECT_LT(set.Eccentricity, 0.8);
        EXPECT_GE(set.Inclination, 0);
        EXPECT_LE(set.Inclination, kPi);
        EXPECT_GT(set.MajorAxis, 6378);
    }

    struct Spot {
        const char* name;
        double eccentricity;
        double revPerDay;
        int epochRev;
    };
    const Spot spots[] = {
        {"ISS (ZARYA)", 0.0003646, 15.54190080, 9561},
        {"OSCAR 7 (AO-7)", 0.0011799, 12.53630761, 97591},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(SetOrbitaEle(orbit, path, QString::fromLatin1(s.name)), std::nullopt);
        EXPECT_DOUBLE_EQ(orbit.KeplerEle().Eccentricity, s.eccentricity);
        EXPECT_DOUBLE_EQ(orbit.KeplerEle().MeanMotion, s.revPerDay * kTwoPi);
        EXPECT_EQ(orbit.KeplerEle().EpochRev, s.epochRev);
    }
}

} // namespace
} // namespace azelin
