// The command lines of the tools, one argument a line.

#include "fuzz/FuzzInput.h"
#include "tools/azelin-predict/PredictOptions.h"
#include "tools/azelin-settings/SettingAssignment.h"
#include "tools/gs232-sim/SimOptions.h"
#include "tools/parent-sim/ParentSimOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QStringList arguments = QStringList{QStringLiteral("tool")}
                                  + QString::fromUtf8(fuzz::bytesOf(data, size)).split(u'\n');
    QString error;
    predict::ParsePredictArguments(arguments);
    sim::parseOptions(arguments, error);
    parentsim::parseOptions(arguments, error);
    settingstool::parseAssignments(arguments.mid(1), error);
    return 0;
}
