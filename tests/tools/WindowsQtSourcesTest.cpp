/*
 * Drives three scripts as processes and judges them by exit code, stdout and stderr. The
 * windows-qt tests build a small Debian archive with its own APT configuration, let apt-get read
 * its index through update, and then run the script in the environment that points at both. The
 * dsc-check and deb-src-entries tests need no archive: they write input files to a scratch folder
 * and compare the answer. The same SourcePackage values feed the archive's files, its index, the
 * .dsc texts and the expectations, so these stay in step. AZELIN_SOURCE_DIR must be set, and
 * apt-get and dpkg must be installed for the archive tests.
 */
#include "tests/support/ScratchDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>
#include <vector>

// How a clone without the third-party folder gets Qt's sources for the Windows build:
// scripts/windows-qt --sources with apt-get source from a Debian archive on the local
// disk, each archive checked against its .dsc by scripts/dsc-check, and the deb-src
// entries scripts/deb-src-entries makes from a machine's own APT sources.

namespace azelin::test {
namespace {

// The -1 marks a script that did not start, ran out of time or crashed. The tests expect 0 for
// success and 1 for a refusal, so it matches neither.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

Ran runScript(const QString& script, const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
              const QString& folder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/scripts/") + script, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Lowercase hex, the form in which a .dsc and a Sources index write their checksums.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One entry of a Checksums-Sha256 field: checksum, size, name. The leading space makes it a
// continuation line of the field. For the serialport archive, whose content is 19 bytes long, it
// ends in "19 qt6-serialport_6.4.2.orig.tar.xz".
QByteArray checksumLine(const QString& name, const QByteArray& bytes)
{
    return QStringLiteral(" %1 %2 %3\n").arg(sha256(bytes)).arg(bytes.size()).arg(name).toUtf8();
}

// One Debian source package: its .dsc and the two files it names.
struct SourcePackage {
    QString name;
    // The full Debian version with its revision, such as 6.4.2-2. The orig archive's name leaves
    // the revision out, which is why orig is a field of its own and not put together from name and
    // version.
    QString version;
    QString orig;
    QByteArray origBytes;
    QString dscName() const { return name + QLatin1Char('_') + version + QStringLiteral(".dsc"); }
    QString debianName() const { return name + QLatin1Char('_') + version + QStringLiteral(".debian.tar.xz"); }
    // Made from the name alone, so the pool file, the index and the .dsc get the same bytes
    // without storing them, and the two packages differ.
    QByteArray debianBytes() const { return "debian folder of " + name.toUtf8(); }
};

// The .dsc as Debian signs it; listedOrig stands for the orig archive in its checksums.
QByteArray dscText(const SourcePackage& package, const QByteArray& listedOrig)
{
    // The Checksums-Sha1 and Files sections give the orig archive a size of 1, which is wrong for
    // it. A check that read its figures from one of those sections instead of Checksums-Sha256
    // would therefore refuse a good package. The signature lines around the fields make the script
    // find them inside a signed message.
    return "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\nFormat: 3.0 (quilt)\nSource: "
        + package.name.toUtf8() + "\nVersion: " + package.version.toUtf8() + "\nChecksums-Sha1:\n"
        + " 0000000000000000000000000000000000000000 1 " + package.orig.toUtf8() + "\nChecksums-Sha256:\n"
        + checksumLine(package.orig, listedOrig) + checksumLine(package.debianName(), package.debianBytes())
        + "Files:\n 00000000000000000000000000000000 1 " + package.orig.toUtf8()
        + "\n\n-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCgAdFiEE\n-----END PGP SIGNATURE-----\n";
}

// The order matters to the tests: windows-qt prints the path of the base archive first and that of
// serialport second.
const SourcePackage qtbase{"qt6-base", "6.4.2+dfsg-10", "qt6-base_6.4.2+dfsg.orig.tar.xz", "qtbase stand-in"};
const SourcePackage serialport{"qt6-serialport", "6.4.2-2", "qt6-serialport_6.4.2.orig.tar.xz", "serialport stand-in"};

// A Debian archive on the local disk with the two source packages and the index that
// names them, and a private APT configuration that uses it and nothing of the machine's.
// apt-get checks each file it fetches against the index; a .dsc that lies about its
// orig archive is the fault only our own check sees.
class DebianArchiveStandIn {
public:
    // The defaults describe a complete, honest archive with source entries. The with... functions
    // below each change one thing about it, so a test's failure has one cause.
    struct Options {
        // Goes as it is into the Types line of the archive's APT entry. With "deb" alone, APT does
        // not read the Sources index until a deb-src entry is added.
        QString types = QStringLiteral("deb-src");
        std::vector<SourcePackage> packages = {qtbase, serialport};
        QString lyingDscOf; // the package whose .dsc names other bytes than its orig archive's
    };

    static Options withTypes(const QString& types)
    {
        Options options;
        options.types = types;
        return options;
    }
    static Options withPackages(std::vector<SourcePackage> packages)
    {
        Options options;
        options.packages = std::move(packages);
        return options;
    }
    static Options withLyingDscOf(const QString& package)
    {
        Options options;
        options.lyingDscOf = package;
        return options;
    }

    explicit DebianArchiveStandIn(const Options& options)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("archive/pool"));
        QDir(m_dir.path()).mkpath(QStringLiteral("archive/dists/bookworm/main/source"));
        // For a deb entry, APT looks for the package list of the machine's own architecture, so
        // the folder must carry that name, for example binary-amd64.
        QDir(m_dir.path()).mkpath(QStringLiteral("archive/dists/bookworm/main/binary-") + nativeArchitecture());
        QDir(m_dir.path()).mkpath(QStringLiteral("apt/sources.list.d"));
        // The partial folders are where APT puts files while it is still fetching them.
        QDir(m_dir.path()).mkpath(QStringLiteral("apt/lists/partial"));
        QDir(m_dir.path()).mkpath(QStringLiteral("apt/cache/archives/partial"));
        QByteArray index;
        for (const SourcePackage& package : options.packages) {
            // The added byte changes both the size and the checksum that the .dsc gives: for
            // serialport 20 bytes where the archive has 19. The file in the pool and its index
            // entry keep the true bytes.
            const QByteArray listed = package.name == options.lyingDscOf ? package.origBytes + "!" : package.origBytes;
            // The .dsc has to exist before its index entry, which lists the checksum of the .dsc
            // itself. Even a lying .dsc is thus listed correctly, and apt-get accepts it.
            const QByteArray dsc = dscText(package, listed);
            m_dir.write(QStringLiteral("archive/pool/") + package.orig, package.origBytes);
            m_dir.write(QStringLiteral("archive/pool/") + package.debianName(), package.debianBytes());
            m_dir.write(QStringLiteral("archive/pool/") + package.dscName(), dsc);
            // One stanza of the index. Directory is relative to the archive's root, and the empty
            // line at the end parts this stanza from the next.
            index += "Package: " + package.name.toUtf8() + "\nBinary: " + package.name.toUtf8() + "-dev\nVersion: "
                + package.version.toUtf8() + "\nMaintainer: Stand-in <stand-in@example.org>\nArchitecture: any\n"
                + "Format: 3.0 (quilt)\nDirectory: pool\nChecksums-Sha256:\n" + checksumLine(package.dscName(), dsc)
                + checksumLine(package.orig, package.origBytes)
                + checksumLine(package.debianName(), package.debianBytes()) + "\n";
        }
        m_dir.write(QStringLiteral("archive/dists/bookworm/main/source/Sources"), index);
        // An empty list: the archive offers no binary packages, but a deb entry still needs the
        // file for update to succeed.
        m_dir.write(QStringLiteral("archive/dists/bookworm/main/binary-") + nativeArchitecture() + QStringLiteral("/Packages"), {});
        // The archive is unsigned, so its entry trusts it; the deb-src entry the script
        // makes from it must carry that option over like any other.
        m_dir.write(QStringLiteral("apt/sources.list.d/archive.sources"),
                    ("# the stand-in\nTypes: " + options.types + "\nURIs: file:" + m_dir.file(QStringLiteral("archive"))
                     + "\nSuites: bookworm\nComponents: main\nTrusted: yes\n")
                        .toUtf8());
        // Every APT path that matters here is moved into the scratch folder. SourceList names a
        // file that is not created, so the machine's own sources.list is not read in its place;
        // lists and cache are moved so that update leaves those of the machine alone.
        m_dir.write(QStringLiteral("apt/apt.conf"),
                    ("Dir::Etc::SourceList \"" + m_dir.file(QStringLiteral("apt/none.list")) + "\";\n"
                     + "Dir::Etc::SourceParts \"" + m_dir.file(QStringLiteral("apt/sources.list.d")) + "\";\n"
                     + "Dir::State::Lists \"" + m_dir.file(QStringLiteral("apt/lists")) + "\";\n"
                     + "Dir::Cache \"" + m_dir.file(QStringLiteral("apt/cache")) + "\";\n")
                        .toUtf8());
    }

