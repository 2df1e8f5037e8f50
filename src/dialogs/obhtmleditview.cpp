#include "dialogs/obhtmleditview.h"

#include "dialogs/safehtml.h"

#include <QFont>
#include <QMimeData>
#include <QTextCursor>

namespace {

// The face new text is written in: a 12-pixel roman font.
QFont editorFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif, QFont::PreferQuality);
    return font;
}

// The format of the first selected character, or the one the cursor types with.
QTextCharFormat startFormat(QTextCursor cursor)
{
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

} // namespace

CObHtmlEditView::CObHtmlEditView(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    // The widget's own font, which the dialog's font does not override, is the document's default.
    setFont(editorFont());
    SafeHtml::RefuseRemoteResources(*document());
}

void CObHtmlEditView::LoadHtml(const QString &source)
{
    m_source = source;
    setHtml(source);
    document()->setModified(false);
}

QString CObHtmlEditView::SaveHtml() const
{
    return document()->isModified() ? toHtml() : m_source;
}

void CObHtmlEditView::Bold()
{
    QTextCharFormat format;
    format.setFontWeight(startFormat(textCursor()).fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    mergeCurrentCharFormat(format);
}

void CObHtmlEditView::Italic()
{
    QTextCharFormat format;
    format.setFontItalic(!startFormat(textCursor()).fontItalic());
    mergeCurrentCharFormat(format);
}

void CObHtmlEditView::Underline()
{
    QTextCharFormat format;
    format.setFontUnderline(!startFormat(textCursor()).fontUnderline());
    mergeCurrentCharFormat(format);
}

void CObHtmlEditView::Justify(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void CObHtmlEditView::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertFragment(SafeHtml::Fragment(source->html()));
    ensureCursorVisible();
}
