// The upload of a 15-minute pass's timed table (one pair a second, 901 pairs): the
// characters it puts on the line, the time they take at 9600 and 1200 baud (ten bits
// a character), and the driver's real upload to gs232-sim over a pseudo-terminal,
// which does not hold a line to its baud rate: what it adds is the program's own
// time and the check with "N" that the table was taken.
#include "rotator/RotatorSettings.h"
#include "rotator/TGS232.h"
#include "rotator/TableLink.h"
#include "settings/SettingsAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int pairs = 901;
    azelin::plan::TimedTable table;
    table.stepSeconds = 1;
    for (int k = 0; k < pairs; ++k)
        table.pairs.push_back({(300 + k / 6) % 450, k < pairs / 2 ? k / 10 : (pairs - k) / 10});
    const qsizetype characters = azelin::TableLink::tableCharacters(table.pairs.size());
    for (const int baud : {9600, 1200}) {
        QProcess simulator;
        simulator.start(QStringLiteral(GS232_SIM_PATH), {QStringLiteral("--max-az"), QStringLiteral("450")});
        if (!simulator.waitForReadyRead(5000))
            return 1;
        const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Azelin.xml"));
        {
            azelin::TXMLIniFile ini(file);
            azelin::settings::write(ini, azelin::settings::com::Port, device);
            azelin::settings::write(ini, azelin::settings::com::BaudRate, QString::number(baud));
            azelin::settings::write(ini, azelin::settings::gs232::PassInController, true);
            ini.UpdateFile();
        }
        azelin::TGS232 driver([](const azelin::RotatorFailure&) {});
        if (!driver.Open(azelin::readRotatorSettings(file)) || (driver.ProbeTable(), !driver.KeepsTables()))
            return 1;
        QElapsedTimer timer;
        timer.start();
        const bool held = driver.LoadTable(table, [] { return false; });
        const qint64 uploadMs = timer.elapsed();
        driver.Close();
        simulator.kill();
        simulator.waitForFinished();
        std::printf("%d baud: %lld characters, %.1f s on the line; the driver's upload over the pty %lld ms (%s)\n", baud,
                    static_cast<long long>(characters), double(characters) * 10 / baud, static_cast<long long>(uploadMs),
                    held ? "held" : "NOT taken");
    }
    return 0;
}
