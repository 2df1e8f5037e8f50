#include "xmldocument.h"

#include <QFile>

namespace NvXml {

namespace {

// Default parsing minus DOCTYPE handling; white-space-only text is not kept.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_doctype;

} // namespace

bool CXmlDocument::Create()
{
    Reset();
    m_document = std::make_shared<pugi::xml_document>();
    return true;
}

bool CXmlDocument::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    Create();
    m_path = path;
    m_parsed = bool(m_document->load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions));
    return m_parsed;
}

bool CXmlDocument::LoadXml(const QString &text)
{
    Create();
    const QByteArray utf8 = text.toUtf8();
    m_parsed = bool(m_document->load_buffer(utf8.constData(), size_t(utf8.size()), kParseOptions, pugi::encoding_utf8));
    return m_parsed;
}

void CXmlDocument::Reset()
{
    m_root.reset();
    m_document.reset();
    m_path.clear();
    m_parsed = false;
}

std::shared_ptr<CXmlNode> CXmlDocument::GetRoot() const
{
    if (!m_document || !m_parsed)
        return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(m_document, m_document->document_element());
}

} // namespace NvXml
