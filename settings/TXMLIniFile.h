#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace azelin {

// The value kinds; the number stored in a value's "Type" attribute is the ordinal.
enum class TXMLNodeType {
    xdtUnknown = 0,
    xdtBinary = 1,
    xdtBool = 2,
    xdtCurrency = 3,
    xdtDate = 4,
    xdtDateTime = 5,
    xdtExpandString = 6,
    xdtFloat = 7,
    xdtInt64 = 8,
    xdtInteger = 9,
    xdtString = 10,
    xdtTime = 11,
};

// A fixed-point amount with four decimal places, held as ten-thousandths.
struct Currency {
    qint64 tenThousandths = 0;
    friend bool operator==(const Currency&, const Currency&) = default;
};

// Days since 30 December 1899 00:00, the fraction being the time of day.
using TDateTime = double;

// An XML settings file with the face of an ini file: a node is addressed by a
// location path such as "/Options/Com", and typed values are read and written by
// key under the current node. The file is read whole on construction and written
// whole by UpdateFile, and only when something changed.
//
// Failures the caller must hear of (a file that does not parse or cannot be saved,
// a value that does not convert, a name that is not a valid element name) are
// raised as azelin::AzelinError.
class TXMLIniFile {
public:
    // An empty fileName keeps the store in memory only.
    explicit TXMLIniFile(const QString& fileName);
    ~TXMLIniFile();

    TXMLIniFile(const TXMLIniFile&) = delete;
    TXMLIniFile& operator=(const TXMLIniFile&) = delete;

    QDomElement CurrentNode() const { return FCurrentNode; }
    QString CurrentLocationPath() const { return FCurrentLocationPath; }
    QDomElement RootNode() const { return FRootNode; }
    QString RootNodeName() const { return FRootNode.tagName(); }
    const QDomDocument& XMLDocument() const { return FXML; }

    bool OpenNode(const QString& locationPath, bool canCreate);
    void CloseNode();
    bool NodeExists(const QString& locationPath) const;
    bool CreateNode(const QString& tagName, QDomElement parentNode = {});
    bool DeleteNode(const QString& tagName, QDomElement parentNode = {});
    void GetNodeNames(QStringList& strings, QDomElement parentNode = {}) const;
    TXMLNodeType GetNodeType(const QString& tagName, QDomElement parentNode = {}) const;
    bool HasChildNodes(QDomElement parentNode = {}) const;
    QDomElement ChildNodeByName(const QString& tagName, QDomElement parentNode = {}) const;
    QDomElement ChildNodes(int index, QDomElement parentNode = {}) const;
    int ChildNodesCount(QDomElement parentNode = {}) const;

    QString ReadString(const QString& tagName, const QString& defaultValue, QDomElement parentNode = {}) const;
    QString ReadExpandString(const QString& tagName, const QString& defaultValue, QDomElement parentNode = {}) const;
    int ReadInteger(const QString& tagName, int defaultValue, QDomElement parentNode = {}) const;
    qint64 ReadInt64(const QString& tagName, qint64 defaultValue, QDomElement parentNode = {}) const;
    bool ReadBool(const QString& tagName, bool defaultValue, QDomElement parentNode = {}) const;
    double ReadFloat(const QString& tagName, double defaultValue, QDomElement parentNode = {}) const;
    Currency ReadCurrency(const QString& tagName, Currency defaultValue, QDomElement parentNode = {}) const;
    TDateTime ReadDate(const QString& tagName, TDateTime defaultValue, QDomElement parentNode = {}) const;
    TDateTime ReadDateTime(const QString& tagName, TDateTime defaultValue, QDomElement parentNode = {}) const;
    TDateTime ReadTime(const QString& tagName, TDateTime defaultValue, QDomElement parentNode = {}) const;
    void ReadBinaryData(const QString& tagName, std::vector<std::uint8_t>& value, QDomElement parentNode = {}) const;

    void WriteString(const QString& tagName, const QString& value, QDomElement parentNode = {});
    void WriteExpandString(const QString& tagName, const QString& value, QDomElement parentNode = {});
    void WriteInteger(const QString& tagName, int value, QDomElement parentNode = {});
    void WriteInt64(const QString& tagName, qint64 value, QDomElement parentNode = {});
    void WriteBool(const QString& tagName, bool value, QDomElement parentNode = {});
    void WriteFloat(const QString& tagName, double value, QDomElement parentNode = {});
    void WriteCurrency(const QString& tagName, Currency value, QDomElement parentNode = {});
    void WriteDate(const QString& tagName, TDateTime value, QDomElement parentNode = {});
    void WriteDateTime(const QString& tagName, TDateTime value, QDomElement parentNode = {});
    void WriteTime(const QString& tagName, TDateTime value, QDomElement parentNode = {});
    void WriteBinaryData(const QString& tagName, const std::vector<std::uint8_t>& value, QDomElement parentNode = {});

    // Writes the whole document when it changed since it was read or created;
    // the file is replaced atomically, so a failed save leaves the old file whole.
    void UpdateFile();

private:
    QString resolvePath(const QString& locationPath) const;
    static QDomElement childNamed(const QDomElement& parent, const QString& name);
    QDomElement base(const QDomElement& parentNode) const;
    QDomElement appendElement(QDomElement parent, const QString& tagName);
    std::optional<QString> valueText(const QString& tagName, const QDomElement& parentNode) const;
    void writeValue(const QString& tagName, const QString& text, TXMLNodeType kind, QDomElement parentNode);

    QString FFileName;
    QDomDocument FXML;
    QDomElement FRootNode;
    QDomElement FCurrentNode;
    QString FCurrentLocationPath;
    bool FModified = false;
};

} // namespace azelin
