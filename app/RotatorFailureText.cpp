#include "app/RotatorFailureText.h"

#include <QCoreApplication>

namespace azelin {

namespace {

QString modeText(const QString& limit)
{
    return limit == QLatin1String("max_az")
        ? QCoreApplication::translate("azelin::TMain", "the 450° overlap needs a max_az of 450 or more")
        : QCoreApplication::translate("azelin::TMain", "the 180° flip needs a max_el of 180 or more");
}

// A reply as text that shows what it is made of: its line ends and other control
// characters written out, so that one that looks right shows why it is not.
QString quotedReply(const QString& reply)
{
    QString text = QStringLiteral("\"");
    for (const QChar c : reply) {
        if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\\' || c == u'"')
            text += QString(QChar(u'\\')) + c;
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            text += c;
    }
    return text + QChar(u'"');
}

} // namespace

QString rotatorFailureText(const RotatorFailure& failure)
{
    switch (failure.kind) {
    case RotatorFailure::Kind::PortWillNotOpen:
        return failure.detail + QCoreApplication::translate("azelin::TMain", "をOpenできません");
    case RotatorFailure::Kind::NoPosition:
        return QCoreApplication::translate("azelin::TMain", "Error =") + failure.detail
            + QCoreApplication::translate("azelin::TMain", " (the reply %1 is not a position)").arg(quotedReply(failure.detail));
    case RotatorFailure::Kind::Silent:
    case RotatorFailure::Kind::LineLost:
        return QCoreApplication::translate("azelin::TMain", "Error =") + failure.detail;
    case RotatorFailure::Kind::Refused:
        return QCoreApplication::translate("azelin::TMain", "rotctld refused \"%1\" with Hamlib error %2")
            .arg(failure.detail)
            .arg(failure.code);
    case RotatorFailure::Kind::ReplyCutShort:
        return QCoreApplication::translate("azelin::TMain", "rotctld's reply to \"%1\" was cut short").arg(failure.detail);
    case RotatorFailure::Kind::ModeNotDrivable:
        return QCoreApplication::translate("azelin::TMain", "The rotator reports %1 = %2, but %3; passes are driven in normal mode")
            .arg(failure.detail)
            .arg(failure.code)
            .arg(modeText(failure.detail));
    }
    return {};
}

void showRotatorFailure(UserMessages& messages, const RotatorFailure& failure)
{
    messages.show(MessageIcon::Information, rotatorFailureText(failure));
}

} // namespace azelin