    // The package lists read, as on a machine whose deb-src entries were there before.
    bool update() const
    {
        // Must succeed before the script runs, since apt-get source finds packages through the
        // lists this reads. The tests assert it, so that a fault in the archive's setup is not
        // taken for one in the script.
        QProcess apt;
        apt.setProcessEnvironment(environment());
        apt.start(QStringLiteral("apt-get"), {QStringLiteral("update"), QStringLiteral("-qq")});
        return apt.waitForFinished(60000) && apt.exitStatus() == QProcess::NormalExit && apt.exitCode() == 0;
    }

    // windows-qt's environment: this archive, a cache of its own, and no third-party folder.
    QProcessEnvironment environment() const
    {
        // Starts from the machine's environment because the script needs things such as PATH from
        // it; the three entries below then replace whatever the machine has set.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APT_CONFIG"), m_dir.file(QStringLiteral("apt/apt.conf")));
        environment.insert(QStringLiteral("AZELIN_CACHE"), cache());
        // Nothing creates this folder, so the script has to take the way of a clone without it,
        // even on a machine that has the third-party folder.
        environment.insert(QStringLiteral("AZELIN_THIRD_PARTY"), m_dir.file(QStringLiteral("no-third-party")));
        return environment;
    }

    QString cache() const { return m_dir.file(QStringLiteral("cache")); }
    QString sourcesFolder() const { return m_dir.file(QStringLiteral("apt/sources.list.d")); }
    // Const because it changes the disk and not the object. The cache lies beside the archive
    // folder and stays.
    void removeArchive() const { QDir(m_dir.file(QStringLiteral("archive"))).removeRecursively(); }

private:
    static QString nativeArchitecture()
    {
        QProcess dpkg;
        dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        dpkg.waitForFinished(10000);
        // dpkg ends its answer with a newline, which would otherwise become part of the folder's
        // name.
        return QString::fromUtf8(dpkg.readAllStandardOutput()).trimmed();
    }

