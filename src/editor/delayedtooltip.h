#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// A tip shown for a control once the pointer has rested on it for a while, and hidden when the
// pointer leaves or presses.
class CDelayedToolTip final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDelayedToolTip)

public:
    static constexpr int kDelayMs = 1000;

    CDelayedToolTip(QWidget *control, const QString &text);

    const QString &GetText() const { return m_text; }
    bool IsPending() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show();

    QWidget *m_control;
    QString m_text;
    QTimer m_timer;
};
