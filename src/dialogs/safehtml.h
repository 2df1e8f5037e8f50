#pragma once

#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVariant>

// HTML that reaches the description editor from outside (pasted or dropped from a web page) keeps
// its text and formatting, but nothing in it may act or reach out: the editor runs no script and
// never asks another computer for a picture or a style sheet.
namespace SafeHtml {

// True for the sources a picture or style sheet may come from: inline data and absolute files on
// this computer. Web addresses, and relative ones (which point back at the page they came from),
// are remote.
bool IsLocalSource(const QUrl &url);

// A document's resource provider that answers a remote source with an empty resource, so the
// document neither loads it nor looks for it elsewhere; local sources load as usual.
QVariant RefuseRemote(const QUrl &url);
void RefuseRemoteResources(QTextDocument &document);

// Links whose address runs script when followed ("javascript:", "vbscript:", "data:").
bool IsScriptLink(const QString &href);

// The fragment to insert for pasted HTML: scripts, event handlers and script links left out,
// remote pictures kept as references that are never loaded.
QTextDocumentFragment Fragment(const QString &html);

} // namespace SafeHtml
