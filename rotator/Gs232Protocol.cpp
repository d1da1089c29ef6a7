#include "rotator/Gs232Protocol.h"

#include <algorithm>
#include <array>

namespace azelin::gs232 {

using plan::Direction;

namespace {

// Where each controller puts the two numbers of a position reply. A form is known by
// its marker when it has one, otherwise by its exact length without its line end;
// each field is three characters at an offset from the end of its marker (from the
// start without one).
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
    ReplyForm{"", 2, "", 7, 10, false},        // GS-232A: "+0aaa+0eee"
};
constexpr int fieldLength = 3;

std::optional<int> toNumber(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return value;
}

// A field cut short by the end of the reply is no number, not a smaller one.
std::optional<QStringView> field(QStringView reply, const char* marker, int offset)
{
    const QLatin1String markerText(marker);
    const qsizetype at = reply.indexOf(markerText);
    if (at < 0)
        return std::nullopt;
    const QStringView text = reply.mid(at + markerText.size() + offset).left(fieldLength);
    return text.size() == fieldLength ? std::optional<QStringView>(text) : std::nullopt;
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The commands the program sends, as a controller that echoes repeats them: a
// letter, and for "W" (a go-to or a table), "X" and "C" what follows it. A go-to's
// fields are blanks and digits, so its echo ends only at its line end.
bool isCommandLine(QStringView line)
{
    if (line.isEmpty())
        return false;
    const QStringView rest = line.mid(1);
    switch (line.front().unicode()) {
    case u'W':
        return std::all_of(rest.begin(), rest.end(), [](QChar c) { return c == u' ' || (c >= u'0' && c <= u'9'); });
    case u'X':
        return rest.size() == 1 && rest.front() >= u'0' && rest.front() <= u'9';
    case u'C':
        return rest == u"2";
    case u'S': case u'N': case u'T': case u'L': case u'R': case u'U': case u'D': case u'A': case u'E':
        return rest.isEmpty();
    default:
        return false;
    }
}

// The length of an echoed command line at the start of `text`, with the blanks and
// the line end behind it; 0 when there is none, or its line end is yet to come. An
// echoed query may be followed by its reply after a blank alone.
qsizetype echoLength(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !isLineEnd(text[end]) && text[end] != u' ')
        ++end;
    const QStringView command = text.left(end);
    qsizetype after = end;
    while (after < text.size() && text[after] == u' ')
        ++after;
    const bool query = command == positionQuery || command == u"N";
    const bool ended = after < text.size() && (isLineEnd(text[after]) || (query && after > end));
    return isCommandLine(command) && ended ? after : 0;
}

qsizetype goToEchoLength(QStringView text)
{
    const qsizetype end = std::find_if(text.begin(), text.end(), isLineEnd) - text.begin();
    return end < text.size() && isCommandLine(text.left(end)) ? end : 0;
}

// A form known by its length alone is never a go-to's echo whose line end is yet
// to come ("W100 000 1" is as long as "+0100+0000").
bool recognises(const ReplyForm& form, QStringView reply)
{
    if (form.length > 0 && (withoutLineEnd(reply).size() != form.length || isCommandLine(withoutLineEnd(reply))))
        return false;
    return reply.contains(QLatin1String(form.azMarker));
}

} // namespace

// The controller answers every command: a bare CR for one it took, the prompt "?>"
// for one it could not (an empty line included, such as the one that opens the
// conversation); some first echo the command line. A prompt cut off after its "?"
// is kept: the rest of it is yet to come, and no reply begins so.
QStringView replyAfterEarlierAnswers(const QString& received)
{
    const QLatin1String prompt("?>");
    QStringView rest(received);
    while (!rest.isEmpty()) {
        qsizetype skip = 0;
        if (isLineEnd(rest.front()))
            skip = 1;
        else if (rest.startsWith(prompt))
            skip = prompt.size();
        else if (rest.front() == u'W')
            skip = goToEchoLength(rest);
        else
            skip = echoLength(rest);
        if (skip == 0)
            break;
        rest = rest.mid(skip);
    }
    return rest;
}

QStringView withoutLineEnd(QStringView reply)
{
    while (!reply.isEmpty() && isLineEnd(reply.back()))
        reply.chop(1);
    return reply;
}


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

namespace {

const ReplyForm* formOf(QStringView reply)
{
    for (const ReplyForm& form : replyForms)
        if (recognises(form, reply))
            return &form;
    return nullptr;
}

std::optional<Direction> directionIn(QStringView reply, const ReplyForm& form)
{
    std::optional<QStringView> az = field(reply, form.azMarker, form.azOffset);
    std::optional<QStringView> el = field(reply, form.elMarker, form.elOffset);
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

} // namespace

std::optional<Direction> parsePositionReply(const QString& received)
{
    const QStringView reply = replyAfterEarlierAnswers(received);
    const ReplyForm* form = formOf(reply);
    return form ? directionIn(reply, *form) : std::nullopt;
}

bool answerComplete(const QString& received)
{
    return received.contains(u'\r') || received.contains(u'\n');
}

bool positionReplyComplete(const QString& received)
{
    const QStringView reply = replyAfterEarlierAnswers(received);
    if (reply.contains(u'\n'))
        return true;
    const ReplyForm* form = formOf(reply);
    if (!form || !directionIn(reply, *form))
        return false;
    return form->length == 0 || withoutLineEnd(reply).size() < reply.size();
}

} // namespace azelin::gs232
