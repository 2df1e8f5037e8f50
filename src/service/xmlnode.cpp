/*
 * Reads a parsed pugixml tree through small handles that share ownership of the document. A lookup
 * that finds nothing hands back an empty node or list instead of a null pointer, so calls can be
 * chained and tested once at the end with IsPresent. Text is gathered first and numbers are then
 * parsed from it by one locale-independent routine. Only GetChild with create set changes the
 * tree, and that change is seen by every handle on the same document.
 */
#include "xmlnode.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace NvXml {

namespace {

const char *localName(const char *name)
{
    // "ns:Result" gives "Result"; a name without a colon is returned whole. The result points into
    // name and lives only as long as it does.
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

void appendText(pugi::xml_node node, std::string &text)
{
    // Visits children in document order, so "a<b>c</b>d" reads as "acd"; comments and processing
    // instructions add nothing. The recursion goes as deep as the elements nest, which
    // CXmlDocument limits when it parses.
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            appendText(child, text);
    }
}

// The number at the start of text after blanks and an optional sign, read with "." whatever the
// user's locale; 0 when there is none or it does not fit.
template<typename Number> Number leadingNumber(const QString &text)
{
    const std::string bytes = text.toStdString();
    const char *begin = bytes.c_str();
    const char *end = begin + bytes.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
    if (begin < end && *begin == '+')
        ++begin;
    Number value {};
    // Parsing stops at the first character that does not fit the type: "12px" gives 12, and "3.7"
    // read as int gives 3.
    if (std::from_chars(begin, end, value).ec != std::errc())
        return Number {};
    return value;
}

} // namespace

CXmlNode::CXmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
    : m_document(std::move(document))
    , m_node(node)
{ }

std::shared_ptr<CXmlNode> CXmlNode::GetChild(const QString &name, bool create)
{
    if (!m_node)
        return std::make_shared<CXmlNode>();
    // Compared directly rather than through an XPath expression, so no name can change the query.
    const std::string wanted = name.toStdString();
    for (pugi::xml_node child : m_node.children()) {
        // The wanted name must come without a prefix, since only the local part of each child's
        // name is compared.
        if (child.type() == pugi::node_element && wanted == localName(child.name()))
            return std::make_shared<CXmlNode>(m_document, child);
    }
    if (!create)
        return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(m_document, m_node.append_child(wanted.c_str()));
}

std::shared_ptr<CXmlNodes> CXmlNode::GetChildren() const
{
    if (!m_node)
        return std::make_shared<CXmlNodes>();
    return std::make_shared<CXmlNodes>(m_document, m_node);
}

QString CXmlNode::GetName() const
{
    return QString::fromUtf8(m_node.name());
}

QString CXmlNode::GetText() const
{
    if (!m_node)
        return {};
    std::string text;
    if (m_node.type() == pugi::node_element)
        appendText(m_node, text);
    else
        text = m_node.value();
    return QString::fromStdString(text);
}

int CXmlNode::GetInt() const
{
    return LeadingInt(GetText());
}

double CXmlNode::GetDouble(double defaultValue) const
{
    // The default stands in for empty or missing text only; text such as "abc" is not empty and
    // gives 0.
    const QString text = GetText();
    if (text.isEmpty())
        return defaultValue;
    return leadingNumber<double>(text);
}

QString CXmlNode::GetAttribute(const QString &name, const QString &defaultValue) const
{
    const pugi::xml_attribute attribute = m_node.attribute(name.toStdString().c_str());
    // An attribute that is present but empty counts as missing, so the default is returned for
    // both.
    if (!attribute || !*attribute.value())
        return defaultValue;
    return QString::fromUtf8(attribute.value());
}

int CXmlNode::GetAttributeInt(const QString &name, int defaultValue) const
{
    const QString text = GetAttribute(name);
    return text.isEmpty() ? defaultValue : LeadingInt(text);
}

// Marks the list valid even when parent has no element children, so GetCount tells an empty
// element (0) from a list made without a parent (-1).
CXmlNodes::CXmlNodes(std::shared_ptr<pugi::xml_document> document, pugi::xml_node parent)
    : m_document(std::move(document))
    , m_valid(true)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element)
            m_nodes.push_back(child);
    }
}

int CXmlNodes::GetCount() const
{
    return m_valid ? int(m_nodes.size()) : -1;
}

std::shared_ptr<CXmlNode> CXmlNodes::GetItem(int index) const
{
    // For a list without a parent the count is -1, so this test turns every index away.
    if (index < 0 || index >= GetCount())
        return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(m_document, m_nodes[size_t(index)]);
}

bool ReadChildText(const std::shared_ptr<CXmlNode> &node, const QString &name, QString &text)
{
    // On failure text keeps what the caller had in it, whereas ReadChildDouble clears value first.
    // A child that is present but empty succeeds with empty text.
    const auto child = node ? node->GetChild(name, false) : nullptr;
    if (!IsPresent(child))
        return false;
    text = child->GetText();
    return true;
}

bool ReadChildDouble(const std::shared_ptr<CXmlNode> &node, const QString &name, double &value)
{
    value = 0;
    const auto child = node ? node->GetChild(name, false) : nullptr;
    if (!IsPresent(child))
        return false;
    value = child->GetDouble(0);
    return true;
}

int LeadingInt(const QString &text)
{
    return leadingNumber<int>(text);
}

} // namespace NvXml
