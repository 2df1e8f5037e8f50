#include "packagefixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <zip.h>

namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
const char *const kPictureKinds[] = {"lmi", "lmt", "lmu", "lmv"};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QByteArray picture(int number)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 47) % 360, 160, 220));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

bool addEntry(zipFile zip, const QString &name, const QByteArray &data)
{
    zip_fileinfo info {};
    info.tmz_date = {0, 30, 12, 15, 5, 2024}; // 2024-06-15 12:30:00
    if (zipOpenNewFileInZip(
            zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

} // namespace

QByteArray PackageFixture::productXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<product>\r\n<productHeader>\r\n");
    xml += QStringLiteral("\t<itemID>%1</itemID>\r\n").arg(escaped(itemId));
    xml += QStringLiteral("\t<productTitle>\r\n\t\t<text>%1</text>\r\n\t\t<link></link>\r\n\t</productTitle>\r\n")
               .arg(escaped(title));
    xml += QStringLiteral("\t<categories>\r\n");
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
    for (int i = 0; i < photographs; ++i)
        xml += QStringLiteral("\t<item>\r\n\t\t<type>0</type>\r\n\t\t<x1>0.000</x1>\r\n\t\t<y1>0.000</y1>\r\n"
                              "\t\t<x2>0.000</x2>\r\n\t\t<y2>0.000</y2>\r\n\t\t<length>0.000</length>\r\n"
                              "\t\t<resize_list>\r\n\t\t</resize_list>\r\n\t</item>\r\n");
    xml += QStringLiteral("</list>\r\n</productBody>\r\n</product>\r\n");
    return xml.toUtf8();
}

bool PackageFixture::write(const QString &path) const
{
    zipFile zip = zipOpen64(path.toLocal8Bit().constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = addEntry(zip, itemId + QStringLiteral(".lmd"), productXml());
    for (int number = 1; ok && number <= photographs; ++number) {
        const QByteArray jpeg = picture(number);
        for (const char *kind : kPictureKinds)
            ok = ok
                && addEntry(zip, QStringLiteral("%1_%2.%3").arg(itemId).arg(number, 4, 10, QChar('0')).arg(kind), jpeg);
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
