#pragma once

#include "skin/pictures.h"

#include <QObject>
#include <QPoint>

#include <vector>

class CObImgButton;
class QWidget;

// Picture buttons that act as one radio group: a click checks the clicked button and unchecks the
// others, then reports which one it was.
class CImgButtonGroup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CImgButtonGroup)

public:
    explicit CImgButtonGroup(QObject *parent = nullptr);

    // Makes a button of the group on parent and returns it.
    CObImgButton *Add(QWidget *parent, int id, PictureId picture, QPoint at);
    int GetCount() const { return int(m_buttons.size()); }
    CObImgButton *GetButton(int index) const { return m_buttons.at(size_t(index)); }
    // -1 unchecks all.
    void Check(int index);
    // The checked button, or -1.
    int GetChecked() const;

signals:
    void Clicked(int index);

private:
    std::vector<CObImgButton *> m_buttons;
};