    // Root of everything the object makes: the archive, the APT configuration with its lists, and
    // the script's cache. The paths in the configuration are built from it, so it must exist
    // first.
    ScratchDir m_dir;
};

// Output ends in a newline, and a plain split would add an empty last entry. "a\nb\n" gives two
// lines.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(WindowsQtSourcesTest, FetchesBothArchivesFromDebianAndKeepsThem)
{
    const DebianArchiveStandIn archive(DebianArchiveStandIn::Options{});
    ASSERT_TRUE(archive.update());

    const Ran fetched = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
    ASSERT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    EXPECT_TRUE(fetched.err.contains(QStringLiteral("fetching qt6-base qt6-serialport from Debian's source packages")))
        << fetched.err.toStdString();
    // Stdout carries the paths and nothing else; progress goes to stderr. A caller can therefore
    // take each line as a file name.
    const QStringList archives = lines(fetched.out);
    ASSERT_EQ(archives.size(), 2) << fetched.out.toStdString();
    EXPECT_EQ(archives[0], archive.cache() + QStringLiteral("/debian-sources/") + qtbase.orig);
    EXPECT_EQ(archives[1], archive.cache() + QStringLiteral("/debian-sources/") + serialport.orig);
    EXPECT_EQ(ScratchDir::read(archives[0]), qtbase.origBytes);
    EXPECT_EQ(ScratchDir::read(archives[1]), serialport.origBytes);

    // Later runs take the archives from the cache, checked again, without the archive.
    archive.removeArchive();
    // With the archive gone a fetch could not succeed, so exit code 0 and the same two paths show
    // that the cache was used. The missing "fetching" on stderr shows that none was tried.
    const Ran again = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(lines(again.out), archives);
    EXPECT_FALSE(again.err.contains(QStringLiteral("fetching"))) << again.err.toStdString();
}

TEST(WindowsQtSourcesTest, AnArchiveSpoiledInTheCacheIsFetchedAgain)
{
    const DebianArchiveStandIn archive(DebianArchiveStandIn::Options{});
    ASSERT_TRUE(archive.update());
    const Ran fetched = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
    ASSERT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    const QStringList archives = lines(fetched.out);
    ASSERT_EQ(archives.size(), 2);

    // The second path is serialport's, as the script prints the base archive first.
    QFile spoiled(archives[1]);
    ASSERT_TRUE(spoiled.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Equal size matters: a check that compared sizes alone would let these 19 bytes through, so
    // the checksum has to catch them.
    spoiled.write("serialport stand-iN"); // same size, one byte off
    spoiled.close();

    const Ran again = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(serialport.orig + QStringLiteral(" is not the file"))) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("fetching them again"))) << again.err.toStdString();
    // The exit code and messages alone would not show that the spoiled file was replaced; its
    // content does.
    EXPECT_EQ(ScratchDir::read(archives[1]), serialport.origBytes);
}

