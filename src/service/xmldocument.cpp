#include "xmldocument.h"

#include <QFile>
#include <QStringDecoder>

namespace NvXml {

namespace {

// The document type declaration is kept as a node, only so that it can be seen and refused: no
// product or answer has one, and its entities are never expanded. White-space-only text is dropped.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

// Far beyond any product (a few KiB a photograph) or answer of the service.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

// No product or answer nests more than a few elements; a deeper one is refused, so nothing that
// walks a document can be driven into unbounded depth.
constexpr int kMaxDepth = 256;

bool hasDoctype(const pugi::xml_document &document)
{
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_doctype)
            return true;
    }
    return false;
}

// Walked without recursion: the document may be as deep as its size allows.
bool withinDepth(const pugi::xml_document &document)
{
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.first_child()) {
            if (++depth > kMaxDepth)
                return false;
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return true;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // decodes only when made a string
    return !decoder.hasError();
}

} // namespace

bool CXmlDocument::parse(const QByteArray &bytes, pugi::xml_encoding encoding)
{
    m_parsed = bytes.size() <= kMaxDocumentBytes
        && m_document->load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, encoding)
        && !hasDoctype(*m_document);
    m_tooDeep = m_parsed && !withinDepth(*m_document);
    m_parsed = m_parsed && !m_tooDeep;
    return m_parsed;
}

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
    const QByteArray bytes = file.size() <= kMaxDocumentBytes ? file.readAll() : QByteArray();
    file.close();

    Create();
    m_path = path;
    m_notUtf8 = !isUtf8(bytes);
    return !bytes.isEmpty() && !m_notUtf8 && parse(bytes, pugi::encoding_utf8);
}

bool CXmlDocument::LoadXml(const QString &text)
{
    Create();
    return parse(text.toUtf8(), pugi::encoding_utf8);
}

void CXmlDocument::Reset()
{
    m_root.reset();
    m_document.reset();
    m_path.clear();
    m_parsed = false;
    m_notUtf8 = false;
    m_tooDeep = false;
}

std::shared_ptr<CXmlNode> CXmlDocument::GetRoot() const
{
    if (!m_document || !m_parsed)
        return std::make_shared<CXmlNode>();
    return std::make_shared<CXmlNode>(m_document, m_document->document_element());
}

} // namespace NvXml
