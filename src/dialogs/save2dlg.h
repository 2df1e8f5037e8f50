#pragma once

#include "dialogs/saveoptions.h"
#include "skin/lmpopupdialog.h"

#include <array>

class CObImgButton;
class QCheckBox;
class QRadioButton;

// Asked at every save: the product's publication state (public, private or temporary) and whether
// the saved product is announced on Facebook. It starts from the defaults of the settings store
// and writes nothing back. On Accepted GetOptions() holds the choice.
class CSave2Dlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSave2Dlg)

public:
    static constexpr int kPublicId = 1120;
    static constexpr int kPrivateId = 1121;
    static constexpr int kTemporaryId = 1122;
    static constexpr int kFacebookId = 1100;
    static constexpr int kTwitterId = 1101;
    static constexpr int kGooglePlusId = 1102;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    explicit CSave2Dlg(QWidget *parent = nullptr);

    const SaveOptions &GetOptions() const { return m_options; }
    QRadioButton *GetRadio(int id) const;
    QCheckBox *GetFacebookBox() const { return m_facebook; }
    CObImgButton *GetOkButton() const { return m_ok; }
    CObImgButton *GetCancelButton() const { return m_cancel; }

private:
    void OnOk();

    SaveOptions m_options;
    std::array<QRadioButton *, 3> m_radios;
    QCheckBox *m_facebook;
    CObImgButton *m_ok;
    CObImgButton *m_cancel;
};
