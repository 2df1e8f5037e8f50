#pragma once

#include <pugixml.hpp>
#include <string>

// The small UTF-8 XML documents the service answers with: one root element whose children the
// editor looks up by name. Text is escaped by the writer, whatever it holds.
class XmlAnswer final
{
public:
    XmlAnswer();

    pugi::xml_node root() const { return m_root; }
    XmlAnswer &add(const std::string &name, const std::string &text);
    static void add(pugi::xml_node parent, const std::string &name, const std::string &text);

    std::string toString() const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
};
