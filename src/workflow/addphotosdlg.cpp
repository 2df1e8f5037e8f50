/*
 * Mirrors a running CPhotoImporter in a progress window: its signals move the text and bar and end
 * the dialog, while Cancel is passed on to the importer first.
 */
#include "addphotosdlg.h"

#include "product/photoimporter.h"
#include "skin/obimgbutton.h"

CAddPhotosDlg::CAddPhotosDlg(CPhotoImporter &importer, QWidget *parent)
    : CProgressDlg(QString(), parent)
    , m_importer(importer)
{
    SetBarRange(importer.Total());
    // Shows the counts reached so far, since progress signalled before the connections below would
    // be missed.
    Follow(importer.Settled(), importer.Total());
    connect(&importer, &CPhotoImporter::progressed, this, &CAddPhotosDlg::Follow);
    connect(&importer, &CPhotoImporter::finished, this, &CAddPhotosDlg::Finished);
}

void CAddPhotosDlg::Follow(int settled, int total)
{
    SetText(kAddingText.arg(settled).arg(total));
    SetBarPosition(settled);
}

void CAddPhotosDlg::Finished()
{
    done(m_importer.IsCancelled() ? Rejected : Accepted);
}

void CAddPhotosDlg::reject()
{
    if (m_importer.IsFinished()) {
        Finished();
        return;
    }
    m_importer.Cancel(); // finishes at once when no import is under way
    if (m_importer.IsFinished())
        return;
    SetText(kStoppingText);
    GetCancelButton()->setEnabled(false);
}
