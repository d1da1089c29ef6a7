#include "settings/TXMLIniFile.h"

#include "platform/AzelinError.h"
#include "settings/XmlDocumentFile.h"

#include <QCoreApplication>
#include <QDomImplementation>
#include <QFileInfo>

namespace azelin {

namespace {

const QString typeAttribute = QStringLiteral("Type");

QStringList pathNames(const QString& resolvedPath)
{
    QStringList names = resolvedPath.split(u'/');
    names.removeFirst();
    names.removeLast();
    return names;
}

} // namespace

TXMLIniFile::TXMLIniFile(const QString& fileName)
    : FFileName(fileName)
{
    // An element name that XML does not allow must fail, not be written into a file
    // that no parser would read back.
    QDomImplementation::setInvalidDataPolicy(QDomImplementation::ReturnNullNode);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        FXML = xml_document_file::load(fileName);
    } else {
        FXML.appendChild(FXML.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
        FXML.appendChild(FXML.createElement(QStringLiteral("root")));
        if (!fileName.isEmpty())
            xml_document_file::save(FXML, fileName);
    }
    FRootNode = FXML.documentElement();
    FCurrentNode = FRootNode;
    FCurrentLocationPath = QStringLiteral("/");
}

TXMLIniFile::~TXMLIniFile() = default;

QString TXMLIniFile::resolvePath(const QString& locationPath) const
{
    QString path = locationPath.startsWith(u'/') ? locationPath : FCurrentLocationPath + locationPath;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Qt reads an empty name as "any element"; here no element has an empty name.
QDomElement TXMLIniFile::childNamed(const QDomElement& parent, const QString& name)
{
    return name.isEmpty() ? QDomElement() : parent.firstChildElement(name);
}

QDomElement TXMLIniFile::base(const QDomElement& parentNode) const
{
    return parentNode.isNull() ? FCurrentNode : parentNode;
}

QDomElement TXMLIniFile::appendElement(QDomElement parent, const QString& tagName)
{
    QDomElement element = FXML.createElement(tagName);
    if (element.isNull())
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "'%1' is not a valid element name").arg(tagName));
    parent.appendChild(element);
    FModified = true;
    return element;
}

bool TXMLIniFile::OpenNode(const QString& locationPath, bool canCreate)
{
    const QString resolved = resolvePath(locationPath);
    QDomElement node = FRootNode;
    for (const QString& name : pathNames(resolved)) {
        QDomElement child = childNamed(node, name);
        if (child.isNull()) {
            if (!canCreate)
                return false;
            child = appendElement(node, name);
        }
        node = child;
    }
    FCurrentNode = node;
    FCurrentLocationPath = resolved;
    return true;
}

void TXMLIniFile::CloseNode() {}

bool TXMLIniFile::NodeExists(const QString& locationPath) const
{
    QDomElement node = FRootNode;
    for (const QString& name : pathNames(resolvePath(locationPath))) {
        node = childNamed(node, name);
        if (node.isNull())
            return false;
    }
    return true;
}

bool TXMLIniFile::CreateNode(const QString& tagName, QDomElement parentNode)
{
    try {
        appendElement(base(parentNode), tagName);
        return true;
    } catch (const AzelinError&) {
        return false;
    }
}

bool TXMLIniFile::DeleteNode(const QString& tagName, QDomElement parentNode)
{
    QDomElement parent = base(parentNode);
    const QDomElement child = childNamed(parent, tagName);
    if (child.isNull())
        return true;
    if (parent.removeChild(child).isNull())
        return false;
    FModified = true;
    return true;
}

void TXMLIniFile::GetNodeNames(QStringList& strings, QDomElement parentNode) const
{
    for (QDomElement child = base(parentNode).firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        strings << child.tagName();
}

TXMLNodeType TXMLIniFile::GetNodeType(const QString& tagName, QDomElement parentNode) const
{
    const QDomElement child = childNamed(base(parentNode), tagName);
    bool ok = false;
    const int ordinal = child.attribute(typeAttribute).toInt(&ok);
    const bool known = ok && ordinal >= 0 && ordinal <= static_cast<int>(TXMLNodeType::xdtTime);
    return known ? static_cast<TXMLNodeType>(ordinal) : TXMLNodeType::xdtUnknown;
}

bool TXMLIniFile::HasChildNodes(QDomElement parentNode) const
{
    return base(parentNode).hasChildNodes();
}

QDomElement TXMLIniFile::ChildNodeByName(const QString& tagName, QDomElement parentNode) const
{
    const QDomElement child = childNamed(base(parentNode), tagName);
    if (child.isNull())
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "Node \"%1\" not found").arg(tagName));
    return child;
}

QDomElement TXMLIniFile::ChildNodes(int index, QDomElement parentNode) const
{
    const QDomNodeList children = base(parentNode).childNodes();
    if (index < 0 || index >= children.count())
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "List index out of bounds (%1)").arg(index));
    return children.at(index).toElement();
}

int TXMLIniFile::ChildNodesCount(QDomElement parentNode) const
{
    return base(parentNode).childNodes().count();
}

void TXMLIniFile::UpdateFile()
{
    if (!FModified || FFileName.isEmpty())
        return;
    xml_document_file::save(FXML, FFileName);
    FModified = false;
}

} // namespace azelin
