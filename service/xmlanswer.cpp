/*
 * Builds an XML answer in memory: the constructor lays down the declaration and the Response root,
 * add() appends text elements, and toString() writes the document as tab-indented UTF-8.
 */
#include "xmlanswer.h"

#include <sstream>

XmlAnswer::XmlAnswer()
{
    auto declaration = m_document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    m_root = m_document.append_child("Response");
}

XmlAnswer &XmlAnswer::add(const std::string &name, const std::string &text)
{
    add(m_root, name, text);
    return *this;
}

void XmlAnswer::add(pugi::xml_node parent, const std::string &name, const std::string &text)
{
    // The text is passed as a C string, so it ends at the first zero byte.
    parent.append_child(name.c_str()).text().set(text.c_str());
}

std::string XmlAnswer::toString() const
{
    std::ostringstream out;
    m_document.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}