TEST(WindowsQtSourcesTest, RefusesArchivesTheDscDoesNotName)
{
    // A package in good order apart from its version: its .dsc and index entry are built from the
    // new names, so the checksums hold and the refusal must come from the version.
    SourcePackage newerQt = qtbase;
    newerQt.version = QStringLiteral("6.5.0+dfsg-1");
    newerQt.orig = QStringLiteral("qt6-base_6.5.0+dfsg.orig.tar.xz");
    const struct {
        const char* what;
        DebianArchiveStandIn::Options options;
        QString told;
    } cases[] = {
        {"a .dsc whose checksum is not its archive's",
         DebianArchiveStandIn::withLyingDscOf(QStringLiteral("qt6-serialport")),
         serialport.orig + QStringLiteral(" is not the file")},
        {"another Qt than 6.4.2",
         DebianArchiveStandIn::withPackages({newerQt, serialport}),
         QStringLiteral("Debian's qt6-base is no longer Qt 6.4.2 (its archive is qt6-base_6.5.0+dfsg.orig.tar.xz)")},
        {"a package the archive does not have",
         DebianArchiveStandIn::withPackages({qtbase}),
         QStringLiteral("apt-get source qt6-base qt6-serialport failed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DebianArchiveStandIn archive(c.options);
        // Succeeds in all three cases, the lying .dsc included, because the index describes the
        // files as they are. What fails afterwards is the script's doing.
        ASSERT_TRUE(archive.update());
        const Ran refused = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
        EXPECT_EQ(refused.exitCode, 1);
        // No path may be printed on a refusal, or a caller reading stdout would go on with an
        // archive that was turned down.
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        EXPECT_TRUE(refused.err.contains(c.told)) << refused.err.toStdString();
    }
}

// A machine with deb entries only: the script adds the deb-src entry for the same
// archive beside them, reads the index and fetches.
TEST(WindowsQtSourcesTest, EnablesDebSrcWhereTheMachineHasNone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "adding a deb-src entry takes root, and sudo here would ask for a password";
    // The entry has Types: deb, so after update APT knows the archive but none of its source
    // packages.
    const DebianArchiveStandIn archive(DebianArchiveStandIn::withTypes(QStringLiteral("deb")));
    ASSERT_TRUE(archive.update());

    const Ran fetched = runScript(QStringLiteral("windows-qt"), {QStringLiteral("--sources")}, archive.environment());
    ASSERT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    // Lies in the scratch folder that the APT configuration names as SourceParts, so the test adds
    // nothing to the machine's own entries.
    const QString added = archive.sourcesFolder() + QStringLiteral("/azelin-deb-src.sources");
    EXPECT_TRUE(fetched.err.contains(
        QStringLiteral("windows-qt: enabled Debian's source packages (deb-src) for this machine's own suites in ") + added))
        << fetched.err.toStdString();
    // The start is compared from the first character: the comment line that heads the original
    // entry must not come along, while Trusted, checked below, must, or APT would refuse the
    // unsigned archive.
    const QString entry = QString::fromUtf8(ScratchDir::read(added));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("Types: deb-src\nURIs: file:"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nSuites: bookworm\nComponents: main\nTrusted: yes\n"))) << entry.toStdString();
    EXPECT_EQ(lines(fetched.out).size(), 2) << fetched.out.toStdString();
}

TEST(DscCheckTest, EachFileAgainstItsChecksum)
{
    const struct {
        const char* what;
        QByteArray dsc;
        std::vector<std::pair<QString, QByteArray>> files;
        int exitCode;
        QString told; // stdout on success, part of stderr otherwise
    } cases[] = {
        {"every file as named",
         dscText(serialport, serialport.origBytes),
         {{serialport.orig, serialport.origBytes}, {serialport.debianName(), serialport.debianBytes()}},
         0, serialport.orig},
        {"the orig archive with one byte off",
         dscText(serialport, serialport.origBytes),
         {{serialport.orig, "serialport stand-iN"}, {serialport.debianName(), serialport.debianBytes()}},
         1, serialport.orig + QStringLiteral(" is not the file")},
        {"the orig archive with a byte more",
         dscText(serialport, serialport.origBytes),
         {{serialport.orig, serialport.origBytes + "\n"}, {serialport.debianName(), serialport.debianBytes()}},
         1, QStringLiteral("20 bytes")},
        {"the Debian folder missing",
         dscText(serialport, serialport.origBytes),
         {{serialport.orig, serialport.origBytes}},
         1, serialport.debianName() + QStringLiteral(", listed in")},
        {"no SHA-256 checksums",
         "Format: 3.0 (quilt)\nSource: qt6-serialport\nFiles:\n 00000000000000000000000000000000 1 x.orig.tar.xz\n",
         {},
         1, QStringLiteral("lists no SHA-256 checksums")},
        {"a file outside the folder",
         "Checksums-Sha256:\n" + checksumLine(QStringLiteral("../x.orig.tar.xz"), "x"),
         {},
         1, QStringLiteral("names a file outside its folder: \"../x.orig.tar.xz\"")},
        {"no orig archive",
         "Checksums-Sha256:\n" + checksumLine(serialport.debianName(), serialport.debianBytes()),
         {{serialport.debianName(), serialport.debianBytes()}},
         1, QStringLiteral("names no original archive")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // The name stays the same in every case, even where the content describes no serialport
        // package; the cases differ in content alone.
        const QString dsc = dir.write(serialport.dscName(), c.dsc);
        // The files go beside the .dsc, as the names in it are relative to its own folder.
        for (const auto& [name, bytes] : c.files)
            dir.write(name, bytes);
        const Ran checked = runScript(QStringLiteral("dsc-check"), {dsc});
        EXPECT_EQ(checked.exitCode, c.exitCode) << checked.err.toStdString();
        // On success told is a file name, and stdout must be exactly that file's full path and a
        // newline. On failure told is a part of the message.
        if (c.exitCode == 0)
            EXPECT_EQ(checked.out, dir.file(c.told) + QLatin1Char('\n'));
        else
            EXPECT_TRUE(checked.err.contains(c.told)) << checked.err.toStdString();
    }
}

TEST(DebSrcEntriesTest, ADebSrcEntryForEachDebEntry)
{
    // Two entries, the first with a comment between its fields and two suites on one line. The
    // expected text below has no comment but keeps the suites together and the keyring of each
    // entry.
    const QByteArray debianSources =
        "Types: deb\n# a mirror's snapshot\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\n"
        "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n"
        "Types: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n"
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n";
    const QByteArray debianSourceEntries =
        "Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\n"
        "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n"
        "Types: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n"
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n";
    // Some entries must yield nothing: one that has deb-src already and one that is switched off.
    // In the one-line form the options become fields, arch=amd64 turning into Architectures:
    // amd64, and the note after # is dropped. Coverage is judged by suite: with a deb-src line for
    // bookworm, only bookworm-updates gets an entry.
    const struct {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> files;
        QByteArray entries;
    } cases[] = {
        {"Debian 12's own deb822 file", {{"debian.sources", debianSources}}, debianSourceEntries},
        {"an entry with deb-src already",
         {{"both.sources", "Types: deb deb-src\nURIs: http://a.example/\nSuites: s\nComponents: main\n"}},
         ""},
        {"an entry switched off",
         {{"off.sources", "Types: deb\nURIs: http://a.example/\nSuites: s\nComponents: main\nEnabled: no\n"}},
         ""},
        {"a one-line entry with options",
         {{"sources.list", "# main\ndeb [arch=amd64 signed-by=/k.gpg] http://a.example/debian bookworm main contrib # note\n"}},
         "Types: deb-src\nURIs: http://a.example/debian\nSuites: bookworm\nComponents: main contrib\n"
         "Architectures: amd64\nSigned-By: /k.gpg\n"},
        {"a one-line suite with its deb-src line",
         {{"sources.list", "deb http://a.example/debian bookworm main\ndeb-src http://a.example/debian bookworm main\n"
                           "deb http://a.example/debian bookworm-updates main\n"}},
         "Types: deb-src\nURIs: http://a.example/debian\nSuites: bookworm-updates\nComponents: main\n"},
        {"both forms, one entry each",
         {{"sources.list", "deb http://a.example/debian bookworm main\n"},
          {"b.sources", "Types: deb\nURIs: http://b.example/\nSuites: s\nComponents: main\n\n\n"}},
         "Types: deb-src\nURIs: http://a.example/debian\nSuites: bookworm\nComponents: main\n\n"
         "Types: deb-src\nURIs: http://b.example/\nSuites: s\nComponents: main\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // Keeps the order of the case's files, which the output follows: with sources.list given
        // first, a.example comes before b.example.
        QStringList paths;
        for (const auto& [name, text] : c.files)
            paths << dir.write(name, text);
        const Ran made = runScript(QStringLiteral("deb-src-entries"), paths);
        // Having nothing to add is a success too: the script then exits with 0 and prints nothing.
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        // Compared whole, so the empty line between two entries counts, as does its absence after
        // the last one, even where the input ends in several.
        EXPECT_EQ(made.out.toStdString(), c.entries.toStdString());
    }
}

} // namespace
} // namespace azelin::test
