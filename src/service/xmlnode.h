#pragma once

#include <QString>

#include <memory>
#include <pugixml.hpp>

namespace NvXml {

class CXmlNodes;

// Read access to one element. A node keeps its document alive, so it stays valid after the
// document holder is gone. An empty node answers every question with nothing.
class CXmlNode final
{
public:
    CXmlNode() = default;
    CXmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node);

    bool IsEmpty() const { return !m_node; }

    // The first child element whose local name (without namespace prefix) equals name, case
    // counting. With create, a missing child is appended and returned.
    std::shared_ptr<CXmlNode> GetChild(const QString &name, bool create = false);
    std::shared_ptr<CXmlNodes> GetChildren() const; // elements only, in document order

    QString GetName() const;
    QString GetText() const; // all character data below the node, CDATA included
    int GetInt() const; // as atoi reads it; 0 for an empty text
    double GetDouble(double defaultValue) const;
    QString GetAttribute(const QString &name, const QString &defaultValue = {}) const;
    int GetAttributeInt(const QString &name, int defaultValue) const;

private:
    std::shared_ptr<pugi::xml_document> m_document;
    pugi::xml_node m_node;
};

class CXmlNodes final
{
public:
    CXmlNodes() = default;
    CXmlNodes(std::shared_ptr<pugi::xml_document> document, pugi::xml_node parent);

    int GetCount() const;
    std::shared_ptr<CXmlNode> GetItem(int index) const;

private:
    std::shared_ptr<pugi::xml_document> m_document;
    std::vector<pugi::xml_node> m_nodes;
    bool m_valid = false;
};

// A node is present when the pointer is set and the node is not empty.
inline bool IsPresent(const std::shared_ptr<CXmlNode> &node)
{
    return node && !node->IsEmpty();
}

bool ReadChildText(const std::shared_ptr<CXmlNode> &node, const QString &name, QString &text);
bool ReadChildDouble(const std::shared_ptr<CXmlNode> &node, const QString &name, double &value);

// The leading integer of text, as the C library's atoi reads it.
int LeadingInt(const QString &text);

} // namespace NvXml
