#pragma once

#include "xmlnode.h"

#include <QString>

#include <memory>

namespace NvXml {

// Holds one parsed document. Parsing never fetches anything and expands only the predefined
// entities and character references; a document with a document type declaration, larger than any
// the program reads (16 MiB) or nested deeper than any it reads (256 elements) is refused as
// unreadable. Text nodes made only of white space are dropped.
class CXmlDocument final
{
public:
    CXmlDocument() = default;
    CXmlDocument(const CXmlDocument &) = delete;
    CXmlDocument &operator=(const CXmlDocument &) = delete;

    bool Create();
    // A file that cannot be opened gives false before anything else changes. The file must be
    // UTF-8, as every file the program reads is: other bytes would come out as replacement
    // characters, so such a file is refused (IsNotUtf8 tells it apart).
    bool Load(const QString &path);
    // The text is taken as it stands; an encoding declaration inside it changes nothing.
    bool LoadXml(const QString &text);
    void Reset();

    std::shared_ptr<CXmlNode> GetRoot() const;

    // The root the caller chose to keep (the service calls keep the document element).
    const std::shared_ptr<CXmlNode> &Root() const { return m_root; }
    void SetRoot(std::shared_ptr<CXmlNode> root) { m_root = std::move(root); }
    const QString &Path() const { return m_path; }
    // Whether the last Load was refused because the file is not valid UTF-8.
    bool IsNotUtf8() const { return m_notUtf8; }
    // Whether the last Load or LoadXml was refused for nesting too deep.
    bool IsTooDeep() const { return m_tooDeep; }

private:
    bool parse(const QByteArray &bytes, pugi::xml_encoding encoding);

    std::shared_ptr<pugi::xml_document> m_document;
    std::shared_ptr<CXmlNode> m_root;
    QString m_path;
    bool m_parsed = false;
    bool m_notUtf8 = false;
    bool m_tooDeep = false;
};

} // namespace NvXml
