#include "productxml.h"

#include "product/openproduct.h"
#include "scale/imagescale.h"
#include "service/xmltext.h"

#include <QImageReader>

namespace ProductPackage {

namespace {

// The one resize entry an item can hold is always the first.
constexpr int kResizeNumber = 1;
constexpr int kScaleDecimals = 4;

// Text between tags: the characters that would start markup or end a section.
QString escaped(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return result;
}

QString element(const QString &indent, const QString &name, const QString &text)
{
    return indent + QLatin1Char('<') + name + QLatin1Char('>') + text + QLatin1String("</") + name
        + QLatin1String(">\r\n");
}

QChar yesNo(bool value)
{
    return value ? QLatin1Char('Y') : QLatin1Char('N');
}

// How the product is published: Y public, N private, T anything else (temporary).
QChar tempSaveLetter(int publicType)
{
    switch (publicType) {
    case 1:
        return QLatin1Char('Y');
    case 2:
        return QLatin1Char('N');
    default:
        return QLatin1Char('T');
    }
}

QString headerXml(const ProductHeader &header)
{
    const QString tab = QStringLiteral("\t");
    const QString tabs2 = QStringLiteral("\t\t");
    const QString tabs3 = QStringLiteral("\t\t\t");
    QString xml = QStringLiteral("<productHeader>\r\n");
    xml += element(tab, QStringLiteral("itemID"), escaped(header.itemID));
    xml += QStringLiteral("\t<productTitle>\r\n");
    xml += element(tabs2, QStringLiteral("text"), escaped(header.title));
    xml += element(tabs2, QStringLiteral("link"), escaped(header.link));
    xml += QStringLiteral("\t</productTitle>\r\n\t<categories>\r\n");
    for (const CCategory &category : header.categories) {
        xml += QStringLiteral("\t\t<category>\r\n");
        xml += element(tabs3, QStringLiteral("itemID"), escaped(category.id));
        xml += element(tabs3, QStringLiteral("itemName"), escaped(category.path));
        xml += QStringLiteral("\t\t</category>\r\n");
    }
    xml += QStringLiteral("\t</categories>\r\n");
    xml += element(tab, QStringLiteral("tag"), escaped(header.tag));
    // The description is HTML, kept as it is in CDATA. A "]]>" inside it would end the section
    // early: as in comment texts, the section is closed after its "]]" and a new one opened for
    // the ">", which every XML reader joins back into the same text.
    xml += element(tab, QStringLiteral("explanation"), XmlText::CData(header.explanation));
    xml += QStringLiteral("</productHeader>\r\n");
    return xml;
}

QString saveOptionsXml(const ProductHeader &header)
{
    return QStringLiteral("<saveOptions tempSave=\"%1\" lumetraButton=\"%2\" miniViewer=\"%3\" embeddingViewer=\"%4\">"
                          "\r\n\t<codes>%5</codes>\r\n\t<cclOptions cclUse=\"%6\" cclProfit=\"%7\" cclChange=\"%8\" />"
                          "\r\n</saveOptions>\r\n")
        .arg(tempSaveLetter(header.publicType), QString::number(header.lumetraButton),
            QString::number(header.miniViewer), QString::number(header.embeddingViewer), escaped(header.codes),
            yesNo(header.cclUse), yesNo(header.cclProfit), QString::number(header.cclChange));
}

// The working copy's pixel size as its header gives it, without decoding it. A record whose copy
// cannot be read keeps the size recorded when it was added; its pictures cannot be written anyway.
QSize storedSize(const CImgFile &image)
{
    QImageReader reader(image.workingPath);
    reader.setAutoTransform(false); // photographs are decoded as stored, never turned on reading
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(image.imageWidth, image.imageHeight);
}

} // namespace

QString WriteItemXml(const CImgFile &image, const TrueSize::ScreenScale &screen)
{
    const TrueSize::Downscale downscale = SaveDownscale(image, screen);
    const QLineF &line = image.measurement.line;

    const QString tabs2 = QStringLiteral("\t\t");
    QString xml = QStringLiteral("\t<item>\r\n");
    xml += element(tabs2, QStringLiteral("type"), QString::number(image.IsMeasured() ? 1 : 0));
    xml += element(tabs2, QStringLiteral("x1"), XmlText::Number(line.x1()));
    xml += element(tabs2, QStringLiteral("y1"), XmlText::Number(line.y1()));
    xml += element(tabs2, QStringLiteral("x2"), XmlText::Number(line.x2()));
    xml += element(tabs2, QStringLiteral("y2"), XmlText::Number(line.y2()));
    xml += element(tabs2, QStringLiteral("length"), XmlText::Number(image.measurement.lengthMm));
    xml += QStringLiteral("\t\t<resize_list>\r\n");
    if (downscale.needed)
        xml += QStringLiteral("\t\t\t<resize no=\"%1\" scale=\"%2\"/>\r\n")
                   .arg(QString::number(kResizeNumber), XmlText::Fixed(downscale.scale, kScaleDecimals));
    xml += QStringLiteral("\t\t</resize_list>\r\n");
    xml += image.annotations.WriteCommentXml();
    xml += QStringLiteral("\t</item>\r\n");
    return xml;
}

TrueSize::Downscale SaveDownscale(const CImgFile &image, const TrueSize::ScreenScale &screen)
{
    TrueSize::ImageMeasure measure = image.Measure();
    measure.size = storedSize(image);
    return TrueSize::SaveDownscale(screen, measure);
}

QString WriteProductXml(const COpenProduct &product, const TrueSize::ScreenScale &screen)
{
    const ProductHeader &header = product.Header();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<product>\r\n");
    xml += headerXml(header);
    if (header.saveOptionsSet)
        xml += saveOptionsXml(header);
    xml += QStringLiteral("<productBody>\r\n<list>\r\n");
    const CImgFileArray &images = product.Images();
    for (int i = 0; i < images.GetCount(); ++i)
        xml += WriteItemXml(images.GetAt(i), screen);
    xml += QStringLiteral("</list>\r\n</productBody>\r\n</product>\r\n");
    return xml;
}

} // namespace ProductPackage
