#include "rotator/Gs232Protocol.h"

#include <array>

namespace azelin::gs232 {

using plan::Direction;

namespace {

// Where each controller puts the two numbers of a position reply. A form is known by
// its marker when it has one, otherwise by its exact length; each field is three
// characters at an offset from the end of its marker (from the start without one).
struct ReplyForm {
    const char* azMarker;
    int azOffset;
    const char* elMarker;
    int elOffset;
    int length; // 0: any
    bool trimFields;
};

constexpr std::array replyForms{
    ReplyForm{"AZ=", 0, "EL=", 0, 0, true},    // GS-232B: "AZ=aaa  EL=eee"
    ReplyForm{"", 2, "", 7, 12, false},        // GS-232A: "+0aaa+0eee" CR LF
};
constexpr int fieldLength = 3;

std::optional<int> toNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return value;
}

// A field cut short by the end of the reply is no number, not a smaller one.
std::optional<QString> field(const QString& reply, const char* marker, int offset)
{
    const QLatin1String markerText(marker);
    const qsizetype at = reply.indexOf(markerText);
    if (at < 0)
        return std::nullopt;
    const QString text = reply.mid(at + markerText.size() + offset, fieldLength);
    return text.size() == fieldLength ? std::optional<QString>(text) : std::nullopt;
}

// The controller answers every command: a bare CR for one it took, the prompt "?>"
// for one it could not (an empty line included, such as the one that opens the
// conversation). Those answers to the commands sent just before the query can still
// be on their way when its reply is read; they are not part of it. A prompt cut off
// after its "?" is kept: the rest of it is yet to come, and no reply begins so.
QString withoutEarlierAnswers(const QString& reply)
{
    const QLatin1String prompt("?>");
    qsizetype start = 0;
    while (start < reply.size()) {
        if (reply[start] == u'\r' || reply[start] == u'\n')
            ++start;
        else if (QStringView(reply).mid(start).startsWith(prompt))
            start += prompt.size();
        else
            break;
    }
    return reply.mid(start);
}

bool recognises(const ReplyForm& form, const QString& reply)
{
    if (form.length > 0 && reply.size() != form.length)
        return false;
    return reply.contains(QLatin1String(form.azMarker));
}

} // namespace

QString gotoCommand(int azimuth, int elevation)
{
    return QString::asprintf("W%.3d %.3d", azimuth, elevation);
}

QString speedCommand(int rotateSpeed)
{
    return QString::asprintf("X%.1d", rotateSpeed + 1);
}

QString manualCommand(ManualMove move)
{
    switch (move) {
    case ManualMove::Left: return QStringLiteral("L");
    case ManualMove::Right: return QStringLiteral("R");
    case ManualMove::Up: return QStringLiteral("U");
    case ManualMove::Down: return QStringLiteral("D");
    case ManualMove::StopAzimuth: return QStringLiteral("A");
    case ManualMove::StopElevation: return QStringLiteral("E");
    }
    return stopCommand;
}

std::optional<Direction> parsePositionReply(const QString& received)
{
    const QString reply = withoutEarlierAnswers(received);
    for (const ReplyForm& form : replyForms) {
        if (!recognises(form, reply))
            continue;
        std::optional<QString> az = field(reply, form.azMarker, form.azOffset);
        std::optional<QString> el = field(reply, form.elMarker, form.elOffset);
        if (!az || !el)
            return std::nullopt;
        if (form.trimFields) {
            az = az->trimmed();
            el = el->trimmed();
        }
        const std::optional<int> azimuth = toNumber(*az);
        const std::optional<int> elevation = toNumber(*el);
        if (!azimuth || !elevation)
            return std::nullopt;
        return Direction{*azimuth, *elevation};
    }
    return std::nullopt;
}

bool answerComplete(const QString& received)
{
    return received.contains(u'\r') || received.contains(u'\n');
}

bool positionReplyComplete(const QString& received)
{
    return parsePositionReply(received).has_value() || withoutEarlierAnswers(received).contains(u'\n');
}

} // namespace azelin::gs232
