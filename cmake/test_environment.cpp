#include <QByteArray>
#include <QtGlobal>

// ctest hands a test one environment variable per ENVIRONMENT entry, but the list
// of several does not survive GoogleTest discovery; so each test binary also sets
// the folders itself, unless its caller already did.
namespace {

const bool environmentSet = [] {
    if (!qEnvironmentVariableIsSet("AZELIN_BUILD_DIR"))
        qputenv("AZELIN_BUILD_DIR", QByteArray(AZELIN_BUILD_DIR_PATH));
    if (!qEnvironmentVariableIsSet("AZELIN_SOURCE_DIR"))
        qputenv("AZELIN_SOURCE_DIR", QByteArray(AZELIN_SOURCE_DIR_PATH));
    return true;
}();

} // namespace
