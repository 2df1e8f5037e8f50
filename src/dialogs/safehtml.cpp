#include "dialogs/safehtml.h"

#include <QTextBlock>
#include <QTextCursor>

#include <array>

namespace {

constexpr std::array kScriptSchemes {u"javascript", u"vbscript", u"data"};

// Takes the link off every run of text whose link would run script; its look stays.
void dropScriptLinks(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            QTextCharFormat format = run.charFormat();
            if (!format.isAnchor() || !SafeHtml::IsScriptLink(format.anchorHref()))
                continue;
            format.setAnchor(false);
            format.clearProperty(QTextFormat::AnchorHref);
            QTextCursor cursor(&document);
            cursor.setPosition(run.position());
            cursor.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

} // namespace

namespace SafeHtml {

bool IsLocalSource(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"data")
        return true;
    // A file URL naming a host is a share on another computer.
    return scheme == u"file" && url.host().isEmpty() && !url.path().isEmpty();
}

QVariant RefuseRemote(const QUrl &url)
{
    if (IsLocalSource(url))
        return {}; // the document loads it itself
    // A valid but empty answer: the document takes it as the resource and stops looking.
    return QByteArray();
}

void RefuseRemoteResources(QTextDocument &document)
{
    document.setResourceProvider(RefuseRemote);
}

bool IsScriptLink(const QString &href)
{
    const QString scheme = QUrl(href.trimmed()).scheme();
    for (const QStringView script : kScriptSchemes) {
        if (scheme.compare(script, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QTextDocumentFragment Fragment(const QString &html)
{
    // The importer keeps neither scripts nor event handlers; what links and sources remain is
    // judged here.
    QTextDocument document;
    RefuseRemoteResources(document);
    document.setHtml(html);
    dropScriptLinks(document);
    return QTextDocumentFragment(&document);
}

} // namespace SafeHtml
