// Saves the program's settings groups again and again through the real store,
// alternating two generations of values, until it is killed. The first round
// writes the generation the file does not hold, so that any kill lands in a change.
//   settings-churn FILE [ROUNDS]      ROUNDS 0 or none: for ever.
// Prints "saving" once the first save has begun.

#include "tests/hardening/ChurnValues.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const long rounds = argc > 2 ? std::atol(argv[2]) : 0;
    std::printf("saving\n");
    std::fflush(stdout);
    int first = 0;
    if (QFileInfo::exists(file)) {
        azelin::TXMLIniFile ini(file);
        first = 1 - std::max(0, azelin::test::churn::generationOf(ini, azelin::test::churn::groups.front()));
    }
    for (long round = 0; rounds == 0 || round < rounds; ++round) {
        const int generation = int((first + round) % 2);
        for (const auto& group : azelin::test::churn::groups) {
            azelin::TXMLIniFile ini(file);
            for (const auto& key : group)
                azelin::test::churn::write(ini, key, azelin::test::churn::valueOf(key, generation));
            ini.UpdateFile();
        }
    }
    return 0;
}
