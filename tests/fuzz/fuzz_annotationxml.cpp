// A photograph's annotations as the product XML holds them. What is read must write back as XML
// that reads again to the same annotations.
#include "annotations/drmgr.h"
#include "service/xmldocument.h"

#include <QGuiApplication>

namespace {

QString roundTrip(const QString &xml)
{
    NvXml::CXmlDocument document;
    if (!document.LoadXml(xml))
        return {};
    CDrMgr annotations;
    annotations.ReadCommentXml(document.GetRoot());
    return QStringLiteral("<item>") + annotations.WriteCommentXml() + QStringLiteral("</item>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_annotationxml";
    static char *argv[] = {name, nullptr};
    static const QGuiApplication app(argc, argv); // comments measure their text
    const QString written = roundTrip(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (written.isEmpty())
        return 0;
    NvXml::CXmlDocument document;
    if (!document.LoadXml(written) || roundTrip(written) != written)
        __builtin_trap(); // the writer made XML that does not read back as itself
    return 0;
}
