/*
 * Walks through the sessions in the order given, asks about each and acts on the answer, stopping
 * at the first one recovered because the product can take only one. The question is built from the
 * journal's summary, or warns that the journal is unreadable. A session is removed only after its
 * product was rebuilt or the seller confirmed the discard twice; otherwise it stays.
 */
#include "recoveryoffer.h"

#include "package/journalfile.h"
#include "plugins/commandhost.h"
#include "product/openproduct.h"
#include "skin/lmmessage.h"

#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace RecoveryOffer {

namespace {

enum class Choice
{
    Recover,
    Discard,
    Later
};

QString questionText(const CEditorSession::Unsaved &session, const JournalFile::Summary &summary)
{
    // A title of blanks alone counts as none.
    const QString title = summary.title.trimmed().isEmpty() ? kUntitled : summary.title;
    const QString changed
        = QLocale(QLocale::Korean).toString(summary.changed.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
    // One arg call fills all three places in a single pass, so a title containing "%2" is shown as
    // typed and not replaced by the count.
    return (session.WasClosed() ? kClosedQuestionText : kQuestionText)
        .arg(title, QString::number(summary.photographs), changed);
}

// Escape and the close button put the decision off: nothing the seller made goes by accident.
Choice ask(QWidget *parent, const CEditorSession::Unsaved &session)
{
    const std::optional<JournalFile::Summary> summary = JournalFile::ReadSummary(session.JournalPath());
    const QString text = summary ? questionText(session, *summary)
                                 : kUnreadableJournalText.arg(QDir::toNativeSeparators(session.Folder()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("LmEditor"), text, QMessageBox::NoButton, parent);
    // Without a summary there is nothing to rebuild from, so only discarding and keeping are
    // offered, and keeping becomes the default.
    QPushButton *recover = summary ? box.addButton(kRecover, QMessageBox::AcceptRole) : nullptr;
    QPushButton *discard = box.addButton(kDiscard, QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(summary ? kLater : kKeep, QMessageBox::RejectRole);
    box.setEscapeButton(later);
    box.setDefaultButton(recover ? recover : later);
    box.exec();
    if (recover && box.clickedButton() == recover)
        return Choice::Recover;
    // Declining the second question falls through to Later, which leaves the session alone.
    if (box.clickedButton() == discard && LmQuestion(parent, kDiscardQuestion))
        return Choice::Discard;
    return Choice::Later;
}

bool recover(CEditorSession::Unsaved &session, COpenProduct &product, CCommandHost &host)
{
    const std::optional<int> shown
        = JournalFile::Recover(product, session.Folder(), QLatin1String(CEditorSession::kJournal));
    // Empty means failure, whereas 0 is a valid photograph and a negative number means recovered
    // with none to show.
    if (!shown) {
        std::fprintf(stderr, "LmEditor: cannot recover the session in %s\n", qUtf8Printable(session.Folder()));
        LmMessage(host.DialogParent(), kNotRecoveredText.arg(session.Folder()));
        return false;
    }
    session.Remove();
    if (*shown >= 0)
        host.ShowPhotograph(*shown);
    return true;
}

} // namespace

bool Offer(std::vector<CEditorSession::Unsaved> sessions, COpenProduct &product, CCommandHost &host)
{
    for (CEditorSession::Unsaved &session : sessions) {
        switch (ask(host.DialogParent(), session)) {
        case Choice::Recover:
            // A failed recovery leaves its folder in place and the next session is offered.
            if (recover(session, product, host))
                return true;
            break;
        case Choice::Discard:
            session.Remove();
            break;
        case Choice::Later:
            break;
        }
    }
    return false;
}

} // namespace RecoveryOffer
