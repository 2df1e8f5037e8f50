/*
 * Builds a product package in memory from the fixture's fields and can store it as a zip archive.
 * productXml() writes the XML as text, and entries() puts it between the ahead entries and the
 * pictures, whose count follows the same field as the XML's item list. Nothing is cached, so a
 * changed field shows in the next call.
 */
#include "packagefixture.h"

#include "rawarchive.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
const char *const kPictureKinds[] = {"lmi", "lmt", "lmu", "lmv"};

// Quotes need no escaping in element text, so they are turned back. A literal "&quot;" in the text
// survives, as its ampersand has already become "&amp;" and no longer matches.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QByteArray picture(int number)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    // 47 and 360 share no factor, so the first 360 photographs all differ in hue: number 1 gets
    // 47, number 8 gets 376 - 360 = 16.
    image.fill(QColor::fromHsv((number * 47) % 360, 160, 220));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

} // namespace

QByteArray PackageFixture::productXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<product>\r\n<productHeader>\r\n");
    xml += QStringLiteral("\t<itemID>%1</itemID>\r\n").arg(escaped(itemId));
    xml += QStringLiteral("\t<productTitle>\r\n\t\t<text>%1</text>\r\n\t\t<link></link>\r\n\t</productTitle>\r\n")
               .arg(escaped(title));
    xml += QStringLiteral("\t<categories>\r\n");
    // Categories are numbered by their place in the list, from 1.
    for (int i = 0; i < categoryPaths.size(); ++i)
        xml += QStringLiteral("\t\t<category>\r\n\t\t\t<itemID>%1</itemID>\r\n\t\t\t<itemName>%2</itemName>\r\n"
                              "\t\t</category>\r\n")
                   .arg(i + 1)
                   .arg(escaped(categoryPaths[i]));
    xml += QStringLiteral("\t</categories>\r\n\t<tag></tag>\r\n\t<explanation><![CDATA[]]></explanation>\r\n"
                          "</productHeader>\r\n");
    if (tempSave)
        xml += QStringLiteral("<saveOptions tempSave=\"%1\" lumetraButton=\"1\" miniViewer=\"1\" embeddingViewer=\"1\">"
                              "\r\n\t<codes></codes>\r\n\t<cclOptions cclUse=\"N\" cclProfit=\"N\" cclChange=\"0\" />"
                              "\r\n</saveOptions>\r\n")
                   .arg(QChar::fromLatin1(tempSave));
    xml += QStringLiteral("<productBody>\r\n<list>\r\n");
    // One item per photograph with all its measurements at zero; with no photographs the list
    // stays empty.
    for (int i = 0; i < photographs; ++i)
        xml += QStringLiteral("\t<item>\r\n\t\t<type>0</type>\r\n\t\t<x1>0.000</x1>\r\n\t\t<y1>0.000</y1>\r\n"
                              "\t\t<x2>0.000</x2>\r\n\t\t<y2>0.000</y2>\r\n\t\t<length>0.000</length>\r\n"
                              "\t\t<resize_list>\r\n\t\t</resize_list>\r\n\t</item>\r\n");
    xml += QStringLiteral("</list>\r\n</productBody>\r\n</product>\r\n");
    return xml.toUtf8();
}

QByteArray PackageFixture::pictureName(int number, const char *kind) const
{
    // Number 12 of kind "lmi" gives "<itemId>_0012.lmi". The identifier is filled in first, so it
    // must not itself hold a placeholder such as "%2".
    return QStringLiteral("%1_%2.%3").arg(itemId).arg(number, 4, 10, QChar('0')).arg(QLatin1String(kind)).toUtf8();
}

RawArchive::Entries PackageFixture::entries() const
{
    RawArchive::Entries all = ahead;
    all.append({(itemId + QStringLiteral(".lmd")).toUtf8(), productXml()});
    for (int number = 1; number <= photographs; ++number) {
        // Encoded once per photograph: its four kinds share the same bytes and differ only in
        // name.
        const QByteArray jpeg = picture(number);
        for (const char *kind : kPictureKinds)
            all.append({pictureName(number, kind), jpeg});
    }
    return all;
}

bool PackageFixture::write(const QString &path) const
{
    // A fixed date keeps the archive independent of the day the test runs.
    return RawArchive::Write(path, entries(), {.dated = QDateTime(QDate(2024, 6, 15), QTime(12, 30))});
}
