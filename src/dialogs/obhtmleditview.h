#pragma once

#include <QTextEdit>

// The editing surface of the HTML description editor: rich text loaded from and saved to HTML,
// with the formatting commands of the editor's buttons acting on the selection. HTML pasted or
// dropped in keeps its formatting but loses anything that would act or reach out (SafeHtml), and
// no picture or style sheet is ever fetched from another computer.
class CObHtmlEditView final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObHtmlEditView)

public:
    explicit CObHtmlEditView(QWidget *parent = nullptr);

    // Shows source; an unchanged document saves as exactly this text again.
    void LoadHtml(const QString &source);
    const QString &GetSource() const { return m_source; }
    // The document as HTML: the loaded source while nothing was changed, else the edited document.
    QString SaveHtml() const;

    // Bold, italic and underline are switched off when the selection starts with them, else on.
    void Bold();
    void Italic();
    void Underline();
    // Aligns the paragraphs the selection touches.
    void Justify(Qt::Alignment alignment);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString m_source;
};
